// The browser's storage failing under the game: full (the origin's quota cut to nothing) or
// cleared while the game runs, the end-of-game save says the records could not be kept, in plain
// words, the page offers the files from memory for download and the game ends normally; and with
// the site's storage blocked from the start the page starts and plays, saying once that it keeps
// nothing. Storage that holds entries the page cannot read (a bad time, no mode, a folder, a key
// in a sub-folder) has them set aside, kept whole, and the rest read; a database of a later
// version is read where it keeps the files alike and told plainly where it does not; a slow
// storage is waited for, said to be slow, with the records' lock held until the store lands.
import { mkdtempSync, mkdirSync, writeFileSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { check, runTest, siteFromArguments } from './lib.mjs';
import { Players, playToFinalStandings, playToTheEnd } from './players.mjs';
import { FILE_MODE, FOLDER_MODE, hallOf, putEntries, rollOf, sitePage, storedEntries } from './stored.mjs';

const site = siteFromArguments();
const ascii = (bytes) => String.fromCharCode(...bytes);
const message = (game) => game.evaluate(() => document.getElementById('message').textContent);
// What the page says of the browser's storage: once, under the record files' buttons.
const storageNote = (game) => game.evaluate(() => document.getElementById('storage').textContent);

// The quota is cut as the game starts: once a page has stored something (the game saves itself
// at every meeting), the browser holds it to the quota it had then, and a cut only bites at the
// next start.
const failures = [
  { what: 'full', breakStorage: (game, origin) => game.cdp.send('Storage.overrideQuotaForOrigin', { origin, quotaSize: 1 }),
    reason: "the browser's storage is full", atStart: true },
  { what: 'cleared', breakStorage: (game, origin) => game.cdp.send('Storage.clearDataForOrigin', { origin, storageTypes: 'all' }),
    reason: "the browser's storage was cleared" },
];

for (const failure of failures) {
  await runTest(`storage ${failure.what}`, async (open) => {
    const game = await open(site, { virtualTime: Date.UTC(2031, 5, 15, 16, 0, 0) });
    await game.load();
    const players = new Players(['Ann', 'Star', 'Comet']);
    const origin = new URL(game.server.url).origin;
    if (failure.atStart) await failure.breakStorage(game, origin);
    await playToFinalStandings(game, players);
    if (!failure.atStart) await failure.breakStorage(game, origin);
    const screens = await playToTheEnd(game, players);

    const said = screens.find((rows) => rows.includes(`Hall of fame not saved in HOOFBEAT.txt: ${failure.reason}.`));
    check(said, `no message for the hall of fame: ${screens.map((rows) => rows.join('\n')).join('\n----\n')}`);
    check(said.includes(`Roll of honour not saved in HOOFBEAT.ROL: ${failure.reason}.`), 'no message for the roll of honour');
    check(said.filter((row) => row === "This game's results were not kept in it.").length === 2, 'not said that the results were lost');
    check((await message(game)).startsWith('The records could not be kept in this browser: download'),
      `the page offers no download: ${await message(game)}`);

    // The files in memory hold this game's results and download as they stand.
    await game.evaluate(() => {
      window.downloaded = {};
      HTMLAnchorElement.prototype.click = function () {
        window.downloaded[this.download] = fetch(this.href).then((response) => response.arrayBuffer())
          .then((buffer) => Array.from(new Uint8Array(buffer)));
      };
    });
    await game.evaluate(() => document.querySelector('#download-hall').click());
    const hall = ascii(await game.settle(game.evaluate(() => window.downloaded['HOOFBEAT.txt']), 'downloading the hall'));
    check(hall.split('\r\n').length === 61, `the hall of fame downloaded is not 60 lines: ${JSON.stringify(hall)}`);
    const money = Number(screens.find((rows) => rows.some((row) => row.startsWith('TAVIN CRANDEL: Here')))
      .find((row) => / Ann /.test(row)).replace(/.*£ */, '').replace(/,/g, ''));
    check(money <= 1 || /^Ann(\r| \(winner\))/m.test(hall), `the downloaded hall of fame lacks the game's result: ${hall}`);
  });
}

await runTest('storage blocked', async (open) => {
  // A profile whose settings block every site's storage, as a player may set the browser.
  const profile = mkdtempSync(path.join(tmpdir(), 'turfdash-blocked-'));
  try {
    mkdirSync(path.join(profile, 'Default'));
    writeFileSync(path.join(profile, 'Default', 'Preferences'),
      JSON.stringify({ profile: { default_content_setting_values: { cookies: 2 } } }));
    const game = await open(site, { virtualTime: Date.UTC(2031, 5, 15, 16, 0, 0), profile });
    await game.load();
    check(await game.evaluate(() => { try { localStorage.length; return false; } catch { return true; } }),
      'the browser did not block the storage, so the test shows nothing');
    await game.until(async () => (await storageNote(game)).startsWith('This browser keeps nothing for this page'), 5000,
      `the page did not say it keeps nothing: ${await storageNote(game)}`);
    await game.advance(1000);
    const note = await storageNote(game);
    check(!/Records: |for good|may clear/.test(note) && !/keeps nothing/.test(await message(game)),
      `the page says more than that it keeps nothing: "${note}" / "${await message(game)}"`);
    await game.until(() => game.screenHas('PRESS RETURN'), 30000, 'the game never showed its rules');
    await game.press('Enter');
    await game.until(() => game.screenHas('How Many Players'), 10000, 'the game never asked for the players');
    await game.evaluate(() => document.getElementById('sound').click());  // a setting it cannot keep
  } finally {
    rmSync(profile, { recursive: true, force: true });
  }
});

const RECORDS = '/records';
const SAVED = `${RECORDS}/HOOFBEAT.SAV`;
const fileText = async (game, name) => {
  const bytes = await game.fileBytes(`${RECORDS}/${name}`);
  return bytes === null ? null : Buffer.from(bytes).toString('latin1');
};
const THEN = Date.UTC(2031, 0, 1);
const BAD_ENTRIES = [
  { what: 'a bad time', key: `${RECORDS}/HOOFBEAT.txt`, shown: 'HOOFBEAT.txt', time: 'yesterday', mode: FILE_MODE, text: 'OSK PELLOW\r\n' },
  { what: 'no mode', key: `${RECORDS}/HOOFBEAT.ROL.bak`, shown: 'HOOFBEAT.ROL.bak', time: THEN, text: rollOf(1) },
  { what: 'a folder', key: `${RECORDS}/old`, shown: 'old', time: THEN, mode: FOLDER_MODE },
  { what: 'a key in a sub-folder', key: `${RECORDS}/old/HOOFBEAT.ROL`, shown: 'old/HOOFBEAT.ROL', time: THEN, mode: FILE_MODE, text: rollOf(2) },
];
const BACKUP = `${RECORDS}/HOOFBEAT.txt.bak`;

await runTest('storage with bad entries', async (open) => {
  const game = await open(site, { virtualTime: Date.UTC(2031, 5, 15, 16, 0, 0) });
  // Every entry the page stores, counted by its key.
  await game.page.evaluateOnNewDocument(() => {
    window.stores = {};
    const put = IDBObjectStore.prototype.put;
    IDBObjectStore.prototype.put = function (value, key) {
      window.stores[key] = (window.stores[key] ?? 0) + 1;
      return put.call(this, value, key);
    };
  });
  const roll = rollOf(3);
  const other = await sitePage(game);
  await putEntries(other, [
    { key: `${RECORDS}/HOOFBEAT.ROL`, time: THEN, mode: FILE_MODE, text: roll },
    { key: BACKUP, time: THEN, mode: FILE_MODE, text: 'a backup of a megabyte '.repeat(1 << 16) },
    ...BAD_ENTRIES,
  ]);
  const seeded = await storedEntries(other);
  await game.load();

  const said = await message(game);
  check(said.startsWith("Set aside in the browser's storage: ") && said.endsWith(' (no record file the game can read). The rest of the records are read as they are.'),
    `the page did not say what it set aside: ${said}`);
  check(await fileText(game, 'HOOFBEAT.ROL') === roll, 'the roll of honour beside the bad entries was not read');
  check(await fileText(game, 'HOOFBEAT.txt.bak') !== null, 'the backup beside the bad entries was not read');
  const stored = await storedEntries(other);
  const setAside = Object.entries(stored).filter(([key]) => key.startsWith('turfdash set aside '));
  for (const bad of BAD_ENTRIES) {
    check(said.includes(bad.shown), `the page did not name the entry with ${bad.what}: ${said}`);
    check(stored[bad.key] === undefined, `the entry with ${bad.what} was left in the files' way`);
    check(setAside.some(([, entry]) => entry.setAside === bad.key && JSON.stringify(entry.entry) === JSON.stringify(seeded[bad.key])),
      `the entry with ${bad.what} was not kept whole: ${JSON.stringify(setAside)}`);
  }

  // A whole game saves itself and its records as usual, and stores the backup not once again.
  const players = new Players(['Ann', 'Star', 'Comet']);
  await playToFinalStandings(game, players);
  const screens = await playToTheEnd(game, players);
  check(!screens.some((rows) => rows.some((row) => / not saved in |storage failed/.test(row))),
    `the game could not save: ${screens.map((rows) => rows.join('\n')).join('\n----\n')}`);
  const stores = await game.evaluate(() => window.stores);
  check(stores[BACKUP] === undefined, `the backup was stored again ${stores[BACKUP]} times`);
  check((stores[SAVED] ?? 0) >= 15, `the saved game was stored ${stores[SAVED]} times`);
  await game.reload();
  check((await fileText(game, 'HOOFBEAT.ROL')).includes(roll.slice(' 3 \r\n'.length)), 'the roll lost its champions');
  check((await fileText(game, 'HOOFBEAT.txt')).split('\r\n').length === 61, 'the hall of fame is not stored');
});

const VERSIONS = [
  { what: 'a later version of the database that keeps the files alike', withStore: true, said: null, stored: '' },
  {
    what: 'a later version of the database that keeps no files',
    withStore: false,
    said: "The browser's storage for this page belongs to another version of TurfDash: this one keeps nothing there",
    stored: "the browser's storage here belongs to another version of TurfDash",
  },
];

for (const { what, withStore, said, stored } of VERSIONS) await runTest(`storage: ${what}`, async (open) => {
  const game = await open(site, { virtualTime: Date.UTC(2031, 5, 15, 16, 0, 0) });
  const roll = rollOf(2);
  const other = await sitePage(game);
  await putEntries(other, withStore ? [{ key: `${RECORDS}/HOOFBEAT.ROL`, time: THEN, mode: FILE_MODE, text: roll }] : [],
    { version: 30, withStore });
  await game.load();
  if (said) {
    check((await storageNote(game)).startsWith(said) && !(await storageNote(game)).includes('Records: '),
      `the page says: ${await storageNote(game)}`);
  }
  if (withStore) check(await fileText(game, 'HOOFBEAT.ROL') === roll, 'the roll was not read');

  // A change of the folder is stored there, or told as not stored.
  const hall = hallOf();
  const problem = await game.settle(game.evaluate(async (file, bytes) => {
    await TurfDashPage.beginChange();
    FS.writeFile(file, bytes);
    return TurfDashPage.endChange();
  }, `${RECORDS}/HOOFBEAT.txt`, hall), 'storing a file');
  check(problem === stored, `the change said: ${problem}`);
  const entries = await storedEntries(other);
  check(withStore ? entries[`${RECORDS}/HOOFBEAT.txt`]?.text === hall : Object.keys(entries).length === 0,
    `stored: ${JSON.stringify(entries)}`);
});

await runTest('storage slow', async (open) => {
  const game = await open(site, { virtualTime: Date.UTC(2031, 5, 15, 16, 0, 0) });
  // Once the test says so, every write of the storage lands 8 s late.
  await game.page.evaluateOnNewDocument(() => {
    const set = Object.getOwnPropertyDescriptor(IDBTransaction.prototype, 'oncomplete').set;
    Object.defineProperty(IDBTransaction.prototype, 'oncomplete', {
      configurable: true,
      set(handler) {
        set.call(this, (event) => {
          if (window.slowStorage && this.mode === 'readwrite') setTimeout(() => handler.call(this, event), 8000);
          else handler.call(this, event);
        });
      },
    });
  });
  await game.load();
  const players = new Players(['Ann', 'Star', 'Comet']);
  await playToFinalStandings(game, players);
  const line = (await game.rows()).find((row) => / Ann /.test(row));
  await game.evaluate(() => { window.slowStorage = true; });
  await game.press('Space');
  await game.until(async () => (await message(game)) === "The browser's storage is slow: the game goes on once it has kept the files.",
    20000, 'the page never said that the storage is slow');
  const locks = await game.settle(game.evaluate(async () => (await navigator.locks.query()).held.map((lock) => lock.name)),
    'reading the locks held');
  check(locks.includes('turfdash-records'), `the records' lock was let go before the store landed: ${locks}`);
  const screens = await playToTheEnd(game, players);
  check(!screens.some((rows) => rows.some((row) => / not saved in /.test(row))),
    `a slow storage was taken for a failed one: ${screens.map((rows) => rows.join('\n')).join('\n----\n')}`);
  await game.reload();
  const hall = await fileText(game, 'HOOFBEAT.txt');
  const money = Number(line.replace(/.*£ */, '').replace(/,/g, ''));
  check(money <= 1 || /^Ann(\r| \(winner\))/m.test(hall), `the stored hall of fame lacks the game's result: ${hall}`);
  check(await game.fileBytes(SAVED) === null, 'the saved game outlived its game');
});
