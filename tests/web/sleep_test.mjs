// A page that waits for the player draws nothing and keeps no sound running: no animation runs,
// the cursor blinks once a second at most and rests after a few seconds without a key, the audio
// is suspended while no note is due and runs for a note, and a hidden page neither draws nor
// sounds until it is shown again. (What that saves is measured in bench/web_bench.mjs.)
// On the page's real clock: the audio's clock is real time whatever the page's.
import { check, runTest, siteFromArguments } from './lib.mjs';

const site = siteFromArguments();
const pause = (milliseconds) => new Promise((resolve) => setTimeout(resolve, milliseconds));

// How many frames the page's renderer began on its main thread in `milliseconds`, as traced.
async function framesDrawnIn(game, milliseconds) {
  await game.page.tracing.start({ categories: ['disabled-by-default-devtools.timeline.frame'] });
  await pause(milliseconds);
  const trace = JSON.parse(Buffer.from(await game.page.tracing.stop()).toString('utf8'));
  return trace.traceEvents.filter((event) => event.name === 'BeginMainThreadFrame').length;
}

await runTest('sleep', async (open) => {
  const game = await open(site);
  await game.load();
  const cursor = () => game.evaluate(() => TurfDashCursor.status());

  // While the title runs, a hidden page draws nothing; shown again, it catches up.
  await game.until(() => game.screenHas('TURFDASH'), 20000, 'no title', 50);
  const other = await game.openTab();
  await other.page.bringToFront();
  check(await game.evaluate(() => document.hidden), 'the page is not hidden behind another tab');
  const hiddenRows = await game.rows();
  await pause(1500);
  check((await game.rows()).join('\n') === hiddenRows.join('\n'), 'a hidden page drew the screen');
  await game.evaluate(() => TurfDashPage.playNote(440, 0.5, 0.4));
  check((await game.evaluate(() => TurfDashPage.status().audio)) === null, 'a hidden page made a sound');
  await game.page.bringToFront();
  await other.page.close();
  await game.until(async () => (await game.rows()).join('\n') !== hiddenRows.join('\n'), 2000, 'the shown page did not catch up', 50);

  await game.until(() => game.screenHas('PRESS RETURN'), 30000, 'no rules');
  check((await game.evaluate(() => document.getAnimations().length)) === 0, 'an animation runs at the prompt');
  // Just after the cursor came to the prompt it blinks, once a second at most.
  const first = await cursor();
  check(first.blinking, `the cursor does not blink at the prompt: ${JSON.stringify(first)}`);
  await pause(3000);
  const blinks = (await cursor()).blinks - first.blinks;
  check(blinks >= 2 && blinks <= 3, `${blinks} blinks in 3 s`);
  // Then it rests, shown.
  await game.until(async () => !(await cursor()).blinking, 4000, 'the cursor never rests', 250);
  const rested = await cursor();
  check(rested.shown, 'the cursor rests hidden');
  await pause(1500);
  check((await cursor()).blinks === rested.blinks, 'the resting cursor blinked');
  // Nor does the browser draw: not even the caret of the input that takes the keys.
  check(await game.evaluate(() => document.activeElement.id === 'keyboard'), 'the keys input is not focused at the prompt');
  const frames = await framesDrawnIn(game, 2000);
  check(frames === 0, `${frames} frames drawn in 2 s at a prompt with the cursor resting`);

  // A key wakes it; the first key also starts the audio, which sleeps while no note is due.
  await game.press('Enter');
  check((await cursor()).blinking, 'a key did not wake the cursor');
  await game.until(async () => (await game.row(5)) === 'How Many Players (1-10):', 10000, 'no player-count question');
  const audio = () => game.evaluate(() => TurfDashPage.status().audio);
  await game.until(async () => (await audio()) === 'suspended', 3000, 'the audio runs with no note due', 100);
  await game.evaluate(() => TurfDashPage.playNote(528, 0.5, 0.4375));
  await game.until(async () => (await audio()) === 'running', 1000, 'the audio did not wake for a note', 20);
  await game.until(async () => (await audio()) === 'suspended', 3000, 'the audio ran on after its note', 100);
  // A note played while the audio sleeps is started when it has woken, not dropped.
  const started = await game.evaluate(async () => {
    const made = [];
    const create = AudioContext.prototype.createOscillator;
    AudioContext.prototype.createOscillator = function () {
      const tone = create.call(this);
      const start = tone.start.bind(tone);
      tone.start = (when) => { made.push(when); start(when); };
      return tone;
    };
    TurfDashPage.playNote(660, 0.25, 0.2);
    return made.length;
  });
  check(started === 1, `${started} tones started for a note played while the audio slept`);
});
