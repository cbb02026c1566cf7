// The game in the browser, measured in Debian's headless chromium on the page's real clock:
//   node bench/web_bench.mjs [build/web/site] [loads] [rounds]
// (after `scripts/web.sh build` and `npm ci` in tests/web). It prints:
// - the size of the site as served: each file raw and as its brotli copy, and the sum;
// - page load to the first drawn screen: from the start of navigation to the first cells the
//   game draws, over a number of fresh loads (the browser's cache emptied before each);
// - CPU, in rounds (3 unless told), each measure in a fresh tab: stand-in pages that show what
//   this browser costs for any page whatever draws it (a blank page; one text node changed at
//   every clock tick, the least a page drawn at the race's rate costs; a focused text input,
//   whose caret blinks), then the game at the player-count prompt once its cursor rests (10 s)
//   and the first year's races, each from its start to its finish. Each as the whole browser
//   (every process of chromium's tree from /proc, those that ended meanwhile counted through
//   their parents) and as the page's main thread (its task time from the Performance domain); at
//   the end each figure round by round, and the races over the text node (measured before the
//   game and again after it, the races against the mean of the two) and the prompt over the
//   blank page, round by round;
// - race steps per second over the races: each step of a race ends at the next clock tick, so
//   the page's wakes from the game's tick waits between the first and the last step are its steps.
import { execFileSync } from 'node:child_process';
import { existsSync, readdirSync, readFileSync } from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { GamePage } from '../tests/web/lib.mjs';
import { Players } from '../tests/web/players.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
const site = path.resolve(process.argv[2] ?? path.join(here, '../build/web/site'));
const loads = Number(process.argv[3] ?? 10);
const roundCount = Number(process.argv[4] ?? 3);
const TICKS_PER_SECOND = 18.2065;

function siteSize() {
  let raw = 0;
  let served = 0;
  for (const file of ['index.html', 'turfdash.js', 'turfdash.wasm', 'unifont-cp437.woff2', 'sw.js', 'manifest.webmanifest', 'icon.svg']) {
    const bytes = readFileSync(path.join(site, file)).length;
    // A file already compressed, such as the font, is sent as it is.
    const packed = existsSync(path.join(site, `${file}.br`)) ? readFileSync(path.join(site, `${file}.br`)).length : bytes;
    raw += bytes;
    served += packed;
    console.log(`  ${file.padEnd(20)} ${String(bytes).padStart(8)} B, brotli ${String(packed).padStart(7)} B`);
  }
  console.log(`site: ${raw} B, brotli ${served} B (${(served / 1024).toFixed(1)} KB)`);
}

async function taskSeconds(game) {
  const { metrics } = await game.cdp.send('Performance.getMetrics');
  return metrics.find((metric) => metric.name === 'TaskDuration').value;
}

const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];

async function firstDraws(game) {
  const times = [];
  for (let n = 0; n < loads; ++n) {
    await game.cdp.send('Network.clearBrowserCache');
    await game.page.goto(game.server.url, { waitUntil: 'load' });
    let drawn = null;
    while (drawn === null) {
      drawn = await game.evaluate(() => TurfDashPage.status().firstDrawAt);
      if (drawn === null) await new Promise((resolve) => setTimeout(resolve, 20));
    }
    times.push(drawn);
  }
  console.log(`load to first drawn screen over ${loads} loads: median ${median(times).toFixed(1)} ms, ` +
    `best ${Math.min(...times).toFixed(1)} ms, worst ${Math.max(...times).toFixed(1)} ms`);
}

async function waitFor(game, condition) {
  while (!(await condition())) await new Promise((resolve) => setTimeout(resolve, 50));
}

// --- CPU of the whole browser: every process of chromium's tree, those that ended included ---
const CLOCK_TICKS = Number(execFileSync('getconf', ['CLK_TCK'], { encoding: 'utf8' }).trim());

function processStats() {
  const stats = new Map();
  for (const entry of readdirSync('/proc')) {
    if (!/^\d+$/.test(entry)) continue;
    let text;
    try {
      text = readFileSync(`/proc/${entry}/stat`, 'utf8');
    } catch {
      continue;  // it ended meanwhile
    }
    // The name in brackets may hold blanks: the fields are counted after its closing bracket.
    const fields = text.slice(text.lastIndexOf(')') + 2).split(' ');
    const [utime, stime, cutime, cstime] = [11, 12, 13, 14].map((n) => Number(fields[n]));
    stats.set(Number(entry), { parent: Number(fields[1]), own: utime + stime, children: cutime + cstime });
  }
  return stats;
}

// CPU seconds of the browser's processes so far: each living one's own time and the time of its
// children that have ended (the kernel adds those to the parent that waited for them).
function browserSeconds(rootPid) {
  const stats = processStats();
  const inTree = new Set([rootPid]);
  for (let grew = true; grew;) {
    grew = false;
    for (const [pid, stat] of stats) {
      if (!inTree.has(pid) && inTree.has(stat.parent)) {
        inTree.add(pid);
        grew = true;
      }
    }
  }
  let ticks = 0;
  for (const pid of inTree) {
    const stat = stats.get(pid);
    if (stat) ticks += stat.own + stat.children;
  }
  return ticks / CLOCK_TICKS;
}

// Measures the browser and the page's main thread while `during` runs (or for `milliseconds`).
async function measure(game, what, { milliseconds = 10000, during = null } = {}) {
  const rootPid = game.browser.process().pid;
  const browserBefore = browserSeconds(rootPid);
  const mainBefore = await taskSeconds(game);
  const started = performance.now();
  if (during) await during();
  else await new Promise((resolve) => setTimeout(resolve, milliseconds));
  const seconds = (performance.now() - started) / 1000;
  const browser = browserSeconds(rootPid) - browserBefore;
  const main = (await taskSeconds(game)) - mainBefore;
  const figure = { browser: 100 * browser / seconds, main: 100 * main / seconds };
  console.log(`${what.padEnd(48)} whole browser ${figure.browser.toFixed(2).padStart(6)} % of a core, ` +
    `main thread ${figure.main.toFixed(2).padStart(5)} % (${seconds.toFixed(1)} s)`);
  return figure;
}

// Each measure in a tab of its own, opened once the last has closed and its process has ended,
// so that no figure holds another page's leftovers.
async function freshTab(game) {
  await game.page.close();
  await new Promise((resolve) => setTimeout(resolve, 5000));
  await game.newPage();
  await game.cdp.send('Performance.enable');
}

// Stand-in pages: what this browser costs for any page like the game's, whatever draws it.
const STAND_INS = {
  'blank page': '<body style="background:#000"></body>',
  // Drawing at the race's rate: one text node changed at every tick, in the screen's font size.
  'a text node changed at every tick': `<body style="background:#000;color:#aaa;font:25px monospace">
    <div id="line">0</div><script>let n = 0;
    setInterval(() => { line.firstChild.nodeValue = String(++n % 10); }, 1000 / ${TICKS_PER_SECOND});
    </script></body>`,
  // What a focused text input costs while its caret blinks, as the game's keys input once did.
  'a focused text input': '<body style="background:#000"><input id="field" autofocus></body>',
};

async function standIn(game, what) {
  await freshTab(game);
  await game.page.setContent(STAND_INS[what]);
  await game.page.bringToFront();
  await new Promise((resolve) => setTimeout(resolve, 1000));
  return measure(game, what);
}

// The game in a fresh tab: its player-count prompt once the cursor rests, then the first year's
// races. Reports where the keys are while it waits, as a focused input is what keeps it busy.
async function theGame(game) {
  await freshTab(game);
  // Each round's game starts afresh, not at the last round's saved game.
  await game.cdp.send('Storage.clearDataForOrigin', { origin: game.server.url.replace(/\/$/, ''), storageTypes: 'all' });
  await game.page.goto(game.server.url, { waitUntil: 'load' });
  await game.page.bringToFront();
  await game.evaluate(() => navigator.serviceWorker.ready);
  await waitFor(game, () => game.screenHas('PRESS RETURN'));
  await game.press('Enter');
  await waitFor(game, async () => (await game.row(5)) === 'How Many Players (1-10):');
  await waitFor(game, async () => !(await game.evaluate(() => TurfDashCursor.status().blinking)));
  const focus = await game.evaluate(() => `${document.hasFocus() ? 'focused' : 'unfocused'} page, keys at #${document.activeElement.id}`);
  const prompt = await measure(game, `player-count prompt, cursor resting (${focus})`);
  return { prompt, race: await races(game) };
}

// Plays on in real time through the first year's races and measures each from the moment its
// track shows to the moment it waits, at its finish, for a key: the page tells the bench of that
// wait itself, so that nothing looks at the page while a race runs. The figures are over the
// races' time alone, summed.
const RACES = 5;
const TRACK_ROW = /^ +(╓ *)?(╓|Φ)$/;

async function races(game) {
  let raceEnded = () => {};
  await game.page.exposeFunction('benchKeyWait', () => raceEnded());
  await game.evaluate(() => {
    window.tickWakes = [];
    const sleep = TurfDashPage.sleep;
    TurfDashPage.sleep = (milliseconds, untilKey) => {
      if (untilKey) window.benchKeyWait();
      return sleep(milliseconds, untilKey).then(() => { if (!untilKey) window.tickWakes.push(performance.now()); });
    };
  });
  await game.type('1');
  await game.press('Enter');
  const players = new Players(['Ann', 'Star', 'Comet']);
  const onTrack = async () => TRACK_ROW.test(await game.row(1));
  const rootPid = game.browser.process().pid;
  const total = { browser: 0, main: 0, seconds: 0, steps: 0, stepSeconds: 0 };
  for (let race = 1; race <= RACES; ++race) {
    while (!(await onTrack())) {
      if (await game.waitingForKey()) await players.answer(game);
      await new Promise((resolve) => setTimeout(resolve, 20));
    }
    const ended = new Promise((resolve) => { raceEnded = resolve; });
    const startedAt = await game.evaluate(() => performance.now());
    const browserBefore = browserSeconds(rootPid);
    const mainBefore = await taskSeconds(game);
    const started = performance.now();
    await ended;
    total.browser += browserSeconds(rootPid) - browserBefore;
    total.seconds += (performance.now() - started) / 1000;
    total.main += (await taskSeconds(game)) - mainBefore;
    const wakes = await game.evaluate((from) => window.tickWakes.filter((at) => at >= from), startedAt);
    total.steps += wakes.length - 1;
    total.stepSeconds += (wakes.at(-1) - wakes[0]) / 1000;
    // On past the finish, to the next race's track.
    while (await onTrack()) {
      if (await game.waitingForKey()) await players.answer(game);
      await new Promise((resolve) => setTimeout(resolve, 20));
    }
  }
  const figure = { browser: 100 * total.browser / total.seconds, main: 100 * total.main / total.seconds };
  console.log(`${`the first year's ${RACES} races`.padEnd(48)} whole browser ${figure.browser.toFixed(2).padStart(6)} % of a core, ` +
    `main thread ${figure.main.toFixed(2).padStart(5)} % (${total.seconds.toFixed(1)} s)`);
  const rate = total.steps / total.stepSeconds;
  console.log(`race steps: ${total.steps} in ${total.stepSeconds.toFixed(3)} s, ` +
    `${rate.toFixed(3)} a second (${(100 * (rate / TICKS_PER_SECOND - 1)).toFixed(2)} % from ${TICKS_PER_SECOND})`);
  return figure;
}

const ORDER = ['blank page', 'a text node changed at every tick', 'a focused text input'];
const TEXT_NODE = 'a text node changed at every tick';
// The browser's cost drifts by a few points over minutes here: the text node is measured again
// right after the races, and the races compared with the mean of the two, taken around them.
const TEXT_NODE_AFTER = 'a text node, again after the races';
const TEXT_NODE_AROUND = 'the text node, before and after';

async function rounds(game, count) {
  const figures = new Map();
  const add = (what, figure) => figures.set(what, [...(figures.get(what) ?? []), figure]);
  for (let round = 1; round <= count; ++round) {
    console.log(`round ${round} of ${count}:`);
    for (const what of ORDER) add(what, await standIn(game, what));
    const { prompt, race } = await theGame(game);
    add('the game at a prompt, cursor resting', prompt);
    add('the races', race);
    const after = await standIn(game, TEXT_NODE);
    add(TEXT_NODE_AFTER, after);
    const before = figures.get(TEXT_NODE).at(-1);
    add(TEXT_NODE_AROUND, { browser: (before.browser + after.browser) / 2, main: (before.main + after.main) / 2 });
  }
  console.log(`whole browser, % of a core, each round (main thread in brackets):`);
  for (const [what, list] of figures) {
    const each = list.map((figure) => `${figure.browser.toFixed(2)} (${figure.main.toFixed(2)})`).join(', ');
    console.log(`  ${what.padEnd(40)} ${each}; median ${median(list.map((figure) => figure.browser)).toFixed(2)}`);
  }
  const over = (what, base) => figures.get(what).map((figure, n) => (figure.browser - figures.get(base)[n].browser).toFixed(2));
  console.log(`  the races over the text node around them, each round: ${over('the races', TEXT_NODE_AROUND).join(', ')} points`);
  console.log(`  the races over the text node before them, each round: ${over('the races', TEXT_NODE).join(', ')} points`);
  console.log(`  prompt over the blank page, each round: ${over('the game at a prompt, cursor resting', 'blank page').join(', ')} points`);
  console.log(`  focused input over the blank page, each round: ${over('a focused text input', 'blank page').join(', ')} points`);
}

siteSize();
const game = await GamePage.open(site);
try {
  await game.cdp.send('Performance.enable');
  await firstDraws(game);
  await rounds(game, roundCount);
  if (game.errors.length) console.log(`the page reported:\n${game.errors.join('\n')}`);
} finally {
  await game.close();
}
