// A game started three seconds before midnight by the browser's local time (in Tokyo, nine
// hours ahead of the machine's clock): the clock going back to 0 in the middle of a pause of the
// title is reported once, in red, and the game goes on.
import { check, repeat, runTest, siteFromArguments } from './lib.mjs';

const site = siteFromArguments();
const message = 'Timing Error! Game continues.';

await runTest('midnight', async (open) => {
  const game = await open(site, { virtualTime: Date.UTC(2026, 11, 31, 14, 59, 57), timezone: 'Asia/Tokyo' });
  await game.load();
  const count = async () => (await game.rows()).filter((row) => row.includes(message)).length;
  await game.until(async () => (await count()) > 0, 10000, 'no timing error at midnight', 50);
  const rows = await game.rows();
  const r = rows.findIndex((row) => row.includes(message)) + 1;
  const column = rows[r - 1].indexOf(message) + 1;
  check((await game.colours(r, column, column + message.length - 1)) === repeat('4', message.length),
    `message not in red: ${await game.colours(r, column, column + message.length - 1)}`);

  // The title goes on under it, and the message is not repeated.
  await game.until(async () => (await count()) > 1 || game.screenHas('PRESS RETURN'), 20000, 'the title did not go on');
  check((await count()) === 0, 'the message came again or stayed on the rules screen');
  await game.press('Enter');
  await game.until(async () => (await game.row(5)) === 'How Many Players (1-10):', 10000, 'the game did not go on');
  check((await count()) === 0, 'the message came again');
});
