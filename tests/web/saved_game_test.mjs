// A game in the browser survives a reload and a browser closed and started again: each time the
// page offers the game where it stopped, carries it on with Return, and the game plays to its end
// with both record files saved and no saved game left. A second tab opened meanwhile plays
// without touching the first one's saved game.
import { check, runTest, siteFromArguments } from './lib.mjs';
import { Players, playOn } from './players.mjs';

const site = siteFromArguments();
const SAVED = '/records/HOOFBEAT.SAV';
const text = (bytes) => (bytes === null ? null : String.fromCharCode(...bytes));

async function savedGame(game) {
  return text(await game.fileBytes(SAVED));
}

// Plays until the saved game stands at the start of `race` of `year`.
async function playUntilSaved(game, players, year, race) {
  const point = `TURFDASH SAVED GAME 2\npoint meeting ${year} ${race}\n`;
  await playOn(game, { answer: (page) => players.answer(page) },
    async () => (await savedGame(game))?.startsWith(point) ?? false,
    3600 * 1000, `the game was never saved at race ${race} of year ${year}`);
  // The game goes on only once its save point is in the browser's storage.
  await game.until(() => game.waitingForKey(), 20000, 'the game stopped at its save point');
}

// The page starts afresh: it must ask about the saved game first, naming where it stopped.
async function carryOn(game, where, saved) {
  await game.until(async () => (await game.row(1)).startsWith('OSK: Welcome back!'), 20000,
    'the saved game was not offered');
  check(await game.row(1) === `OSK: Welcome back! Your game stopped at ${where}.`, `offer: ${await game.row(1)}`);
  check((await game.colours(1, 1, 4)) === 'aaaa', 'the offer is not in OSK\'s colour');
  check(await savedGame(game) === saved, 'the saved game did not survive as it was saved');
  await game.until(() => game.waitingForKey(), 5000, 'the offer waits for no answer');
  await game.press('Enter');
}

await runTest('saved game', async (open) => {
  const game = await open(site, { virtualTime: Date.UTC(2031, 2, 3, 10, 0, 0) });
  await game.load();
  const players = new Players(['Ann', 'Star', 'Comet'], { rest: (n) => n % 4 === 0 });
  await playUntilSaved(game, players, 1, 3);

  // A second tab meanwhile: told it is not saved, and the first tab's saved game stays as it is.
  const saved = await savedGame(game);
  const other = await game.openTab();
  await other.load();
  // Told on a screen of its own, before the credits.
  const note = 'Another game is being played here: this one is not saved.';
  await other.until(async () => (await other.rows()).some((row) => row.trim() !== ''), 10000, 'the second tab shows nothing');
  await other.until(() => other.waitingForKey(), 10000, 'the second tab does not wait at its note');
  const noteScreen = (await other.rows()).map((row) => row.trimEnd());
  check(noteScreen.includes(note) && !noteScreen.some((row) => row.includes('ZENTHROP SOFTWARE PRESENTS')),
    `second tab:\n${noteScreen.join('\n')}`);
  // Said beside the screen too, for the whole game: past the note, the credits and the rules.
  const besideTheScreen = () => other.evaluate(() => document.getElementById('storage').textContent);
  check((await besideTheScreen()).includes(note), `the second tab's panel: ${await besideTheScreen()}`);
  await other.press('Enter');
  await other.until(() => other.screenHas('PRESS RETURN'), 30000, 'the second tab never showed its rules');
  await other.press('Enter');
  await other.until(() => other.screenHas('How Many Players'), 10000, 'the second tab never asked for the players');
  check((await besideTheScreen()).includes(note), `the second tab's panel, in its game: ${await besideTheScreen()}`);
  await other.page.close();
  check(await savedGame(game) === saved, 'the second tab touched the saved game');

  // A reload in the middle of the season.
  await game.reload();
  await carryOn(game, 'the Zenthrop World Trophy of year 1', saved);
  await game.until(async () => game.screenHas('Zenthrop World Trophy'), 20000, 'the trophy meeting did not start again');

  // The browser closed and started again, on the same profile and site.
  await playUntilSaved(game, players, 2, 2);
  const savedLater = await savedGame(game);
  await game.restart({ virtualTime: Date.UTC(2031, 2, 3, 12, 0, 0) });
  await game.load();
  await carryOn(game, 'the 2.30 Newmarket of year 2', savedLater);

  await playOn(game, players, async () => players.finished, 3 * 3600 * 1000, 'the carried-on game never ended');
  const hall = text(await game.fileBytes('/records/HOOFBEAT.txt'));
  check(hall !== null && hall.includes('Ann'), 'the hall of fame was not saved with the player');
  check((await game.fileBytes('/records/HOOFBEAT.ROL')) !== null, 'the roll of honour was not saved');
  check(await savedGame(game) === null, 'the saved game outlived its game: ' + (await savedGame(game))?.slice(0, 60));
  // Nor is it left in the browser's storage.
  await game.reload();
  check(await savedGame(game) === null, 'the saved game came back after the game ended');
  check(!(await game.row(1)).startsWith('OSK: Welcome back!'), 'a finished game was offered');
});

// Only the tab that plays holds the saved game: a tab at the credits, or at its game-over screen
// once its game has ended, keeps nothing from a tab that starts a game beside it.
const IDLE_TABS = [
  { what: 'at the credits', idle: async () => {} },
  {
    what: 'at its game-over screen',
    idle: async (game) => {
      const players = new Players(['Ann', 'Star', 'Comet']);
      await playOn(game, players, async () => players.finished, 3 * 3600 * 1000, 'the first game never ended');
      await game.until(() => game.screenHas('The game is over.'), 5000, 'the first tab never showed its game-over screen');
    },
  },
];

for (const { what, idle } of IDLE_TABS) await runTest(`saved game beside a tab ${what}`, async (open) => {
  const first = await open(site, { virtualTime: Date.UTC(2031, 2, 3, 10, 0, 0) });
  await first.load();
  await idle(first);
  await first.advance(1000);
  const second = await first.openTab();
  await second.load();
  const players = new Players(['Bob', 'Dash', 'Flash']);
  const notes = [];
  await playOn(second, {
    answer: async (page) => {
      const rows = (await page.rows()).map((row) => row.trimEnd());
      if (rows.some((row) => / not saved/.test(row))) notes.push(rows.join('\n'));
      return players.answer(page);
    },
  }, async () => (await savedGame(second)) !== null && (await second.waitingForKey()), 3600 * 1000,
  'the second tab never saved its game');
  check(notes.length === 0, `the second tab was told it is not saved:\n${notes.join('\n----\n')}`);
});
