// The page at every size: zoomed in, the screen's text grows in device pixels and the controls
// give way to it (under the screen), nothing out of reach; zoomed out it never grows. On a phone,
// the rows being typed stay readable while the phone's keyboard takes most of the window, and the
// end's words and New game are in view in landscape. The page does not move as the game fills in
// its files' names, and says its keys as the player has them (F6 on a keyboard, taps on a phone).
//
// Browser zoom is emulated as the browser does it: the window's device pixels stay, a CSS pixel
// takes `zoom` of them (the device scale factor), so the CSS viewport shrinks by the zoom.
import { check, runTest, siteFromArguments } from './lib.mjs';

const site = siteFromArguments();
const WINDOW = { width: 1280, height: 800 };
const ZOOMS = [0.5, 1, 1.25, 1.5, 2, 3, 4];
// Where the text must grow: WCAG's 200% and the browser's largest zoom.
const MUST_GROW = [[1, 2], [2, 4]];
const phone = (width, height) => ({ width, height, isMobile: true, hasTouch: true, deviceScaleFactor: 3 });
const NAME_PROMPT = 'Enter your own name:';
const LAST_NAME_PROMPT = "Enter your second horse's name:";
// The phone's keyboard up, as Chrome on a phone leaves the window: the same width, less height.
// The first player's name is asked high on the screen; the fourth's second horse's low down, after
// eleven names.
const KEYBOARD_CASES = [
  { what: 'landscape', window: [844, 390], keyboardUp: [844, 170], players: 1, namesBefore: 0, prompt: NAME_PROMPT },
  { what: 'portrait', window: [390, 844], keyboardUp: [390, 450], players: 1, namesBefore: 0, prompt: NAME_PROMPT },
  { what: 'landscape, the fourth player', window: [844, 390], keyboardUp: [844, 170], players: 4, namesBefore: 11,
    prompt: LAST_NAME_PROMPT },
];
const LEAST_ROW_PX = 9;

const zoomed = (zoom) => ({
  width: Math.round(WINDOW.width / zoom), height: Math.round(WINDOW.height / zoom), deviceScaleFactor: zoom,
});

// What the page shows, in CSS pixels of the whole document (scrolled or not).
function measure() {
  const inDocument = (element) => {
    const r = element.getBoundingClientRect();
    return { left: r.left + scrollX, top: r.top + scrollY, right: r.right + scrollX, bottom: r.bottom + scrollY };
  };
  const screen = document.getElementById('screen');
  const scroller = document.scrollingElement;
  const shown = (id) => getComputedStyle(document.getElementById(id)).display !== 'none';
  return {
    font: parseFloat(getComputedStyle(screen).fontSize),
    screen: inDocument(screen), controls: inDocument(document.getElementById('controls')),
    lastControl: inDocument([...document.querySelectorAll('#controls summary')].pop()),
    scrollWidth: scroller.scrollWidth, scrollHeight: scroller.scrollHeight,
    windowWidth: innerWidth, windowHeight: innerHeight,
    canScroll: getComputedStyle(document.body).overflow !== 'hidden' && getComputedStyle(document.documentElement).overflow !== 'hidden',
    zoomHint: shown('zoom-hint'),
    keysSaid: document.getElementById('page-keys').innerText,
  };
}

await runTest('layout: zoom', async (open) => {
  const game = await open(site, { virtualTime: Date.UTC(2031, 5, 15, 12, 0, 0), viewport: zoomed(1) });
  await game.load();
  const devicePx = new Map();
  for (const zoom of ZOOMS) {
    await game.page.setViewport(zoomed(zoom));
    await game.advance(100);
    const shown = await game.evaluate(measure);
    const seen = `at ${zoom * 100}%: ${JSON.stringify(shown)}`;
    devicePx.set(zoom, shown.font * zoom);
    console.log(`zoom ${zoom * 100}%: screen font ${shown.font.toFixed(2)} CSS px, ${(shown.font * zoom).toFixed(1)} device px`);
    // All of it within the document, where the window can scroll to it.
    for (const part of ['screen', 'controls', 'lastControl']) {
      const box = shown[part];
      check(box.left >= 0 && box.top >= 0 && box.right <= shown.scrollWidth + 0.5 && box.bottom <= shown.scrollHeight + 0.5,
        `the ${part} is cut off ${seen}`);
    }
    const larger = shown.screen.right > shown.windowWidth + 0.5 || shown.screen.bottom > shown.windowHeight + 0.5;
    check(!larger || shown.canScroll, `the screen is larger than a window that cannot scroll ${seen}`);
    check(larger === shown.zoomHint, `the page ${shown.zoomHint ? 'says' : 'does not say'} how to see the whole screen ${seen}`);
    // The controls beside the screen or under it, never over it; under it where the window is narrow.
    const beside = shown.controls.left >= shown.screen.right - 0.5;
    const under = shown.controls.top >= shown.screen.bottom - 0.5;
    check(beside || under, `the controls cover the screen ${seen}`);
    if (zoom >= 1.25) check(under, `the controls take the width of a zoomed window ${seen}`);
    check(shown.keysSaid.includes('F6') && !shown.keysSaid.includes('Tap'), `the keys said on a computer: ${shown.keysSaid}`);
  }
  for (let n = 1; n < ZOOMS.length; ++n) {
    const [before, after] = [devicePx.get(ZOOMS[n - 1]), devicePx.get(ZOOMS[n])];
    check(after >= before - 0.05, `zooming from ${ZOOMS[n - 1] * 100}% to ${ZOOMS[n] * 100}% shrank the text: ${before} to ${after} device px`);
  }
  for (const [from, to] of MUST_GROW) {
    check(devicePx.get(to) > devicePx.get(from) * 1.1,
      `zooming from ${from * 100}% to ${to * 100}% did not enlarge the text: ${devicePx.get(from)} to ${devicePx.get(to)} device px`);
  }
});

// On a computer, and on a phone held upright whose game script comes late (as on a slow line): the
// page is first drawn before its script has built the screen's rows and filled in the panel.
const FILLING_IN_CASES = [
  { what: 'a computer', viewport: WINDOW, scriptLateMs: 0 },
  { what: 'a phone held upright, its script late', viewport: phone(412, 823), scriptLateMs: 500 },
];

for (const { what, viewport, scriptLateMs } of FILLING_IN_CASES) await runTest(`layout: nothing moves as the page fills in, ${what}`, async (open) => {
  const game = await open(site, { viewport });
  if (scriptLateMs > 0) {
    await game.page.setRequestInterception(true);
    game.page.on('request', (request) => {
      if (new URL(request.url()).pathname === '/turfdash.js') setTimeout(() => request.continue(), scriptLateMs);
      else request.continue();
    });
  }
  await game.page.evaluateOnNewDocument(() => {
    // Of the page's own parts: the screen's rows are the game's to change.
    window.shifts = [];
    new PerformanceObserver((list) => {
      for (const entry of list.getEntries()) {
        const moved = entry.sources.filter((source) => !source.node || !document.getElementById('screen').contains(source.node));
        if (moved.length > 0) window.shifts.push(entry.value);
      }
    }).observe({ type: 'layout-shift', buffered: true });
  });
  await game.load();
  await game.advance(1500);
  const seen = await game.evaluate(() => ({
    shifts: window.shifts, hall: document.querySelector('#download-hall .file-name').textContent,
  }));
  console.log(`layout shifts: ${JSON.stringify(seen.shifts)}`);
  check(seen.hall !== '', 'the game never named its files');
  check(seen.shifts.every((value) => value === 0), `the page moved: ${seen.shifts}`);
});

for (const { what, window, keyboardUp, players, namesBefore, prompt } of KEYBOARD_CASES) await runTest(`layout: phone keyboard, ${what}`, async (open) => {
  const game = await open(site, { virtualTime: Date.UTC(2031, 5, 15, 12, 0, 0), viewport: phone(...window) });
  await game.load();
  const keysSaid = await game.evaluate(() => document.getElementById('page-keys').innerText);
  check(keysSaid.includes('Tap') && !keysSaid.includes('F6'), `the keys said on a phone: ${keysSaid}`);
  await game.until(() => game.screenHas('PRESS RETURN'), 30000, 'no rules');
  await game.press('Enter');
  await game.until(async () => (await game.row(5)) === 'How Many Players (1-10):', 5000, 'no player count question');
  await game.cdp.send('Input.insertText', { text: String(players) });
  await game.press('Enter');
  // The row with the cursor, where the name is being typed.
  const typedRow = () => game.evaluate(() => {
    TurfDashPage.writeRows();
    const row = document.querySelectorAll('#screen .row')[Math.floor(TurfDashPage.cursorAt() / 80)];
    const box = row.getBoundingClientRect();
    const view = visualViewport;
    return { top: box.top - view.offsetTop, bottom: box.bottom - view.offsetTop, height: box.height, text: row.textContent.trimEnd(),
      viewHeight: view.height };
  });
  // A name prompt with nothing typed at it yet.
  const asked = async () => (await game.waitingForKey()) && /^Enter your .*name:$/.test((await typedRow()).text);
  await game.until(asked, 5000, 'no name prompt');
  for (let name = 1; name <= namesBefore; ++name) {
    await game.cdp.send('Input.insertText', { text: `Name ${name}` });
    await game.press('Enter');
    await game.until(asked, 5000, `no name prompt after ${name} names`);
  }
  check((await typedRow()).text === prompt, `not at "${prompt}": ${JSON.stringify(await typedRow())}`);
  const before = await typedRow();

  // The page hears of the new size at its next frame, which under load may come after the page's
  // clock has moved on a while.
  const typingShown = () => game.evaluate(() => document.body.classList.contains('typing'));
  await game.page.setViewport(phone(...keyboardUp));
  await game.until(typingShown, 5000, 'the page never took the keyboard as up', 50);
  await game.cdp.send('Input.insertText', { text: 'abc' });
  await game.advance(200);
  const typing = await typedRow();
  console.log(`${what}, keyboard up (${keyboardUp.join('x')}): the typed row is ${typing.height.toFixed(2)} CSS px ` +
    `(${before.height.toFixed(2)} with the keyboard down)`);
  const seen = JSON.stringify({ before, typing });
  check(typing.text === `${prompt}abc`, `the name did not reach the game: ${seen}`);
  check(typing.height >= LEAST_ROW_PX, `the typed row is under ${LEAST_ROW_PX} px: ${seen}`);
  check(typing.top >= 0 && typing.bottom <= typing.viewHeight + 0.5, `the typed row is out of view: ${seen}`);

  // The keyboard down again: the screen as it was.
  await game.page.setViewport(phone(...window));
  await game.until(async () => !(await typingShown()), 5000, 'the page never took the keyboard as down', 50);
  const after = await typedRow();
  check(Math.abs(after.height - before.height) < 0.01, `the screen did not come back to its size: ${JSON.stringify(after)}`);
});

await runTest('layout: a phone in landscape at the end', async (open) => {
  const game = await open(site, { virtualTime: Date.UTC(2031, 5, 15, 12, 0, 0), viewport: phone(844, 390) });
  await game.load();
  await game.evaluate(() => TurfDashPage.gameOver());
  await game.advance(200);
  const seen = await game.evaluate(() => {
    const inView = (id) => {
      const r = document.getElementById(id).getBoundingClientRect();
      return r.width > 0 && r.top >= 0 && r.left >= 0 && r.bottom <= innerHeight && r.right <= innerWidth;
    };
    return { message: document.getElementById('message').textContent, messageInView: inView('message'), newGameInView: inView('new-game') };
  });
  check(seen.messageInView && seen.newGameInView, `the end is out of view: ${JSON.stringify(seen)}`);
  check(seen.message === 'The game is over. Press Return, or New game, to play again.', `the end's words: ${seen.message}`);
});

// The text in About scrolled by keyboard, in the page's own time: the browser scrolls smoothly.
await runTest('layout: About by keyboard', async (open) => {
  const game = await open(site, { viewport: { width: 1280, height: 420 } });
  await game.load();
  await game.press('F6');
  for (let tabs = 0; tabs < 12 && !(await game.evaluate(() => document.activeElement.id === 'about')); ++tabs) {
    await game.press('Tab');
  }
  await game.press('Enter');
  await game.press('Tab');
  check(await game.evaluate(() => document.activeElement.id === 'about-text'), 'the text of About cannot be reached by Tab');
  const panelScroll = () => game.evaluate(() => document.getElementById('controls').scrollTop);
  await game.evaluate(() => { document.getElementById('controls').scrollTop = 0; });
  for (let presses = 0; presses < 8; ++presses) await game.press('ArrowDown');
  await game.until(async () => (await panelScroll()) > 0, 3000, 'the arrow keys did not scroll About', 100);
  const down = await panelScroll();
  for (let presses = 0; presses < 8; ++presses) await game.press('ArrowUp');
  await game.until(async () => (await panelScroll()) < down, 3000, 'the arrow keys did not scroll About back', 100);
});
