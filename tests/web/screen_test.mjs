// The screen as the player sees it: the picture painted over the rows shows each cell's glyph in
// its colour and nothing where a cell is blank, at the title, the rules, the questions and all
// through a race, after the window is resized and after the page was hidden behind another tab;
// while the player selects text the rows themselves are seen; a row can be passed over by readers.
// The picture is painted in a worker, or by the page itself where a canvas cannot be handed over.
// The rows' text, written lazily under the picture, reads what the screen shows once it is still
// and from the moment the player presses on it to select, even mid-race.
import { check, runTest, siteFromArguments } from './lib.mjs';
import { Players } from './players.mjs';

const site = siteFromArguments();
const TRACK_ROW = /^ +(╓ *)?(╓|Φ)$/;

// Cells whose part of the picture does not show what the rows hold: a blank cell must be black
// (its outermost pixel columns, which the glyphs beside it may reach, aside), any other the
// colour of its run in its brightest pixel, more or less brightly as the glyph covers it.
function pictureFaults() {
  const canvas = document.querySelector('#screen canvas');
  if (!canvas || canvas.width === 0) return ['no picture'];
  const { width, height } = canvas;
  // Read through a copy: reading the page's own canvas again and again would slow its painting.
  const copy = document.createElement('canvas');
  copy.width = width;
  copy.height = height;
  const reader = copy.getContext('2d');
  reader.drawImage(canvas, 0, 0);
  const pixels = reader.getImageData(0, 0, width, height).data;
  const faults = [];
  TurfDashPage.writeRows();
  document.querySelectorAll('#screen .row').forEach((row, r) => {
    let column = 0;
    for (const run of row.children) {
      const colour = getComputedStyle(run).color.match(/\d+/g).slice(0, 3).map(Number);
      for (const glyph of run.textContent) {
        const left = Math.round((column * width) / 80);
        const right = Math.round(((column + 1) * width) / 80);
        const top = Math.round((r * height) / 25);
        const bottom = Math.round(((r + 1) * height) / 25);
        const blank = glyph === ' ' || glyph === '\u00a0' || Math.max(...colour) === 0;
        let brightest = [0, 0, 0];
        for (let y = top; y < bottom; ++y) {
          for (let x = blank ? left + 1 : left; x < (blank ? right - 1 : right); ++x) {
            const at = 4 * (y * width + x);
            const pixel = [pixels[at], pixels[at + 1], pixels[at + 2]];
            if (pixel[0] + pixel[1] + pixel[2] > brightest[0] + brightest[1] + brightest[2]) { brightest = pixel; brightest.at = [x - left, y - top, right - left, bottom - top]; }
          }
        }
        const share = Math.max(...brightest) / Math.max(1, ...colour);
        const right_colour = share >= 0.5 && colour.every((value, n) => Math.abs(brightest[n] - value * share) <= 32);
        if (blank ? Math.max(...brightest) > 0 : !right_colour) {
          faults.push(`row ${r + 1} column ${column + 1} '${glyph}': colour ${colour}, brightest pixel ${brightest} at ${brightest.at}`);
        }
        column += 1;
      }
    }
  });
  return faults;
}

// Rows whose text in the document, as it stands, is not what the screen shows from its cells.
function rowsBehind() {
  return [...document.querySelectorAll('#screen .row')]
    .map((row, r) => ({ r, written: row.textContent, shown: TurfDashPage.rowText(r) }))
    .filter(({ written, shown }) => written !== shown)
    .map(({ r, written, shown }) => `row ${r + 1} reads '${written.trimEnd()}' where the screen shows '${shown.trimEnd()}'`);
}

async function checkRowsWritten(game, what) {
  const behind = await game.evaluate(rowsBehind);
  check(behind.length === 0, `${what}: ${behind.length} rows are behind the screen: ${behind.slice(0, 3).join('; ')}`);
}

// The picture is painted beside the page, in a worker of its own: it reaches the screen a frame
// after the cells change, and is waited for (the page's clock standing still meanwhile).
async function checkPicture(game, what) {
  let faults = await game.evaluate(pictureFaults);
  for (let waited = 0; faults.length > 0 && waited < 2000; waited += 50) {
    await new Promise((resolve) => setTimeout(resolve, 50));
    faults = await game.evaluate(pictureFaults);
  }
  check(faults.length === 0, `${what}: the picture differs from the rows in ${faults.length} cells: ${faults.slice(0, 5).join('; ')}`);
}

await runTest('screen', async (open) => {
  const game = await open(site, { virtualTime: Date.UTC(2031, 5, 15, 12, 0, 0) });
  await game.load();
  await game.until(() => game.screenHas('TURFDASH'), 20000, 'no title');
  await game.until(() => game.evaluate(() => document.getElementById('screen').classList.contains('pictured')), 5000,
    'the picture never showed');
  const seen = () => game.evaluate(() => ({
    rows: getComputedStyle(document.querySelector('#screen .rows')).opacity,
    picture: getComputedStyle(document.querySelector('#screen canvas')).visibility,
  }));
  check(JSON.stringify(await seen()) === '{"rows":"0","picture":"visible"}', `at the title: ${JSON.stringify(await seen())}`);
  await checkPicture(game, 'the title');
  await game.until(() => game.screenHas('PRESS RETURN'), 30000, 'no rules');
  await checkPicture(game, 'the rules');

  // Selecting text shows the rows, and the picture again once nothing is selected.
  await game.evaluate(() => {
    const range = document.createRange();
    range.selectNodeContents(document.querySelectorAll('#screen .row')[1]);
    window.getSelection().removeAllRanges();
    window.getSelection().addRange(range);
  });
  await game.advance(50);
  check(JSON.stringify(await seen()) === '{"rows":"1","picture":"hidden"}', `while selecting: ${JSON.stringify(await seen())}`);
  await game.evaluate(() => window.getSelection().removeAllRanges());
  await game.advance(50);
  check(JSON.stringify(await seen()) === '{"rows":"0","picture":"visible"}', `after selecting: ${JSON.stringify(await seen())}`);

  await game.press('Enter');
  await game.until(async () => (await game.row(5)) === 'How Many Players (1-10):', 10000, 'no player-count question');
  await game.type('1');
  // Once the screen is still, its rows read what it shows.
  await game.advance(400);
  await checkRowsWritten(game, 'the player count typed, the screen still');
  check((await game.evaluate(() => TurfDashPage.rowText(4))).trimEnd() === 'How Many Players (1-10):1',
    `the player count typed: ${await game.evaluate(() => TurfDashPage.rowText(4))}`);
  await checkPicture(game, 'the player count typed');

  // All through a race, where most rows change a cell or two at every tick.
  const players = new Players(['Ann', 'Star', 'Comet']);
  for (let spent = 0; !TRACK_ROW.test(await game.row(1)); spent += 100) {
    check(spent < 600000, 'no race');
    if (await game.waitingForKey()) await players.answer(game);
    await game.advance(100);
  }
  for (const step of [200, 300, 300]) {
    await game.advance(step);
    await checkPicture(game, `${step} ms more into the race`);
  }

  // A selection begun with the mouse while the horses run: the rows read what the screen shows
  // from the press on, and go on doing so as the race runs under the selection.
  await game.advance(100);
  const third = await game.evaluate(() => {
    const box = document.querySelectorAll('#screen .row')[2].getBoundingClientRect();
    return { left: box.left + 2, right: box.right - 2, middle: box.top + box.height / 2, height: box.height };
  });
  await game.page.mouse.move(third.left, third.middle);
  await game.page.mouse.down();
  await checkRowsWritten(game, 'pressed on the screen mid-race');
  await game.page.mouse.move(third.right, third.middle + 2 * third.height, { steps: 4 });
  await game.advance(50);
  check(JSON.stringify(await seen()) === '{"rows":"1","picture":"hidden"}', `selecting mid-race: ${JSON.stringify(await seen())}`);
  for (const step of [100, 200]) {
    await game.advance(step);
    await checkRowsWritten(game, `${step} ms more into the race, selecting`);
  }
  await game.page.mouse.up();
  await game.evaluate(() => window.getSelection().removeAllRanges());
  await game.advance(50);
  check(JSON.stringify(await seen()) === '{"rows":"0","picture":"visible"}', `after selecting mid-race: ${JSON.stringify(await seen())}`);

  // A smaller window: the picture is painted again at its new size, to the device's pixels.
  await game.page.setViewport({ width: 900, height: 560, deviceScaleFactor: 1.5 });
  const size = () => game.evaluate(() => {
    const canvas = document.querySelector('#screen canvas');
    const box = canvas.getBoundingClientRect();
    return { width: canvas.width, height: canvas.height, cssWidth: box.width * devicePixelRatio, cssHeight: box.height * devicePixelRatio };
  });
  const fits = ({ width, height, cssWidth, cssHeight }) => Math.abs(width - cssWidth) <= 1 && Math.abs(height - cssHeight) <= 1;
  for (let spent = 0; !fits(await size()); spent += 50) {
    check(spent < 2000, `the picture is not at the screen's size in device pixels: ${JSON.stringify(await size())}`);
    await game.advance(50);
  }
  await checkPicture(game, 'after the window was resized');

  // Hidden behind another tab while the race runs on, then shown again: it catches up.
  const other = await game.openTab();
  await other.page.bringToFront();
  check(await game.evaluate(() => document.hidden), 'the page is not hidden behind another tab');
  const screenText = () => game.evaluate(() => {
    TurfDashPage.writeRows();
    return document.querySelector('#screen').textContent;
  });
  const hidden = await screenText();
  await game.advance(800);
  await game.page.bringToFront();
  await other.page.close();
  await game.until(() => game.evaluate(() => !document.hidden), 2000, 'the page was not shown again', 50);
  check((await screenText()) !== hidden, 'the race did not go on');
  await checkPicture(game, 'shown again');

  // A row screen readers are to pass over, and back.
  const hiddenFromReaders = () => game.evaluate(() => document.querySelectorAll('#screen .row')[2].getAttribute('aria-hidden'));
  await game.evaluate(() => TurfDashPage.setRowDecorative(2, true));
  check((await hiddenFromReaders()) === 'true', 'the row is not hidden from readers');
  await game.evaluate(() => TurfDashPage.setRowDecorative(2, false));
  check((await hiddenFromReaders()) === null, 'the row is still hidden from readers');

  // A browser that cannot hand a canvas to a worker: the page paints the picture itself.
  const own = await game.openTab();
  await own.page.evaluateOnNewDocument(() => { delete HTMLCanvasElement.prototype.transferControlToOffscreen; });
  await own.load();
  await own.page.bringToFront();
  await own.until(() => own.evaluate(() => document.getElementById('screen').classList.contains('pictured')), 5000,
    'the picture painted by the page itself never showed');
  await checkPicture(own, 'painted by the page itself');
});
