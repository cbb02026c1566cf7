// The keys, built into turfdash.js after page.js: what WebBackend (web_backend.cpp) takes as the
// player's keys and its waits for them. Keys come from the keyboard, from the touch keyboard's
// hidden input, from a paste, and from the key bar of a touch screen, named as KeyboardEvent.key
// names them, and wait in order until the game takes them; the console keeps as many as a PC's
// type-ahead buffer holds and drops the rest.
TurfDashPage.addPart(function() {
  'use strict';

  const page = TurfDashPage;
  // Keys the browser keeps: reload, full screen, its developer tools.
  const BROWSER_KEYS = new Set(['F5', 'F11', 'F12']);
  // Keys that begin a character still to come, or that the browser cannot name.
  const UNFINISHED_KEYS = new Set(['Dead', 'Process', 'Unidentified']);
  // What the touch keyboard's input holds between keys, so that Backspace has something to take.
  const KEYBOARD_FILLER = '  ';

  const keyboard = document.getElementById('keyboard');
  const screen = document.getElementById('screen');

  let typed = [];
  let typedTaken = 0;
  let keyWaiter = null;

  const keysWaiting = () => typed.length - typedTaken;

  // The keys join the queue in order; the page's parts hear of them once, and a game waiting for
  // a key wakes.
  function typeKeys(names) {
    if (names.length === 0) return;
    for (const name of names) typed.push(name);
    page.notify('key', names[names.length - 1]);
    if (keyWaiter) keyWaiter();
  }

  function type(name) {
    typeKeys([name]);
  }

  // A line end of any kind is one Enter, so a pasted CR LF does not answer two questions.
  function typeText(text) {
    const names = [];
    for (let at = 0; at < text.length;) {
      const character = String.fromCodePoint(text.codePointAt(at));
      at += character.length;
      if (character === '\r' && text[at] === '\n') ++at;
      names.push(character === '\r' || character === '\n' ? 'Enter' : character);
    }
    typeKeys(names);
  }

  function nextKey() {
    if (keysWaiting() === 0) return null;
    const key = typed[typedTaken++];
    if (typedTaken === typed.length) {
      typed = [];
      typedTaken = 0;
    }
    return key;
  }

  // --- The game's waits: until its next tick or a key, on the browser's clock -------------------
  function sleep(milliseconds, untilKey) {
    return new Promise((resolve) => {
      if (untilKey && keysWaiting() > 0) {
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

  // The browser's time, moved on by its monotonic clock.
  function now() {
    return performance.timeOrigin + performance.now();
  }

  // --- The keyboard -----------------------------------------------------------------------------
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

  // --- The key bar of a touch screen: the game's answers, and the phone's keyboard for names ----
  function setUpKeyBar() {
    // Pressing its buttons keeps the keyboard where it is.
    for (const button of document.querySelectorAll('#touch-keys button[data-key]')) {
      button.addEventListener('pointerdown', (event) => event.preventDefault());
      button.addEventListener('click', () => type(button.dataset.key));
    }
    const showKeyboard = document.getElementById('show-keyboard');
    showKeyboard.addEventListener('pointerdown', (event) => event.preventDefault());
    showKeyboard.addEventListener('click', () => {
      // A phone shows its keyboard for an input focused in answer to a tap; one already focused
      // is focused afresh.
      keyboard.blur();
      focusKeyboard();
    });
  }

  // --- The phone's keyboard: it takes the lower part of the window, where the screen keeps the
  // size it had rather than shrinking to what is left, and the page scrolls to the typed line.
  const touch = matchMedia('(pointer: coarse)');
  const view = window.visualViewport;
  let roomy = null;
  let cursorAt = 0;

  function showTypedLine() {
    if (!document.body.classList.contains('typing')) return;
    const row = screen.querySelectorAll('.row')[Math.floor(Math.max(cursorAt, 0) / 80)];
    if (row) row.scrollIntoView({ block: 'center' });
  }

  function onViewResize() {
    const width = view ? view.width : innerWidth;
    const height = view ? view.height : innerHeight;
    const typing = touch.matches && roomy !== null && width === roomy.width && height < roomy.height * 0.75;
    document.body.classList.toggle('typing', typing);
    if (typing) {
      document.documentElement.style.setProperty('--cell', roomy.cell);
      showTypedLine();
    } else {
      document.documentElement.style.removeProperty('--cell');
      roomy = { width, height, cell: getComputedStyle(screen).fontSize };
    }
  }

  (view || window).addEventListener('resize', onViewResize);
  window.addEventListener('resize', onViewResize);
  onViewResize();
  page.watch('cursor', (at) => {
    cursorAt = at;
    showTypedLine();
  });

  window.addEventListener('keydown', onKeyDown);
  window.addEventListener('paste', onPaste);
  keyboard.addEventListener('input', onKeyboardInput);
  keyboard.addEventListener('compositionend', takeKeyboardText);
  resetKeyboard();
  screen.addEventListener('click', onScreenClick);
  setUpKeyBar();
  // After a control has been used, the keys are the game's again; but About opened by keyboard
  // keeps them, so that it can be read and scrolled (Esc leaves it).
  document.getElementById('controls').addEventListener('click', (event) => {
    const control = event.target.closest('button, summary');
    if (control && !(control.id === 'about' && event.detail === 0)) focusKeyboard();
  });
  // Once the game is over, Return starts the next, as the screen then says.
  page.watch('gameOver', () => {
    window.addEventListener('keydown', (event) => {
      if (event.key === 'Enter' && isGameKey(event)) location.reload();
    });
  });
  page.addStatus(() => ({ waitingForKey: keyWaiter !== null && keysWaiting() === 0 }));
  focusKeyboard();

  return { nextKey, sleep, now, focusKeyboard };
});
