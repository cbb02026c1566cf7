// The game's type-ahead buffer holds 15 keys, as a PC keyboard's does: a megabyte pasted at a
// name prompt types 15 characters and the game answers at once; a key held down for 300 repeats
// leaves 15 of them waiting.
import { check, runTest, siteFromArguments } from './lib.mjs';

const site = siteFromArguments();

await runTest('paste', async (open) => {
  const game = await open(site, { virtualTime: Date.UTC(2031, 5, 15, 12, 0, 0) });
  await game.load();
  await game.until(() => game.screenHas('PRESS RETURN'), 30000, 'the game never showed its rules');
  await game.press('Enter');
  await game.until(() => game.screenHas('How Many Players'), 10000, 'the game never asked for the players');

  // 300 repeats of a held key, all typed before the game takes one.
  await game.evaluate(() => {
    for (let n = 0; n < 300; ++n) window.dispatchEvent(new KeyboardEvent('keydown', { key: 'a', cancelable: true }));
  });
  await game.advance(500);
  const repeats = (await game.rows()).find((row) => row.startsWith('How Many Players')).trimEnd();
  check(/:a{15}$/.test(repeats), `not 15 of the 300 repeats: '${repeats}'`);
  await game.press('Escape');  // clears the answer
  await game.type('1');
  await game.press('Enter');
  await game.until(() => game.screenHas('Enter your own name:'), 10000, 'the game never asked for a name');

  // A megabyte pasted at the name prompt: taken in one pass, and the game answers within a second.
  const started = Date.now();
  await game.evaluate(() => {
    const clipboard = new DataTransfer();
    clipboard.setData('text/plain', 'x'.repeat(1 << 20));
    window.dispatchEvent(new ClipboardEvent('paste', { clipboardData: clipboard, cancelable: true }));
  });
  await game.advance(200);
  await game.press('Enter');
  await game.until(() => game.screenHas("Enter your first horse's name:"), 1000, 'the game did not answer after the paste');
  const took = Date.now() - started;
  check(took < 5000, `the paste took ${took} ms`);
  const named = (await game.rows()).find((row) => row.startsWith('Enter your own name:')).trimEnd();
  check(/[^x]x{15}$/.test(named), `the name is not 15 pasted characters: '${named}'`);
});
