// The page's side of TurfDash in the browser, built into turfdash.js ahead of the game. The game's
// own rules are all in the game: the page only carries things between it and the browser, and
// what it shows of the game (its colours, its version, its files' names) the game hands it at
// start. This file holds what the page's parts share: the game's description, the message beside
// the screen, the settings the browser keeps, what the parts follow of one another, and the end
// of the game. Each part that follows is a file of its own, built in after this one in the order
// of page_scripts (src/web/CMakeLists.txt), and adds what the game calls to TurfDashPage through
// `addPart`.
var TurfDashPage = (function() {
  'use strict';

  const message = document.getElementById('message');

  // --- What the page's parts follow: drawings, the cursor, keys, the end of the game, the end of
  // each change of the record folder
  const watchers = { draw: [], rowsWritten: [], cursor: [], key: [], gameOver: [], changeEnded: [] };

  function watch(event, watcher) {
    watchers[event].push(watcher);
  }

  function notify(event, ...details) {
    for (const watcher of watchers[event]) watcher(...details);
  }

  // --- What the page says beside the screen -----------------------------------------------------
  function say(text) {
    message.textContent = text;
  }

  // Says `text` until the function returned is called, when what was said before comes back
  // (unless something else has been said meanwhile).
  function sayFor(text) {
    const before = message.textContent;
    say(text);
    return () => {
      if (message.textContent === text) say(before);
    };
  }

  // A warning the page says again, ahead of its own words, when the game is over.
  let warning = '';

  function warn(text) {
    warning = text + ' ';
    say(text);
  }

  // What the page says of the browser's storage, under the record files' buttons: whether it
  // keeps the records for good, or that it keeps nothing at all (which says it all), then
  // whether this tab's game is saved.
  const storageNote = document.getElementById('storage');
  const storageWords = { kept: '', nothing: '', game: '' };

  function tellStorage(part, words) {
    storageWords[part] = words;
    storageNote.textContent = ((storageWords.nothing || storageWords.kept) + ' ' + storageWords.game).trim();
  }

  // Settings kept in the browser, where it lets the page keep any: a browser that blocks the
  // site's storage throws at the very mention of it.
  function storedSetting(storage, key) {
    try {
      return window[storage].getItem(key);
    } catch (error) {
      return null;
    }
  }

  function storeSetting(storage, key, value) {
    try {
      if (value === null)
        window[storage].removeItem(key);
      else
        window[storage].setItem(key, value);
    } catch (error) {
      // not kept: the page said so when it started
    }
  }

  // --- What the game says of itself: its version, and the names of its files --------------------
  const files = { hall: '', roll: '', savedGame: '' };

  function describeGame(version, hallOfFame, rollOfHonour, savedGame) {
    for (const mark of document.querySelectorAll('.game-version')) mark.textContent = version;
    files.hall = hallOfFame;
    files.roll = rollOfHonour;
    files.savedGame = savedGame;
    for (const button of document.querySelectorAll('[data-record]')) {
      button.querySelector('.file-name').textContent = '(' + files[button.dataset.record] + ')';
    }
  }

  // --- The end of the game ----------------------------------------------------------------------
  // As the screen says it too (main.cpp).
  const END_WORDS = 'The game is over. Press Return, or New game, to play again.';
  let typedToGame = false;
  let over = false;
  watch('key', () => { typedToGame = true; });

  function gameOver() {
    over = true;
    notify('gameOver');
    say(warning + END_WORDS);
    const newGame = document.getElementById('new-game');
    newGame.hidden = false;
    newGame.scrollIntoView({ block: 'nearest' });
  }

  // Whether a game is under way: the player has typed to it and it has not ended.
  function inGame() {
    return typedToGame && !over;
  }

  function onAbort(what) {
    say('TurfDash has stopped: ' + what);
  }

  // A page the browser keeps from the game's own files cannot start the game: it says why, and
  // so does a page whose game never arrived.
  function whyTheGameCannotStart() {
    if (location.protocol === 'file:') {
      return 'TurfDash cannot start from a file opened in the browser: the browser keeps such a page from ' +
          'the game\'s other files. Serve the site\'s folder (scripts/web.sh does) and open its address.';
    }
    if (window.origin === 'null') {
      return 'TurfDash cannot start in a sandboxed frame: the browser keeps it from the game\'s files and ' +
          'storage. Open the game in a page of its own.';
    }
    return null;
  }

  let drawn = false;
  watch('draw', () => { drawn = true; });
  const cannotStart = whyTheGameCannotStart();
  if (cannotStart) {
    say(cannotStart);
    // Nor does it try to fetch the game, which the browser would only refuse.
    Module.instantiateWasm = () => ({});
  }
  window.addEventListener('unhandledrejection', (event) => {
    if (drawn) return;
    event.preventDefault();
    say(cannotStart || 'TurfDash could not load the game: reload the page to try again.');
  });

  // What the tests and benchmarks look at, each part of the page adding its own.
  const statusParts = [];

  function addStatus(part) {
    statusParts.push(part);
  }

  function status() {
    return Object.assign({}, ...statusParts.map((part) => part()));
  }

  // Adds a part of the page: the names its builder returns (what the game calls, and what the
  // other parts use) join TurfDashPage's.
  function addPart(build) {
    Object.assign(TurfDashPage, build());
  }

  document.getElementById('new-game').addEventListener('click', () => location.reload());

  return {
    describeGame,
    gameOver,
    onAbort,
    status,
    // For the page's parts.
    watch,
    notify,
    say,
    sayFor,
    warn,
    tellStorage,
    storedSetting,
    storeSetting,
    files,
    inGame,
    addStatus,
    addPart
  };
})();

Module.onAbort = TurfDashPage.onAbort;
