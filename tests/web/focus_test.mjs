// The page's controls by keyboard: F6, named beside the screen, takes the keys to the controls
// and gives them back (as does Esc there), Tab moves between the controls, round from the last to
// the first and never onto the page itself, and stays the game's while the game has the keys;
// after any control is used, by key or by mouse, the next key goes to the game, but About opened
// by keyboard keeps the keys to be read and scrolled until Esc (Enter after About by the mouse
// reaches the game); loading records over a game under way asks first; once the game is over,
// Return starts another.
import { check, runTest, siteFromArguments } from './lib.mjs';

const site = siteFromArguments();
const QUESTION = 'How Many Players (1-10):';

await runTest('focus', async (open) => {
  const game = await open(site, { virtualTime: Date.UTC(2031, 5, 15, 12, 0, 0) });
  await game.load();
  const focused = () => game.evaluate(() => {
    const element = document.activeElement;
    return element.id || element.tagName.toLowerCase();
  });
  // A key typed now reaches the game: it echoes at the question, and Backspace takes it away.
  const gameHasTheKeys = async (what) => {
    check((await focused()) === 'keyboard', `${what}: the keys are at ${await focused()}`);
    await game.type('7');
    await game.until(async () => (await game.row(5)) === `${QUESTION}7`, 2000, `${what}: a key did not reach the game`, 50);
    await game.press('Backspace');
    await game.until(async () => (await game.row(5)) === QUESTION, 2000, `${what}: Backspace did not reach the game`, 50);
  };

  const hint = await game.evaluate(() => document.getElementById('page-keys').textContent.replace(/\s+/g, ' '));
  check(hint.includes('F6') && hint.includes('Esc'), `the page does not name its keys: ${hint}`);
  await game.until(() => game.screenHas('PRESS RETURN'), 30000, 'no rules');
  await game.press('Enter');
  await game.until(async () => (await game.row(5)) === QUESTION, 5000, 'no player-count question');
  await gameHasTheKeys('at first');

  // Tab is the game's while it has the keys; F6 goes to the controls, Tab and Shift+Tab move
  // among them, and neither reaches the game.
  await game.press('Tab');
  check((await focused()) === 'keyboard', 'Tab left the game');
  await game.press('Backspace');
  await game.press('F6');
  check((await focused()) === 'sound', `F6 went to ${await focused()}`);
  await game.press('Tab');
  check((await focused()) === 'full-screen', `Tab went to ${await focused()}`);
  await game.page.keyboard.down('Shift');
  await game.press('Tab');
  await game.page.keyboard.up('Shift');
  check((await focused()) === 'sound', `Shift+Tab went to ${await focused()}`);
  await game.press('F6');
  check((await game.row(5)) === QUESTION, `keys reached the game from the controls: ${await game.row(5)}`);
  await gameHasTheKeys('after F6 twice');
  await game.press('F6');
  await game.press('Escape');
  await gameHasTheKeys('after Esc in the controls');

  // Round the controls both ways: the keys stay among them.
  const inControls = () => game.evaluate(() => document.getElementById('controls').contains(document.activeElement));
  await game.press('F6');
  await game.page.keyboard.down('Shift');
  await game.press('Tab');
  await game.page.keyboard.up('Shift');
  check(await inControls(), `Shift+Tab from the first control went to ${await focused()}`);
  for (let tabs = 0; tabs < 16; ++tabs) {
    await game.press('Tab');
    check(await inControls(), `Tab went to ${await focused()} after ${tabs} presses`);
  }
  await game.press('F6');
  await gameHasTheKeys('after going round the controls');

  // Each control used by keyboard hands the keys back.
  const tabTo = async (id) => {
    await game.press('F6');
    for (let tabs = 0; tabs < 12 && (await focused()) !== id; ++tabs) await game.press('Tab');
    check((await focused()) === id, `${id} cannot be reached by Tab`);
  };
  for (const id of ['sound', 'full-screen', 'download-hall', 'download-roll']) {
    await tabTo(id);
    await game.press('Enter');
    await game.advance(100);
    await gameHasTheKeys(`after ${id}`);
  }
  check((await game.evaluate(() => document.getElementById('sound').textContent)) === 'Sound: off', 'Enter did not work the sound switch');
  const fullScreen = await game.evaluate(() => ({
    element: document.fullscreenElement && document.fullscreenElement.tagName,
    label: document.getElementById('full-screen').textContent,
  }));
  check(fullScreen.element === 'HTML' && fullScreen.label === 'Leave full screen', `full screen: ${JSON.stringify(fullScreen)}`);
  await tabTo('full-screen');
  await game.press('Enter');
  await game.advance(100);
  check(await game.evaluate(() => document.fullscreenElement === null), 'full screen did not end');
  await gameHasTheKeys('after leaving full screen');

  // Loading records over the game under way asks first; no is no.
  const asked = [];
  game.page.on('dialog', async (dialog) => {
    asked.push(dialog.message());
    await dialog.dismiss();
  });
  await tabTo('load-button');
  await game.press('Enter');
  await game.advance(100);
  check(asked.length === 1 && asked[0].includes('the game under way will be lost'), `asked: ${JSON.stringify(asked)}`);
  await gameHasTheKeys('after refusing to load');

  // About, opened by keyboard: its text is reached by Tab (scrolled by keyboard: panel_test.mjs),
  // and Esc gives the keys back to the game.
  await tabTo('about');
  await game.press('Enter');
  check(await game.evaluate(() => document.querySelector('#controls details').open), 'About did not open by keyboard');
  check((await focused()) === 'about', `after About by keyboard the keys are at ${await focused()}`);
  await game.press('Tab');
  check((await focused()) === 'about-text', `Tab after About went to ${await focused()}`);
  check((await game.row(5)) === QUESTION, `keys reached the game from About: ${await game.row(5)}`);
  await game.press('Escape');
  await gameHasTheKeys('after Esc in About');

  // About by the mouse: Enter then reaches the game.
  const click = async (selector) => {
    const box = await game.evaluate((selector) => {
      const r = document.querySelector(selector).getBoundingClientRect();
      return { x: r.x + r.width / 2, y: r.y + r.height / 2 };
    }, selector);
    // A click reaches the page at its next frame, which needs the page's time to move on.
    await game.settle(game.page.mouse.click(box.x, box.y), `a click on ${selector}`);
  };
  const aboutOpen = () => game.evaluate(() => document.querySelector('#controls details').open);
  await click('#about');
  check(!(await aboutOpen()), 'About did not close');
  check((await focused()) === 'keyboard', `after closing About the keys are at ${await focused()}`);
  await click('#about');
  check(await aboutOpen(), 'About did not open by the mouse');
  check((await focused()) === 'keyboard', `after About by the mouse the keys are at ${await focused()}`);
  await game.type('3');
  await game.press('Enter');
  await game.until(async () => (await game.row(9)) === 'Enter your own name:', 5000, 'Enter after About did not reach the game');

  // Once the game is over, Return starts the next.
  await game.evaluate(() => TurfDashPage.gameOver());
  check((await game.cursor()) === null, 'the cursor shows after the end');
  const navigated = game.page.waitForNavigation({ waitUntil: 'domcontentloaded' });
  await game.press('Enter');
  await game.settle(navigated, 'the new game');
});
