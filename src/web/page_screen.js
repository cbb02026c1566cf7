// The text screen, built into turfdash.js after page.js: what WebBackend (web_backend.cpp) draws,
// 25 rows of 80 characters in the game's glyphs and sixteen colours, and the cursor on it.
TurfDashPage.addPart(function() {
  'use strict';

  const page = TurfDashPage;
  const ROWS = 25;
  const COLUMNS = 80;
  // A cleared screen: every cell a blank in light grey, as the game's screen starts.
  const BLANK = 0x20;
  const CLEARED_COLOUR = 7;

  const screen = document.getElementById('screen');
  const cursorMark = document.getElementById('cursor');

  // Every cell's glyph and colour are kept here; a drawing redraws only the rows whose cells
  // changed, each as spans of one colour. A span per cell would cost the browser three times as
  // much at every step of a race, and building a row's spans afresh a fifth more than changing
  // the texts of the spans it has.
  const cells = new Uint8Array(ROWS * COLUMNS * 2);
  const rows = [];
  // What each row shows: its runs' colours, texts and spans. A horse that moves along its row
  // keeps the row's colours in the same order, so only the texts of its runs change.
  const shownRuns = [];
  const glyphCodes = new Uint16Array(256);
  let cursor = -1;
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

  // A hidden page keeps the cells and draws their rows when it is shown again.
  const rowsToDraw = new Set();
  let cursorToPlace = null;

  // `changes` holds four bytes a changed cell: index (low, high), glyph, colour.
  function draw(changes, newCursor, cursorMoved) {
    for (let i = 0; i < changes.length; i += 4) {
      const at = changes[i] | (changes[i + 1] << 8);
      cells[2 * at] = changes[i + 2];
      cells[2 * at + 1] = changes[i + 3];
      rowsToDraw.add(Math.floor(at / COLUMNS));
    }
    if (cursorMoved) cursorToPlace = newCursor;
    if (!document.hidden) drawWaiting();
    if (firstDrawAt === null && changes.length > 0) firstDrawAt = performance.now();
  }

  function drawWaiting() {
    const drawn = [...rowsToDraw];
    for (const r of drawn) drawRow(r);
    rowsToDraw.clear();
    if (cursorToPlace !== null) placeCursor(cursorToPlace);
    cursorToPlace = null;
    if (drawn.length > 0) page.notify('draw', drawn);
  }

  // What row `r` shows, glyph for glyph.
  function rowText(r) {
    return shownRuns[r].texts.join('');
  }

  function cursorAt() {
    return cursor;
  }

  function placeCursor(at) {
    cursor = at;
    cursorMark.hidden = at < 0;
    if (at >= 0) {
      cursorMark.style.left = (at % COLUMNS) / 2 + 'em';
      cursorMark.style.top = Math.floor(at / COLUMNS) + 'em';
    }
    page.notify('cursor', at);
  }

  buildScreen();
  document.addEventListener('visibilitychange', () => {
    if (!document.hidden) drawWaiting();
  });
  // Once the game is over nothing is typed on the screen.
  page.watch('gameOver', () => placeCursor(-1));
  page.addStatus(() => ({ firstDrawAt }));

  return { setGlyphs, setColours, draw, rowText, cursorAt, ROWS, COLUMNS };
});
