// The screen for a screen reader, built into turfdash.js after page.js. The screen's rows are
// drawn as they change, a cell at a time; the reader hears each line the game writes once, whole,
// from a polite live region fed a little after the screen has settled. Blank rows, rows of the
// race's track (no letters or digits) and the echo of the player's own typing are not read. The
// hidden input that takes the keys is named after the question it answers, with what is typed.
var TurfDashReader = (function() {
  // Read once the screen has been still this long, or at the latest this long after a change.
  const SETTLE_MS = 300;
  const LONGEST_MS = 1000;
  // Lines kept in the live region: older ones are taken out as new ones come.
  const KEPT_LINES = 30;
  const spoken = document.getElementById('spoken');
  const keyboard = document.getElementById('keyboard');
  const ROWS = TurfDashPage.ROWS;
  const KEYBOARD_LABEL = keyboard.getAttribute('aria-label');

  let heard = new Array(ROWS).fill('');
  let settleTimer = null;
  let longestTimer = null;
  let typedSinceRead = false;

  const screenRows = () => Array.from({ length: ROWS }, (_, r) => TurfDashPage.rowText(r).replace(/\s+$/, ''));
  const worthReading = (line) => /[A-Za-z0-9]/.test(line);

  // How far the screen has scrolled up since it was last read: the shift that lines up most of
  // the lines heard then with the lines shown now.
  function scrolledBy(now) {
    let best = 0;
    let bestMatches = -1;
    for (let shift = 0; shift < ROWS; ++shift) {
      let matches = 0;
      for (let r = 0; r + shift < ROWS; ++r) {
        if (now[r] !== '' && now[r] === heard[r + shift]) matches += 1;
      }
      if (matches > bestMatches) {
        best = shift;
        bestMatches = matches;
      }
    }
    return best;
  }

  function newLines(now) {
    const shift = scrolledBy(now);
    const lines = [];
    for (let r = 0; r < ROWS; ++r) {
      const before = r + shift < ROWS ? heard[r + shift] : '';
      const line = now[r];
      if (line === before || !worthReading(line)) continue;
      if (before !== '' && line.startsWith(before)) {
        // The line has grown: what the player typed is not read back; what the game added is.
        if (!typedSinceRead) lines.push(line.slice(before.length).trim());
      } else {
        lines.push(line.trim());
      }
    }
    return lines.filter(worthReading);
  }

  function say(lines) {
    for (const line of lines) {
      const item = document.createElement('p');
      item.textContent = line;
      spoken.appendChild(item);
    }
    while (spoken.childElementCount > KEPT_LINES) spoken.firstElementChild.remove();
  }

  // The question the game waits on and what is typed so far, for the reader to read back.
  function nameKeyboard(now) {
    const at = TurfDashPage.cursorAt();
    const line = at >= 0 ? now[Math.floor(at / TurfDashPage.COLUMNS)] : now.filter(worthReading).at(-1);
    keyboard.setAttribute('aria-label', line ? KEYBOARD_LABEL + ': ' + line.trim() : KEYBOARD_LABEL);
  }

  function read() {
    clearTimeout(settleTimer);
    clearTimeout(longestTimer);
    settleTimer = longestTimer = null;
    const now = screenRows();
    say(newLines(now));
    nameKeyboard(now);
    heard = now;
    typedSinceRead = false;
  }

  function onDraw() {
    clearTimeout(settleTimer);
    settleTimer = setTimeout(read, SETTLE_MS);
    if (longestTimer === null) longestTimer = setTimeout(read, LONGEST_MS);
  }

  TurfDashPage.watch('draw', onDraw);
  // A key is echoed at the game's next wake: what was drawn before it is read first, so that a
  // question is heard without the answer typed to it.
  TurfDashPage.watch('key', () => {
    if (settleTimer !== null) read();
    typedSinceRead = true;
  });
  TurfDashPage.watch('gameOver', read);
})();
