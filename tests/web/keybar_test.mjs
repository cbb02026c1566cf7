// On a phone: in landscape the screen's text is at least 12 px high with the key bar in view
// under it and nothing scrolls; in portrait a line suggests turning the phone and the key bar
// stays in view; each key is named; and the key bar alone plays the start of a game through a
// whole round of the stable boy's questions (the phone's keyboard only for the names).
import { check, runTest, siteFromArguments } from './lib.mjs';

const site = siteFromArguments();
const phone = (width, height) => ({ width, height, isMobile: true, hasTouch: true, deviceScaleFactor: 2 });
// Only keys the game answers to: N is its only letter ("No: Type N"), any other answer is yes.
const KEY_NAMES = ['Return', 'Space', 'N', ...'1234567890', 'Backspace', 'Esc'];
const UNUSED_KEYS = ['Y'];

async function layout(game) {
  return game.evaluate(() => {
    const box = (id) => document.getElementById(id).getBoundingClientRect();
    const keys = document.getElementById('touch-keys');
    const scroller = document.scrollingElement;
    return {
      windowWidth: innerWidth, windowHeight: innerHeight,
      scrollWidth: scroller.scrollWidth, scrollHeight: scroller.scrollHeight,
      fontSize: parseFloat(getComputedStyle(document.getElementById('screen')).fontSize),
      rowHeight: document.querySelector('#screen .row').getBoundingClientRect().height,
      screen: box('screen').toJSON(), keys: box('touch-keys').toJSON(), keysShown: getComputedStyle(keys).display !== 'none',
      hintShown: getComputedStyle(document.getElementById('turn-hint')).display !== 'none',
      names: [...keys.querySelectorAll('button')].map((button) => button.getAttribute('aria-label') ?? button.textContent.trim()),
    };
  });
}

for (const [width, height] of [[844, 390], [740, 360], [667, 375]]) {
  await runTest(`key bar, landscape ${width}x${height}`, async (open) => {
    const game = await open(site, { virtualTime: Date.UTC(2031, 5, 15, 12, 0, 0), viewport: phone(width, height) });
    await game.load();
    const shown = await layout(game);
    const seen = JSON.stringify(shown);
    check(shown.fontSize >= 12 && shown.rowHeight >= 12, `text under 12 px: ${seen}`);
    check(shown.scrollWidth <= shown.windowWidth && shown.scrollHeight <= shown.windowHeight, `the page scrolls: ${seen}`);
    check(shown.keysShown && shown.keys.top >= shown.screen.bottom && shown.keys.bottom <= shown.windowHeight &&
      shown.keys.right <= shown.windowWidth, `the key bar is not in view under the screen: ${seen}`);
    check(shown.screen.right <= shown.windowWidth && shown.screen.left >= 0, `the screen does not fit: ${seen}`);
    check(!shown.hintShown, 'the line about turning the phone shows in landscape');
    for (const name of KEY_NAMES) check(shown.names.includes(name), `no key named ${name}: ${shown.names}`);
    for (const name of UNUSED_KEYS) check(!shown.names.includes(name), `a key the game has no use for: ${name}`);
  });
}

await runTest('key bar, portrait', async (open) => {
  const game = await open(site, { virtualTime: Date.UTC(2031, 5, 15, 12, 0, 0), viewport: phone(390, 844) });
  await game.load();
  const shown = await layout(game);
  check(shown.hintShown, 'no line suggests turning the phone');
  check(shown.keysShown && shown.keys.bottom <= shown.windowHeight && shown.keys.top >= shown.screen.bottom,
    `the key bar is not in view: ${JSON.stringify(shown)}`);
});

await runTest('key bar plays', async (open) => {
  const game = await open(site, { virtualTime: Date.UTC(2031, 5, 15, 12, 0, 0), viewport: phone(844, 390) });
  await game.load();
  const tap = async (key) => {
    const box = await game.evaluate((key) => {
      const button = document.querySelector(`#touch-keys [data-key="${key}"]`);
      const r = button.getBoundingClientRect();
      return { x: r.x + r.width / 2, y: r.y + r.height / 2 };
    }, key);
    // A touch reaches the page at its next frame, which needs the page's time to move on.
    await game.settle(game.page.touchscreen.tap(box.x, box.y), `a tap on ${key}`);
  };
  const waitForPrompt = async (prompt, what) => game.until(async () => {
    const cursor = await game.cursor();
    return cursor !== null && (await game.waitingForKey()) && (await game.row(cursor.row)).startsWith(prompt);
  }, 60000, what);

  await game.until(async () => (await game.row(1)).startsWith('   ZENTHROP'), 5000, 'no credits');
  await tap('Enter');
  await waitForPrompt('How Many Players', 'no player count question');
  await tap('3');
  await tap('Backspace');
  await tap('1');
  await tap('Enter');
  await waitForPrompt('Enter your own name:', 'no name prompt');
  check((await game.row(5)) === 'How Many Players (1-10):1', `the player count: ${await game.row(5)}`);
  for (const [prompt, name] of [['Enter your own name:', 'Ann'], ["Enter your first horse's name:", 'Star'],
    ["Enter your second horse's name:", 'Comet']]) {
    await waitForPrompt(prompt, `no prompt ${prompt}`);
    await game.cdp.send('Input.insertText', { text: name });
    await tap('Enter');
  }

  // The stable boy asks about both horses: Star rests (N), Comet runs (Return alone).
  const answers = [['Star', ['N']], ['Comet', []]];
  for (const [horse, keys] of answers) {
    await game.until(() => game.screenHas(`STABLE BOY: ${horse} is at`), 60000, `no stable boy for ${horse}`);
    await waitForPrompt('Yes: Just press [ENTER]', `no question for ${horse}`);
    for (const key of keys) await tap(key);
    await tap('Enter');
  }
  // The commentary ends at "PRESS SPACE"; the race card then lists Comet and not Star.
  const card = /^OSK: The  \d+  runners/;
  await game.until(async () => card.test(await game.row(1)) || (await game.screenHas('PRESS SPACE') && await game.waitingForKey()),
    60000, 'the round never ended');
  if (!card.test(await game.row(1))) await tap(' ');
  await game.until(async () => card.test(await game.row(1)), 60000, 'no race card');
  const rows = (await game.rows()).map((row) => row.trimEnd());
  check(rows.some((row) => /^ *\d+ \.Comet /.test(row)), `Comet is not on the card:\n${rows.join('\n')}`);
  check(!rows.some((row) => /\.Star /.test(row)), 'Star runs though the stable boy was told no');
});
