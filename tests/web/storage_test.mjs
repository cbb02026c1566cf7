// The browser's storage failing under the game: full (the origin's quota cut to nothing) or
// cleared while the game runs, the end-of-game save says the records could not be kept, in plain
// words, the page offers the files from memory for download and the game ends normally; and with
// the site's storage blocked from the start the page starts and plays, saying once that it keeps
// nothing.
import { mkdtempSync, mkdirSync, writeFileSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { check, runTest, siteFromArguments } from './lib.mjs';
import { Players, playToFinalStandings, playToTheEnd } from './players.mjs';

const site = siteFromArguments();
const ascii = (bytes) => String.fromCharCode(...bytes);
const message = (game) => game.evaluate(() => document.getElementById('message').textContent);

const failures = [
  { what: 'full', breakStorage: (game, origin) => game.cdp.send('Storage.overrideQuotaForOrigin', { origin, quotaSize: 1 }),
    reason: "the browser's storage is full" },
  { what: 'cleared', breakStorage: (game, origin) => game.cdp.send('Storage.clearDataForOrigin', { origin, storageTypes: 'all' }),
    reason: "the browser's storage was cleared" },
];

for (const failure of failures) {
  await runTest(`storage ${failure.what}`, async (open) => {
    const game = await open(site, { virtualTime: Date.UTC(2031, 5, 15, 16, 0, 0) });
    await game.load();
    const players = new Players(['Ann', 'Star', 'Comet']);
    await playToFinalStandings(game, players);
    await failure.breakStorage(game, new URL(game.server.url).origin);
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
    check((await message(game)).startsWith('This browser keeps nothing for this page'),
      `the page did not say it keeps nothing: ${await message(game)}`);
    await game.until(() => game.screenHas('PRESS RETURN'), 30000, 'the game never showed its rules');
    await game.press('Enter');
    await game.until(() => game.screenHas('How Many Players'), 10000, 'the game never asked for the players');
    await game.evaluate(() => document.getElementById('sound').click());  // a setting it cannot keep
  } finally {
    rmSync(profile, { recursive: true, force: true });
  }
});
