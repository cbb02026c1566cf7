// The game in the browser, measured in Debian's headless chromium on the page's real clock:
//   node bench/web_bench.mjs [build/web/site] [loads]
// (after `scripts/web.sh build` and `npm ci` in tests/web). It prints:
// - the size of the site as served: each file, raw and gzipped (level 9), and the sum;
// - page load to the first drawn screen: from the start of navigation to the first cells the
//   game draws, over a number of fresh loads (the browser's cache emptied before each);
// - the renderer's CPU (the main thread's task time from the Performance domain) while the game
//   waits at the player-count prompt for 5 s, and over 1.5 s of the first race;
// - race steps per second over that race: each step of a race ends at the next clock tick, so the
//   page's wakes from the game's tick waits between the first and the last step are its steps.
import { readFileSync } from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { gzipSync } from 'node:zlib';
import { GamePage } from '../tests/web/lib.mjs';
import { Players } from '../tests/web/players.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
const site = path.resolve(process.argv[2] ?? path.join(here, '../build/web/site'));
const loads = Number(process.argv[3] ?? 10);
const TICKS_PER_SECOND = 18.2065;

function siteSize() {
  let raw = 0;
  let gzipped = 0;
  for (const file of ['index.html', 'turfdash.js', 'turfdash.wasm', 'unifont-cp437.woff2']) {
    const bytes = readFileSync(path.join(site, file));
    const packed = gzipSync(bytes, { level: 9 }).length;
    raw += bytes.length;
    gzipped += packed;
    console.log(`  ${file.padEnd(20)} ${String(bytes.length).padStart(8)} B, gzip ${String(packed).padStart(7)} B`);
  }
  console.log(`site: ${raw} B, gzip ${gzipped} B (${(gzipped / 1024).toFixed(1)} KB)`);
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

async function cpuAtPrompt(game) {
  await game.page.goto(game.server.url, { waitUntil: 'load' });
  await game.press('Enter');
  await waitFor(game, async () => (await game.row(5)) === 'How Many Players (1-10):');
  await new Promise((resolve) => setTimeout(resolve, 1000));
  const before = await taskSeconds(game);
  const started = performance.now();
  await new Promise((resolve) => setTimeout(resolve, 5000));
  const share = (await taskSeconds(game)) - before;
  const seconds = (performance.now() - started) / 1000;
  console.log(`CPU at the player-count prompt: ${(100 * share / seconds).toFixed(2)} % of a core ` +
    `(${(share * 1000).toFixed(1)} ms of tasks in ${seconds.toFixed(1)} s)`);
}

// Plays on in real time to the first race and measures it.
async function race(game) {
  await game.evaluate(() => {
    window.tickWakes = [];
    const sleep = TurfDashPage.sleep;
    TurfDashPage.sleep = (milliseconds, untilKey) =>
      sleep(milliseconds, untilKey).then(() => { if (!untilKey) window.tickWakes.push(performance.now()); });
  });
  await game.type('1');
  await game.press('Enter');
  const players = new Players(['Ann', 'Star', 'Comet']);
  const onTrack = async () => /^ +(╓ *)?(╓|Φ)$/.test(await game.row(1));
  while (!(await onTrack())) {
    if (await game.waitingForKey()) await players.answer(game);
    await new Promise((resolve) => setTimeout(resolve, 20));
  }
  // The page is left alone for the measured stretch: reading it would cost it time too.
  const startedAt = await game.evaluate(() => performance.now());
  const before = await taskSeconds(game);
  await new Promise((resolve) => setTimeout(resolve, 1500));
  const share = (await taskSeconds(game)) - before;
  const measuredTo = await game.evaluate(() => performance.now());
  const running = !(await game.screenHas('PRESS SPACE'));
  const seconds = (measuredTo - startedAt) / 1000;
  console.log(`CPU while the first race runs: ${(100 * share / seconds).toFixed(2)} % of a core ` +
    `(${(share * 1000).toFixed(1)} ms of tasks in ${seconds.toFixed(2)} s${running ? '' : ', the race ended meanwhile'})`);
  await waitFor(game, () => game.screenHas('PRESS SPACE'));
  const wakes = await game.evaluate((from) => window.tickWakes.filter((at) => at >= from), startedAt);
  const steps = wakes.length - 1;
  const rate = steps / ((wakes.at(-1) - wakes[0]) / 1000);
  console.log(`race steps: ${steps + 1} in ${((wakes.at(-1) - wakes[0]) / 1000).toFixed(3)} s, ` +
    `${rate.toFixed(3)} a second (${(100 * (rate / TICKS_PER_SECOND - 1)).toFixed(2)} % from ${TICKS_PER_SECOND})`);
}

siteSize();
const game = await GamePage.open(site);
try {
  await game.cdp.send('Performance.enable');
  await firstDraws(game);
  await cpuAtPrompt(game);
  await race(game);
  if (game.errors.length) console.log(`the page reported:\n${game.errors.join('\n')}`);
} finally {
  await game.close();
}
