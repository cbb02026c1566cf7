// The text screen, built into turfdash.js after page.js: what WebBackend (web_backend.cpp) draws,
// 25 rows of 80 characters in the game's glyphs and sixteen colours, and the cursor on it. The
// rows hold the text for selection and copying; a canvas over them shows it.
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
    // The rows in a layer of their own, which the browser need not paint while it is unseen.
    const rowsLayer = document.createElement('div');
    rowsLayer.className = 'rows';
    rowsLayer.appendChild(screenRows);
    screen.replaceChildren(rowsLayer);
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
    if (toPainter !== null) toPainter({ glyphs: glyphCodes.slice() });
  }

  // The game's sixteen colours, one CSS colour a line: colour n is class cn, and --colour-n.
  function setColours(text) {
    const colours = text.split('\n');
    if (toPainter !== null) toPainter({ colours });
    const cells = colours.map((colour, n) => `.c${n} { color: ${colour}; }`);
    const names = colours.map((colour, n) => `--colour-${n}: ${colour};`);
    const sheet = document.createElement('style');
    sheet.textContent = cells.join('\n') + '\n:root { ' + names.join(' ') + ' }';
    document.head.appendChild(sheet);
  }

  // --- The picture: the cells painted on a canvas over the rows -------------------------------
  // Changing a row's texts makes the browser lay out and repaint the whole row, and a race
  // changes a cell or two of most rows at every tick: on the canvas only the changed cells are
  // painted again. The rows stay, their text unseen, and are shown instead while the player
  // selects some of it.
  //
  // The painter works in a worker of its own where the browser can hand the canvas to one: there
  // each step of a race goes to the screen without the page's main thread laying out, painting or
  // committing a frame of the document. It keeps a copy of the cells, and takes
  //   { glyphs } and { colours }                     each byte's UTF-16 code, the sixteen CSS
  //                                                   colours, as the game sets them;
  //   { start: { canvas, font } }                    the canvas, and the font's bytes (or null
  //                                                   where the document's font serves);
  //   { size: { width, height, rowTops } }           the canvas in device pixels, and the top of
  //                                                   each row as the browser laid them out;
  //   { changes }                                    four bytes a changed cell, as draw() has;
  //   { cells }                                      every cell, two bytes each;
  // and answers 'painted' once it has painted the whole screen in the game's font. In a worker its
  // own text is all there is of it: it uses nothing else of the page's.
  function painter(answer) {
    const ROWS = 25;
    const COLUMNS = 80;
    const cells = new Uint8Array(ROWS * COLUMNS * 2);
    let canvas = null;
    let pen = null;
    let glyphs = null;
    let colours = null;
    let fontReady = false;
    let rowBaselines = null;
    let painted = false;

    const cellLeft = (column) => Math.round((column * canvas.width) / COLUMNS);
    const cellTop = (row) => Math.round((row * canvas.height) / ROWS);

    // Each glyph is cut to its cell's pixels, so that painting a cell again leaves nothing of
    // what it showed in the cells around it.
    function paintCell(at) {
      const column = at % COLUMNS;
      const row = Math.floor(at / COLUMNS);
      const left = cellLeft(column);
      const top = cellTop(row);
      const width = cellLeft(column + 1) - left;
      const height = cellTop(row + 1) - top;
      pen.fillStyle = '#000';
      pen.fillRect(left, top, width, height);
      const code = glyphs[cells[2 * at]];
      if (code === 0x20 || code === 0xa0) return;
      pen.save();
      pen.beginPath();
      pen.rect(left, top, width, height);
      pen.clip();
      pen.fillStyle = colours[cells[2 * at + 1]];
      pen.fillText(String.fromCharCode(code), (column * canvas.width) / COLUMNS, Math.round(rowBaselines[row]));
      pen.restore();
    }

    const ready = () => fontReady && glyphs && colours && rowBaselines !== null && canvas.width > 0;

    function paintAll() {
      if (!ready()) return;
      for (let at = 0; at < ROWS * COLUMNS; ++at) paintCell(at);
      if (!painted) answer('painted');
      painted = true;
    }

    function resize({ width, height, rowTops }) {
      canvas.width = width;
      canvas.height = height;
      const size = height / ROWS;
      pen.font = `${size}px "TurfDash VGA", monospace`;
      const metrics = pen.measureText('█');
      const ascent = metrics.fontBoundingBoxAscent ?? 0.8 * size;
      const descent = metrics.fontBoundingBoxDescent ?? 0.2 * size;
      const baseline = (size - ascent - descent) / 2 + ascent;
      rowBaselines = rowTops.map((top) => top + baseline);
      paintAll();
    }

    function change(changes) {
      const many = changes.length / 4 > (ROWS * COLUMNS) / 4;
      for (let i = 0; i < changes.length; i += 4) {
        const at = changes[i] | (changes[i + 1] << 8);
        cells[2 * at] = changes[i + 2];
        cells[2 * at + 1] = changes[i + 3];
        if (!many && ready()) paintCell(at);
      }
      if (many) paintAll();
    }

    function start(message) {
      canvas = message.canvas;
      pen = canvas.getContext('2d', { alpha: false });
      const fontLoaded = () => {
        fontReady = true;
        paintAll();
      };
      if (message.font === null) {
        fontLoaded();
        return;
      }
      const face = new FontFace('TurfDash VGA', message.font);
      self.fonts.add(face);
      face.load().then(fontLoaded, fontLoaded);
    }

    const takes = {
      glyphs(codes) {
        glyphs = codes;
        paintAll();
      },
      colours(names) {
        colours = names;
        paintAll();
      },
      start,
      size: resize,
      changes: change,
      cells(all) {
        cells.set(all);
        paintAll();
      },
    };
    // Each message is an object of one property, named for what it brings.
    return (message) => {
      for (const kind in message) takes[kind](message[kind]);
    };
  }

  // As index.html's @font-face names it.
  const FONT_FILE = 'unifont-cp437.woff2';
  const picture = document.createElement('canvas');
  picture.setAttribute('aria-hidden', 'true');
  picture.width = picture.height = 0;  // until the screen's size is known
  let toPainter = null;
  // Changes made while the page is hidden are sent, as the whole screen, once it is shown.
  let behind = false;

  function onPainted() {
    screen.classList.add('pictured');
  }

  // The painter in a worker, given the canvas; where the browser cannot do that, here.
  function startPainter() {
    if (typeof picture.transferControlToOffscreen === 'function' && typeof Worker === 'function') {
      let worker = null;
      try {
        const source = `const paint = (${painter})(postMessage); onmessage = (event) => paint(event.data);`;
        worker = new Worker(URL.createObjectURL(new Blob([source], { type: 'text/javascript' })));
        const canvas = picture.transferControlToOffscreen();
        worker.onmessage = onPainted;
        toPainter = (message, transfer) => worker.postMessage(message, transfer ?? []);
        return { canvas, inWorker: true };
      } catch {
        // A page that may not start a worker paints the picture itself.
        if (worker !== null) worker.terminate();
      }
    }
    if (!picture.getContext) return null;
    const paint = painter(onPainted);
    toPainter = (message) => paint(message);
    return { canvas: picture, inWorker: false };
  }

  function paintChanges(changes) {
    if (toPainter === null) return;
    if (document.hidden) {
      behind = true;
      return;
    }
    if (behind) {
      paintScreen();
      return;
    }
    // The game's changes lie in its memory, which is not to be handed over.
    const copy = changes.slice();
    toPainter({ changes: copy }, [copy.buffer]);
  }

  function paintScreen() {
    behind = false;
    if (toPainter !== null) toPainter({ cells: cells.slice() });
  }

  function setUpPicture() {
    const started = startPainter();
    if (started === null) return;  // no canvas: the rows show the screen
    screen.appendChild(picture);
    // In device pixels, at every size of the window and every zoom.
    let size = null;  // until the painter has the canvas
    const resize = () => {
      if (size === null) return;
      const box = picture.getBoundingClientRect();
      const width = Math.round(box.width * devicePixelRatio);
      const height = Math.round(box.height * devicePixelRatio);
      if (width === size.width && height === size.height) return;
      const top = box.top * devicePixelRatio;
      const rowTops = rows.map((row) => row.getBoundingClientRect().top * devicePixelRatio - Math.round(top));
      size = { width, height };
      toPainter({ size: { width, height, rowTops } });
    };
    // A worker has no share in the document's fonts: the painter is given the font's bytes, from
    // the copy the browser keeps of the document's once it has them.
    const fontBytes = () => fetch(FONT_FILE, { cache: 'force-cache' }).then((response) => response.arrayBuffer());
    const fontFetched = document.fonts.load(`16px "TurfDash VGA"`).then(() => (started.inWorker ? fontBytes() : null));
    const begin = (font) => {
      toPainter({ start: { canvas: started.canvas, font } }, started.inWorker ? [started.canvas] : []);
      size = { width: 0, height: 0 };
      resize();
      new ResizeObserver(resize).observe(picture);
      paintScreen();
    };
    fontFetched.then(begin, () => begin(null));
    const followZoom = () => {
      matchMedia(`(resolution: ${devicePixelRatio}dppx)`).addEventListener('change', () => {
        resize();
        followZoom();
      }, { once: true });
    };
    followZoom();
    // The rows are brought up to date before they are seen.
    screen.addEventListener('pointerdown', writeRows);
    screen.addEventListener('selectstart', writeRows);
    document.addEventListener('selectionchange', () => {
      const selection = window.getSelection();
      const selecting =
          selection.rangeCount > 0 && !selection.isCollapsed && selection.getRangeAt(0).intersectsNode(screen);
      if (selecting) writeRows();
      screen.classList.toggle('selecting', selecting);
    });
  }

  // A hidden page keeps the cells and draws them when it is shown again.
  const rowsToDraw = new Set();
  let cursorToPlace = null;

  // Under the picture the rows' text is written only once the screen has been still a while, or
  // when the player starts to select it: laid out again at every step of a race, it cost the
  // page's main thread about a point of a core more.
  const ROWS_WRITTEN_AFTER_MS = 250;
  const rowsToWrite = new Set();
  let rowsWriting = 0;

  function writeRows() {
    clearTimeout(rowsWriting);
    rowsWriting = 0;
    if (rowsToWrite.size === 0) return;
    const written = [...rowsToWrite];
    rowsToWrite.clear();
    for (const r of written) drawRow(r);
    page.notify('rowsWritten', written);
  }

  function rowsChanged(drawn) {
    for (const r of drawn) rowsToWrite.add(r);
    if (!screen.classList.contains('pictured') || screen.classList.contains('selecting')) {
      writeRows();
      return;
    }
    clearTimeout(rowsWriting);
    rowsWriting = setTimeout(writeRows, ROWS_WRITTEN_AFTER_MS);
  }

  // `changes` holds four bytes a changed cell: index (low, high), glyph, colour.
  function draw(changes, newCursor, cursorMoved) {
    for (let i = 0; i < changes.length; i += 4) {
      const at = changes[i] | (changes[i + 1] << 8);
      cells[2 * at] = changes[i + 2];
      cells[2 * at + 1] = changes[i + 3];
      rowsToDraw.add(Math.floor(at / COLUMNS));
    }
    paintChanges(changes);
    if (cursorMoved) cursorToPlace = newCursor;
    if (!document.hidden) drawWaiting();
    if (firstDrawAt === null && changes.length > 0) firstDrawAt = performance.now();
  }

  function drawWaiting() {
    const drawn = [...rowsToDraw];
    rowsToDraw.clear();
    if (cursorToPlace !== null) placeCursor(cursorToPlace);
    cursorToPlace = null;
    if (drawn.length === 0) return;
    rowsChanged(drawn);
    page.notify('draw', drawn);
  }

  // What row `r` shows, glyph for glyph, from its cells (its text in the document may lag).
  function rowText(r) {
    const first = r * COLUMNS;
    for (let column = 0; column < COLUMNS; ++column) rowCodes[column] = glyphCodes[cells[2 * (first + column)]];
    return String.fromCharCode.apply(null, rowCodes);
  }

  // A row that screen readers pass over, as the picture of a track is.
  function setRowDecorative(r, decorative) {
    if (decorative)
      rows[r].setAttribute('aria-hidden', 'true');
    else
      rows[r].removeAttribute('aria-hidden');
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
  setUpPicture();
  document.addEventListener('visibilitychange', () => {
    if (document.hidden) return;
    if (behind) paintScreen();
    drawWaiting();
  });
  // Once the game is over nothing is typed on the screen.
  page.watch('gameOver', () => placeCursor(-1));
  page.addStatus(() => ({ firstDrawAt }));

  // `writeRows` brings the rows' text up to date, for what reads it from the document.
  return { setGlyphs, setColours, draw, rowText, writeRows, setRowDecorative, cursorAt, ROWS, COLUMNS };
});
