// The page's side of TurfDash in the browser, built into turfdash.js ahead of the game: the text
// screen, the keyboard with its type-ahead queue, the clock, the sound, and the record files in
// the browser's storage with their download and load controls. The game's own rules are all in
// the game; this file only carries things between it and the page, and what the page shows of
// the game (its colours, its version, its record files' names) the game hands it at start.
var TurfDashPage = (function() {
  'use strict';

  const RECORDS = '/records';
  const ROWS = 25;
  const COLUMNS = 80;
  const SOUND_SETTING = 'turfdash-sound';
  const LOADED_NOTE = 'turfdash-loaded';
  // Keys the browser keeps: reload, full screen, its developer tools.
  const BROWSER_KEYS = new Set(['F5', 'F11', 'F12']);
  // Keys that begin a character still to come, or that the browser cannot name.
  const UNFINISHED_KEYS = new Set(['Dead', 'Process', 'Unidentified']);
  // What the touch keyboard's input holds between keys, so that Backspace has something to take.
  const KEYBOARD_FILLER = '  ';
  // A cleared screen: every cell a blank in light grey, as the game's screen starts.
  const BLANK = 0x20;
  const CLEARED_COLOUR = 7;
  // The square waves' loudness, and how long a download's link outlives its click.
  const VOLUME = 0.12;
  const DOWNLOAD_LINK_MS = 10000;

  const screen = document.getElementById('screen');
  const keyboard = document.getElementById('keyboard');
  const message = document.getElementById('message');
  const soundButton = document.getElementById('sound');
  const cursorMark = document.getElementById('cursor');

  // --- The screen: 25 rows of 80 characters, each row spans of one colour ---------------------
  // Every cell's glyph and colour are kept here; a drawing redraws only the rows whose cells
  // changed. A span per cell would cost the browser three times as much at every step of a race,
  // and building a row's spans afresh a fifth more than changing the texts of the spans it has.
  const cells = new Uint8Array(ROWS * COLUMNS * 2);
  const rows = [];
  // What each row shows: its runs' colours, texts and spans. A horse that moves along its row
  // keeps the row's colours in the same order, so only the texts of its runs change.
  const shownRuns = [];
  const glyphCodes = new Uint16Array(256);
  let firstDrawAt = null;

  function buildScreen() {
    for (let at = 0; at < ROWS * COLUMNS; ++at) {
      cells[2 * at] = BLANK;
      cells[2 * at + 1] = CLEARED_COLOUR;
    }
    const screenRows = document.createDocumentFragment();
    for (let r = 0; r < ROWS; ++r) {
      const row = document.createElement('div');
      row.className = 'row';
      rows.push(row);
      shownRuns.push(null);
      showRuns(r, [CLEARED_COLOUR], [' '.repeat(COLUMNS)]);
      screenRows.appendChild(row);
    }
    screen.replaceChildren(screenRows);
  }

  function colourRun(text, colour) {
    const run = document.createElement('span');
    run.className = 'c' + colour;
    run.textContent = text;
    return run;
  }

  function showRuns(r, colours, texts) {
    const spans = colours.map((colour, n) => colourRun(texts[n], colour));
    rows[r].replaceChildren(...spans);
    shownRuns[r] = { colours, texts, spans };
  }

  const sameColours = (a, b) => a.length === b.length && a.every((colour, n) => colour === b[n]);

  // A row's text as UTF-16 code units, filled cell by cell and cut into runs of one colour.
  const rowCodes = new Uint16Array(COLUMNS);

  function drawRow(r) {
    const colours = [];
    const texts = [];
    const first = r * COLUMNS;
    let runStart = 0;
    let colour = cells[2 * first + 1];
    for (let column = 0; column < COLUMNS; ++column) {
      const at = first + column;
      if (cells[2 * at + 1] !== colour) {
        colours.push(colour);
        texts.push(String.fromCharCode.apply(null, rowCodes.subarray(runStart, column)));
        runStart = column;
        colour = cells[2 * at + 1];
      }
      rowCodes[column] = glyphCodes[cells[2 * at]];
    }
    colours.push(colour);
    texts.push(String.fromCharCode.apply(null, rowCodes.subarray(runStart, COLUMNS)));
    const shown = shownRuns[r];
    if (!sameColours(shown.colours, colours)) {
      showRuns(r, colours, texts);
      return;
    }
    // No run is ever empty, so each span keeps its one text node.
    for (let n = 0; n < texts.length; ++n) {
      if (texts[n] !== shown.texts[n]) shown.spans[n].firstChild.nodeValue = texts[n];
    }
    shown.texts = texts;
  }

  // Every glyph the game draws is one UTF-16 code unit.
  function setGlyphs(text) {
    text.split('\n').forEach((glyph, byte) => { glyphCodes[byte] = glyph.charCodeAt(0); });
  }

  // The game's sixteen colours, one CSS colour a line: colour n is class cn, and --colour-n.
  function setColours(text) {
    const colours = text.split('\n');
    const cells = colours.map((colour, n) => `.c${n} { color: ${colour}; }`);
    const names = colours.map((colour, n) => `--colour-${n}: ${colour};`);
    const sheet = document.createElement('style');
    sheet.textContent = cells.join('\n') + '\n:root { ' + names.join(' ') + ' }';
    document.head.appendChild(sheet);
  }

  // What the page says of the game: its version, and the names of its record files.
  const recordFiles = {};
  function describeGame(version, hallOfFame, rollOfHonour) {
    for (const mark of document.querySelectorAll('.game-version')) mark.textContent = version;
    recordFiles.hall = hallOfFame;
    recordFiles.roll = rollOfHonour;
    for (const button of document.querySelectorAll('[data-record]')) {
      button.querySelector('.file-name').textContent = recordFiles[button.dataset.record];
    }
  }

  // `changes` holds four bytes a changed cell: index (low, high), glyph, colour.
  function draw(changes, newCursor, cursorMoved) {
    const changedRows = new Set();
    for (let i = 0; i < changes.length; i += 4) {
      const at = changes[i] | (changes[i + 1] << 8);
      cells[2 * at] = changes[i + 2];
      cells[2 * at + 1] = changes[i + 3];
      changedRows.add(Math.floor(at / COLUMNS));
    }
    for (const r of changedRows) drawRow(r);
    if (cursorMoved) placeCursor(newCursor);
    if (firstDrawAt === null && changes.length > 0) firstDrawAt = performance.now();
  }

  function placeCursor(at) {
    cursorMark.hidden = at < 0;
    if (at < 0) return;
    cursorMark.style.left = (at % COLUMNS) / 2 + 'em';
    cursorMark.style.top = Math.floor(at / COLUMNS) + 'em';
  }

  // --- Keys: names as KeyboardEvent.key gives them, waiting until the game takes them ----------
  const typed = [];
  let keyWaiter = null;

  function type(name) {
    typed.push(name);
    if (keyWaiter) keyWaiter();
  }

  function typeText(text) {
    // A line end of any kind is one Enter, so a pasted CR LF does not answer two questions.
    for (const character of text.replace(/\r\n?/g, '\n')) type(character === '\n' ? 'Enter' : character);
  }

  function nextKey() {
    return typed.length > 0 ? typed.shift() : null;
  }

  function sleep(milliseconds, untilKey) {
    return new Promise((resolve) => {
      if (untilKey && typed.length > 0) {
        resolve();
        return;
      }
      const wake = () => {
        clearTimeout(timer);
        keyWaiter = null;
        resolve();
      };
      // A negative time: no timer, only a key ends the sleep.
      const timer = milliseconds < 0 ? undefined : setTimeout(wake, milliseconds);
      if (untilKey) keyWaiter = wake;
    });
  }

  // Whether a key press is the game's. The browser keeps its own shortcuts (anything with Ctrl or
  // the command key, Alt with a named key such as Alt+Left for back) and the keys it leaves the
  // page for (reload, full screen); AltGr and the Mac's Option still type their characters.
  function isGameKey(event) {
    if (event.isComposing || UNFINISHED_KEYS.has(event.key) || BROWSER_KEYS.has(event.key)) return false;
    const altGraph = event.getModifierState && event.getModifierState('AltGraph');
    if ((event.ctrlKey || event.metaKey) && !altGraph) return false;
    const character = [...event.key].length === 1;
    if (event.altKey && !altGraph && !character) return false;
    // Keys pressed on the page's own controls work those controls.
    const target = event.target;
    return !(target instanceof HTMLElement) || target === keyboard || !target.closest('#controls');
  }

  function onKeyDown(event) {
    startSound();
    if (!isGameKey(event)) return;
    event.preventDefault();
    type(event.key);
  }

  // The touch keyboard types into a hidden input: what it adds is typed, what it takes is a
  // Backspace each.
  function onKeyboardInput(event) {
    if (event.isComposing) return;
    takeKeyboardText();
  }

  function takeKeyboardText() {
    const value = keyboard.value;
    if (value.length < KEYBOARD_FILLER.length) {
      for (let n = value.length; n < KEYBOARD_FILLER.length; ++n) type('Backspace');
    } else {
      typeText(value.slice(KEYBOARD_FILLER.length));
    }
    resetKeyboard();
  }

  function resetKeyboard() {
    keyboard.value = KEYBOARD_FILLER;
    keyboard.setSelectionRange(KEYBOARD_FILLER.length, KEYBOARD_FILLER.length);
  }

  function onPaste(event) {
    const text = event.clipboardData && event.clipboardData.getData('text');
    if (!text) return;
    event.preventDefault();
    typeText(text);
  }

  function focusKeyboard() {
    keyboard.focus({ preventScroll: true });
  }

  // A click or tap on the screen brings the keyboard back, unless it selected text to copy.
  function onScreenClick() {
    const selection = window.getSelection();
    if (selection && !selection.isCollapsed) return;
    focusKeyboard();
  }

  // --- The clock: the browser's time, moved on by its monotonic clock -------------------------
  function now() {
    return performance.timeOrigin + performance.now();
  }

  // --- Sound: square waves through Web Audio, one after another -------------------------------
  let audio = null;
  let volume = null;
  let nextStart = 0;
  let soundOn = localStorage.getItem(SOUND_SETTING) !== 'off';

  // Browsers let a page make sound only after the player has pressed a key or touched it.
  function startSound() {
    if (!soundOn) return;
    if (audio === null) {
      const Context = window.AudioContext || window.webkitAudioContext;
      if (!Context) return;
      audio = new Context();
      volume = audio.createGain();
      volume.gain.value = VOLUME;
      volume.connect(audio.destination);
    }
    if (audio.state === 'suspended') audio.resume();
  }

  function playNote(frequency, seconds, soundingSeconds) {
    if (!soundOn || audio === null || audio.state !== 'running') return;
    const start = Math.max(audio.currentTime, nextStart);
    nextStart = start + seconds;
    if (frequency <= 0 || soundingSeconds <= 0) return;
    const tone = audio.createOscillator();
    tone.type = 'square';
    tone.frequency.value = frequency;
    tone.connect(volume);
    tone.start(start);
    tone.stop(start + soundingSeconds);
  }

  function showSoundSetting() {
    soundButton.textContent = soundOn ? 'Sound: on' : 'Sound: off';
    soundButton.setAttribute('aria-pressed', String(soundOn));
  }

  function toggleSound() {
    soundOn = !soundOn;
    localStorage.setItem(SOUND_SETTING, soundOn ? 'on' : 'off');
    showSoundSetting();
    if (soundOn) {
      startSound();
    } else if (audio !== null) {
      audio.suspend();
      nextStart = 0;
    }
  }

  // --- Record files: in IndexedDB, mounted as the game's current directory --------------------
  function say(text) {
    message.textContent = text;
  }

  function mountRecords() {
    FS.mkdir(RECORDS);
    FS.mount(IDBFS, {}, RECORDS);
    FS.chdir(RECORDS);
    addRunDependency('records');
    FS.syncfs(true, (error) => {
      if (error) say('This browser cannot keep the record files: they will be lost when the page closes.');
      removeRunDependency('records');
    });
  }

  function download(name) {
    let bytes;
    try {
      bytes = FS.readFile(RECORDS + '/' + name);
    } catch (error) {
      say('There is no ' + name + ' yet: the game writes it at the end of the first game.');
      return;
    }
    const link = document.createElement('a');
    link.href = URL.createObjectURL(new Blob([bytes], { type: 'application/octet-stream' }));
    link.download = name;
    document.body.appendChild(link);
    link.click();
    link.remove();
    setTimeout(() => URL.revokeObjectURL(link.href), DOWNLOAD_LINK_MS);
  }

  // Asks the game which record file the file at `file` is. The game sleeps in a wait meanwhile,
  // so its function is called straight, not through ccall (which would take it for the wait).
  function recordFileFor(file) {
    const stack = stackSave();
    try {
      return UTF8ToString(_turfdash_record_file_for(allocateUTF8OnStack(file)));
    } finally {
      stackRestore(stack);
    }
  }

  // Each file goes where its contents say it belongs; a file that is neither record file as the
  // game writes it is refused, and the records stored here stay as they were. Loaded records
  // take effect at start-up, so the page starts a new game with them.
  async function loadFiles(files) {
    const loaded = [];
    const refused = [];
    for (const file of files) {
      const bytes = new Uint8Array(await file.arrayBuffer());
      const upload = '/tmp/upload';
      FS.writeFile(upload, bytes);
      const name = recordFileFor(upload);
      FS.unlink(upload);
      if (name) {
        FS.writeFile(RECORDS + '/' + name, bytes);
        loaded.push(file.name + ' as ' + name);
      } else {
        refused.push(file.name);
      }
    }
    if (refused.length > 0) {
      say('Not loaded: ' + refused.join(', ') + ' (not a TurfDash hall of fame or roll of honour). ' +
          'The records stored here are kept.');
    }
    if (loaded.length === 0) return;
    FS.syncfs(false, (error) => {
      if (error) {
        say('The loaded records could not be stored: ' + error);
        return;
      }
      sessionStorage.setItem(LOADED_NOTE, 'Loaded ' + loaded.join(', ') + '. A new game starts with them.' +
          (refused.length > 0 ? ' Not loaded: ' + refused.join(', ') + '.' : ''));
      location.reload();
    });
  }

  function gameOver() {
    say('The game is over. Press "New game" to play again.');
    document.getElementById('new-game').hidden = false;
  }

  function onAbort(what) {
    say('TurfDash has stopped: ' + what);
  }

  // --- Setting up the page ---------------------------------------------------------------------
  function setUp() {
    buildScreen();
    showSoundSetting();
    const note = sessionStorage.getItem(LOADED_NOTE);
    if (note) {
      sessionStorage.removeItem(LOADED_NOTE);
      say(note);
    }
    window.addEventListener('keydown', onKeyDown);
    window.addEventListener('paste', onPaste);
    window.addEventListener('pointerdown', startSound);
    keyboard.addEventListener('input', onKeyboardInput);
    keyboard.addEventListener('compositionend', takeKeyboardText);
    resetKeyboard();
    screen.addEventListener('click', onScreenClick);
    soundButton.addEventListener('click', toggleSound);
    for (const button of document.querySelectorAll('[data-record]')) {
      button.addEventListener('click', () => download(recordFiles[button.dataset.record]));
    }
    const picker = document.getElementById('load');
    document.getElementById('load-button').addEventListener('click', () => picker.click());
    picker.addEventListener('change', () => {
      loadFiles([...picker.files]).catch((error) => say('The files could not be read: ' + error));
      picker.value = '';
    });
    document.getElementById('new-game').addEventListener('click', () => location.reload());
    // The touch screen's missing keys; pressing them keeps the keyboard where it is.
    for (const button of document.querySelectorAll('#touch-keys button')) {
      button.addEventListener('pointerdown', (event) => event.preventDefault());
      button.addEventListener('click', () => type(button.dataset.key));
    }
    // After a control has been used, the keys are the game's again.
    document.getElementById('controls').addEventListener('click', (event) => {
      if (event.target.closest('button')) focusKeyboard();
    });
    focusKeyboard();
  }

  // What the tests and benchmarks look at: whether the game sleeps waiting for a key with none
  // typed, and when the first screen was drawn.
  function status() {
    return { waitingForKey: keyWaiter !== null && typed.length === 0, firstDrawAt };
  }

  setUp();
  return {
    setGlyphs,
    setColours,
    describeGame,
    draw,
    nextKey,
    sleep,
    now,
    playNote,
    gameOver,
    mountRecords,
    onAbort,
    status
  };
})();

Module.preRun = (Module.preRun || []).concat(TurfDashPage.mountRecords);
Module.onAbort = TurfDashPage.onAbort;
