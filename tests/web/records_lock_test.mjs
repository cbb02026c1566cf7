// Nothing reaches the browser's storage but under the records' lock, and never from a tab's
// memory older than the storage. A tab whose records' lock another page keeps past 10 s says
// that it waits, tells the game's save points and records as not saved, and leaves the storage as
// it was (another tab's records stored meanwhile included); once the lock is free the game is
// carried on to its results and they go in once. A tab opened before another tab's game that
// loads record files adds them to the storage as it stands: the other tab's hall of fame and
// saved game stay.
import { mkdtempSync, writeFileSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { check, runTest, siteFromArguments } from './lib.mjs';
import { Players, playOn, playToFinalStandings, playToTheEnd } from './players.mjs';
import { FILE_MODE, hallOf, hallPrizes, putEntries, rollOf, sitePage, storedEntries, timesNamed } from './stored.mjs';

const site = siteFromArguments();
const RECORDS = '/records';
const SAVED = `${RECORDS}/HOOFBEAT.SAV`;
const ascii = (bytes) => (bytes === null ? null : String.fromCharCode(...bytes));
const message = (game) => game.evaluate(() => document.getElementById('message').textContent);
const BUSY = 'another game kept the records busy for too long';

await runTest('records lock held', async (open) => {
  const game = await open(site, { virtualTime: Date.UTC(2031, 5, 15, 16, 0, 0) });
  await game.load();
  const players = new Players(['Ann', 'Star', 'Comet']);
  await playToFinalStandings(game, players);
  const line = (await game.rows()).find((row) => / Ann /.test(row));

  // Another page stores records after this tab started, then keeps the records' lock.
  const other = await sitePage(game);
  const roll = rollOf(3);
  await putEntries(other, [
    { key: `${RECORDS}/HOOFBEAT.ROL`, time: Date.now(), mode: FILE_MODE, text: roll },
    { key: `${RECORDS}/HOOFBEAT.txt`, time: Date.now(), mode: FILE_MODE, text: hallOf() },
  ]);
  await other.evaluate(() => new Promise((resolve) => {
    navigator.locks.request('turfdash-records', () => {
      resolve();
      return new Promise(() => {});
    });
  }));
  const before = await storedEntries(other);
  check(before[SAVED] !== undefined, 'the game has no saved game stored, so the test shows nothing');

  await game.press('Space');
  await game.until(async () => (await message(game)) === 'Another tab is saving the records: this one waits for it, 10 s at most.',
    5000, 'the page does not say that it waits for the records');
  const screens = await playToTheEnd(game, players);
  // Said on a screen, however the screen's width wrapped it.
  const told = (text) => screens.some((rows) => rows.filter((row) => row !== '').join(' ').includes(text));
  check(told(`Game not saved in HOOFBEAT.SAV: ${BUSY}`), `the results' save point was not told as not saved:\n${screens.map((rows) => rows.join('\n')).join('\n----\n')}`);
  check(told(`Hall of fame not saved in HOOFBEAT.txt: ${BUSY}.`) && told(`Roll of honour not saved in HOOFBEAT.ROL: ${BUSY}.`),
    `the records were not told as not saved:\n${screens.map((rows) => rows.join("\n")).join("\n----\n")}`);
  check((await message(game)).startsWith(`The records were not saved: ${BUSY}. The records stored in this browser are as they were. ` +
    'This game is saved in this browser: the next start offers to carry it on and save its results.'),
  `the page says: ${await message(game)}`);
  check(JSON.stringify(await storedEntries(other)) === JSON.stringify(before), 'the storage changed without the lock');

  // Once the lock is free, the next start carries the game on from its last save point.
  await other.close();
  await game.reload();
  await game.until(async () => (await game.row(1)).startsWith('OSK: Welcome back! Your game stopped after'), 20000,
    'the game was not offered again');
  const carriedOn = new Players([]);
  await playOn(game, carriedOn, async () => carriedOn.finished, 3 * 3600 * 1000, 'the carried-on game never ended');
  await game.reload();
  const hall = ascii(await game.fileBytes(`${RECORDS}/HOOFBEAT.txt`));
  const storedRoll = ascii(await game.fileBytes(`${RECORDS}/HOOFBEAT.ROL`));
  check(storedRoll.includes(roll.slice(' 3 \r\n'.length)), `the other page's champions were lost:\n${storedRoll}`);
  check(timesNamed(storedRoll, 'Ann') === (line.startsWith(' 1 . ') ? 1 : 0), `Ann in the roll:\n${storedRoll}\n${line}`);
  const money = Number(line.replace(/.*£ */, '').replace(/,/g, ''));
  check(timesNamed(hall, 'Ann') === (money > Math.min(...hallPrizes(hall)) ? 1 : 0), `Ann in the hall:\n${hall}\n${line}`);
  check(await game.fileBytes(SAVED) === null, 'the saved game outlived its game');
});

await runTest('load in an earlier tab', async (open) => {
  const folder = mkdtempSync(path.join(tmpdir(), 'turfdash-load-'));
  try {
    const first = await open(site, { virtualTime: Date.UTC(2031, 5, 15, 16, 0, 0) });
    await first.load();
    await first.advance(1000);
    const second = await first.openTab();
    await second.load();

    // The second tab loads a hall of fame, then plays to its first save point.
    const load = async (game, name, bytes) => {
      writeFileSync(path.join(folder, name), bytes, 'latin1');
      await (await game.page.$('#load')).uploadFile(path.join(folder, name));
      await game.until(async () => (await message(game)).startsWith('Loaded'), 10000, `${name} was never loaded`);
      await game.until(async () => (await game.text()).trim() !== '', 10000, 'no new game after loading');
    };
    await load(second, 'hall.txt', hallOf((k) => `THEIRS ${k}`));
    const players = new Players(['Bob', 'Dash', 'Flash']);
    await playOn(second, players, async () => (await second.fileBytes(SAVED)) !== null && (await second.waitingForKey()),
      3600 * 1000, 'the second tab never saved its game');
    const hall = ascii(await second.fileBytes(`${RECORDS}/HOOFBEAT.txt`));
    const saved = ascii(await second.fileBytes(SAVED));

    // The first tab, opened before all that, loads a roll of honour.
    const roll = rollOf(21);
    await load(first, 'roll.ROL', roll);
    const stored = await storedEntries(await sitePage(first));
    check(stored[`${RECORDS}/HOOFBEAT.ROL`]?.text === roll, 'the loaded roll was not stored');
    check(stored[`${RECORDS}/HOOFBEAT.txt`]?.text === hall, `the other tab's hall of fame was lost: ${JSON.stringify(stored)}`);
    check(stored[SAVED]?.text === saved, 'the other tab\'s saved game was changed');
  } finally {
    rmSync(folder, { recursive: true, force: true });
  }
});
