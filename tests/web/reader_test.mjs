// What a screen reader hears: each line the game writes comes once, whole, to a polite live
// region within a second or two; blank rows and the race's track are not read, nor the echo of
// the player's typing; the hidden input that takes the keys says the question and the answer
// typed so far. The screen's own rows stay as they are drawn.
import { check, runTest, siteFromArguments } from './lib.mjs';

const site = siteFromArguments();

await runTest('reader', async (open) => {
  const game = await open(site, { virtualTime: Date.UTC(2031, 5, 15, 12, 0, 0) });
  await game.load();
  const heard = () => game.evaluate(() => [...document.getElementById('spoken').children].map((line) => line.textContent));
  const region = await game.evaluate(() => {
    const spoken = document.getElementById('spoken');
    return { live: spoken.getAttribute('aria-live'), role: spoken.getAttribute('role'), inPage: document.body.contains(spoken) };
  });
  check(region.live === 'polite' && region.role === 'log' && region.inPage, `live region: ${JSON.stringify(region)}`);

  // The credits, each part within two seconds of being drawn, its words together.
  const credits = 'ZENTHROP SOFTWARE PRESENTS:';
  await game.until(async () => (await game.row(1)) === `   ${credits}`, 5000, 'no credits', 50);
  await game.advance(2000);
  check((await heard()).includes(credits), `the credits were not read: ${JSON.stringify(await heard())}`);
  await game.until(async () => (await game.row(1)).endsWith('(in association with KELVARIN Software)'), 5000, 'no second part', 50);
  await game.advance(2000);
  check((await heard()).includes('(in association with KELVARIN Software)'), `the credits' second part: ${JSON.stringify(await heard())}`);

  await game.until(() => game.screenHas('PRESS RETURN'), 30000, 'no rules');
  await game.advance(2000);
  const rules = await heard();
  for (const line of ['Your aim:', 'The rules', 'Each player (including computer players) has 2 horses.', 'PRESS RETURN']) {
    check(rules.filter((said) => said === line).length === 1, `"${line}" read ${rules.filter((said) => said === line).length} times`);
  }
  check(rules.every((line) => /[A-Za-z0-9]/.test(line)), `blank or glyph-only lines read: ${JSON.stringify(rules)}`);

  // The question, once, within two seconds; the input says it.
  await game.press('Enter');
  const question = 'How Many Players (1-10):';
  await game.until(async () => (await game.row(5)) === question, 5000, 'no player-count question', 50);
  await game.advance(1500);
  check((await heard()).filter((line) => line === question).length === 1, `the question: ${JSON.stringify(await heard())}`);
  const label = () => game.evaluate(() => document.getElementById('keyboard').getAttribute('aria-label'));
  check((await label()).endsWith(question), `the input's name: ${await label()}`);

  // A wrong answer is not read back, the question asked again is.
  await game.type('0');
  await game.advance(1500);
  check((await label()).endsWith(`${question}0`), `the input's name with the answer typed: ${await label()}`);
  await game.press('Enter');
  await game.until(async () => (await game.row(6)) === question, 5000, 'the question was not asked again', 50);
  await game.advance(1500);
  const asked = await heard();
  check(asked.filter((line) => line === question).length === 2, `asked again: ${JSON.stringify(asked)}`);
  check(!asked.some((line) => line.endsWith('0')), `the typing was read back: ${JSON.stringify(asked)}`);

  await game.type('1');
  await game.press('Enter');
  await game.until(async () => (await game.row(10)) === 'Enter your own name:', 5000, 'no name prompt', 50);
  await game.type('Ann');
  await game.advance(1500);
  check((await heard()).at(-1) === 'Enter your own name:', `after the name prompt: ${JSON.stringify((await heard()).slice(-3))}`);
  check((await label()).endsWith('Enter your own name:Ann'), `the input's name: ${await label()}`);

  // The screen itself is drawn as before: 25 rows of 80 cells.
  const rows = await game.rows();
  check(rows.length === 25 && rows.every((row) => row.length === 80), 'the screen rows changed');
});
