// On a phone: the screen fits the width of a portrait window, the keys a phone keyboard lacks
// (Esc, Space, Enter) stand below it, a tap on the screen brings up the keyboard (the hidden
// input taking the keys), and what the keyboard and the buttons type reaches the game.
import { check, runTest, siteFromArguments } from './lib.mjs';

const site = siteFromArguments();

await runTest('touch', async (open) => {
  const game = await open(site, {
    virtualTime: Date.UTC(2031, 5, 15, 12, 0, 0),
    viewport: { width: 390, height: 844, isMobile: true, hasTouch: true, deviceScaleFactor: 2 },
  });
  await game.load();
  const layout = await game.evaluate(() => {
    const screen = document.getElementById('screen').getBoundingClientRect();
    const keys = document.getElementById('touch-keys');
    return { width: screen.width, right: screen.right, windowWidth: innerWidth,
      keysShown: getComputedStyle(keys).display !== 'none', keysTop: keys.getBoundingClientRect().top, screenBottom: screen.bottom };
  });
  check(layout.right <= layout.windowWidth && layout.width > layout.windowWidth * 0.9,
    `the screen does not fill the width: ${JSON.stringify(layout)}`);
  check(layout.keysShown && layout.keysTop >= layout.screenBottom, `no touch keys below the screen: ${JSON.stringify(layout)}`);

  const tap = async (selector) => {
    const box = await game.evaluate((selector) => {
      const r = document.querySelector(selector).getBoundingClientRect();
      return { x: r.x + r.width / 2, y: r.y + r.height / 2 };
    }, selector);
    // A touch reaches the page at its next frame, which needs the page's time to move on.
    await game.settle(game.page.touchscreen.tap(box.x, box.y), `a tap on ${selector}`);
  };
  await game.evaluate(() => document.activeElement.blur());
  await tap('#screen');
  check(await game.evaluate(() => document.activeElement.id === 'keyboard'), 'a tap on the screen did not bring up the keyboard');

  // Enter typed ahead during the credits ends the rules, as a key press would.
  await tap('#touch-keys [data-key="Enter"]');
  check(await game.evaluate(() => document.activeElement.id === 'keyboard'), 'a touch key took the keyboard away');
  await game.until(async () => (await game.row(5)) === 'How Many Players (1-10):', 30000, 'no player count question');
  await game.cdp.send('Input.insertText', { text: '1' });
  await tap('#touch-keys [data-key="Enter"]');
  await game.until(async () => (await game.row(9)) === 'Enter your own name:', 5000, 'no name prompt');
  await game.cdp.send('Input.insertText', { text: 'Wrong' });
  await tap('#touch-keys [data-key="Escape"]');
  await game.cdp.send('Input.insertText', { text: 'Ann' });
  await tap('#touch-keys [data-key=" "]');
  await game.cdp.send('Input.insertText', { text: 'Lee' });
  await tap('#touch-keys [data-key="Enter"]');
  await game.until(async () => (await game.row(10)) === "Enter your first horse's name:", 5000, 'no horse prompt');
  check((await game.row(9)) === 'Enter your own name:Ann Lee', `name typed on the phone: ${await game.row(9)}`);
});
