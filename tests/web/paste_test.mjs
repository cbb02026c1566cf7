// The game's type-ahead buffer holds 15 keys, as a PC keyboard's does: a key held down for 300
// repeats while the game shows its credits leaves 15 of them waiting. A line being read takes
// every key as it comes: a long name pasted with its Enter at the name prompt is taken whole and
// the game goes on to the next question; a megabyte pasted at a prompt fills the line to its 255
// characters and the game answers at once.
import { check, runTest, siteFromArguments } from './lib.mjs';

const site = siteFromArguments();

const LONG_NAME = 'Alexander Wimbleford-Smythe';

async function paste(game, text) {
  await game.evaluate((text) => {
    const clipboard = new DataTransfer();
    clipboard.setData('text/plain', text);
    window.dispatchEvent(new ClipboardEvent('paste', { clipboardData: clipboard, cancelable: true }));
  }, text);
}

async function rowStarting(game, start) {
  return ((await game.rows()).find((row) => row.startsWith(start)) ?? '').trimEnd();
}

await runTest('paste', async (open) => {
  const game = await open(site, { virtualTime: Date.UTC(2031, 5, 15, 12, 0, 0) });
  await game.load();

  // 300 repeats of a held key, all typed at the credits, where no line is read.
  await game.evaluate(() => {
    for (let n = 0; n < 300; ++n) window.dispatchEvent(new KeyboardEvent('keydown', { key: 'a', cancelable: true }));
  });
  await game.until(() => game.screenHas('PRESS RETURN'), 30000, 'the game never showed its rules');
  await game.advance(500);
  const rows = (await game.rows()).map((row) => row.trimEnd());
  const repeats = rows[rows.lastIndexOf('PRESS RETURN') + 1];
  check(/^\? a{15}$/.test(repeats), `not 15 of the 300 repeats: '${repeats}'`);
  await game.press('Enter');
  await game.until(() => game.screenHas('How Many Players'), 10000, 'the game never asked for the players');
  await game.type('1');
  await game.press('Enter');
  await game.until(() => game.screenHas('Enter your own name:'), 10000, 'the game never asked for a name');

  // A name far longer than the buffer, pasted with its Enter: the game asks the next question.
  await paste(game, LONG_NAME + '\r');
  await game.until(() => game.screenHas("Enter your first horse's name:"), 1000,
    `the pasted name did not answer the question: '${await rowStarting(game, 'Enter your own name:')}'`);
  const named = await rowStarting(game, 'Enter your own name:');
  check(named === 'Enter your own name:' + LONG_NAME, `the name was not taken whole: '${named}'`);

  // A megabyte pasted at the next prompt: taken in one pass, and the game answers within a second.
  const started = Date.now();
  await paste(game, 'x'.repeat(1 << 20));
  await game.advance(200);
  await game.press('Enter');
  await game.until(() => game.screenHas("Enter your second horse's name:"), 1000, 'the game did not answer after the paste');
  const took = Date.now() - started;
  check(took < 5000, `the paste took ${took} ms`);
  const rowsNow = (await game.rows()).map((row) => row.trimEnd());
  const at = rowsNow.findIndex((row) => row.startsWith("Enter your first horse's name:"));
  // The prompt's 30 characters and 255 of the paste fill three rows and 45 columns of a fourth.
  const answer = rowsNow.slice(at, at + 4).join('');
  check(answer === "Enter your first horse's name:" + 'x'.repeat(255),
    `the horse's name is not the line's 255 pasted characters: '${answer}'`);
});
