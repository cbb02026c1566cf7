// Two tabs of one browser play a game each and end them together: the tab that saves second
// keeps the first tab's results, so the stored hall of fame holds every player who won money in
// either tab (a player with no money enters no hall of fame, and takes nobody out of it), and
// the screens after the save show the merged table. So too in a browser without Web Locks, where
// the page's own lock keeps the tabs' saves apart (there a tab it has not heard from for a while,
// as a tab whose clock stands still in the test, counts as gone, and its saved game may be
// taken over: only the record files' lines count there).
import { check, runTest, siteFromArguments } from './lib.mjs';
import { Players, playToFinalStandings } from './players.mjs';

const site = siteFromArguments();
const RECORDS = '/records';
const ascii = (bytes) => String.fromCharCode(...bytes);

const CASES = [
  { what: 'tabs', before: null, notSaved: / not saved in / },
  {
    what: 'tabs without Web Locks',
    before: () => { delete Navigator.prototype.locks; },
    notSaved: /(Hall of fame|Roll of honour) not saved in /,
  },
];

for (const { what, before, notSaved } of CASES) await runTest(what, async (open) => {
  const first = await open(site, { virtualTime: Date.UTC(2031, 5, 15, 16, 0, 0) });
  if (before) await first.page.evaluateOnNewDocument(before);
  await first.load();
  // The first tab's start-up done before the second starts: a tab whose clock stands still in the
  // test would hold its storage's transactions open meanwhile.
  await first.advance(1000);
  const second = await first.openTab();
  if (before) await second.page.evaluateOnNewDocument(before);
  await second.load();
  if (before) check(await second.evaluate(() => navigator.locks === undefined), 'the browser still has Web Locks');
  const tabs = [
    { game: first, players: new Players(['Ann', 'Star', 'Comet', 'Cal', 'Moon', 'Mist']), names: ['Ann', 'Cal'], hall: null },
    { game: second, players: new Players(['Bob', 'Dash', 'Flash', 'Dee', 'Sun', 'Rain']), names: ['Bob', 'Dee'], hall: null },
  ];
  for (const tab of tabs) {
    await playToFinalStandings(tab.game, tab.players);
    tab.standings = (await tab.game.rows()).map((row) => row.trimEnd()).join('\n');
  }

  // Both leave the final standings at once; each then runs in turn, a little at a time.
  for (const tab of tabs) await tab.game.press('Space');
  for (let spent = 0; tabs.some((tab) => !tab.players.finished); spent += 250) {
    check(spent < 600 * 1000, 'the tabs never finished their games');
    for (const tab of tabs) {
      if (tab.players.finished) continue;
      if (await tab.game.waitingForKey()) {
        const rows = (await tab.game.rows()).map((row) => row.trimEnd());
        if (rows[0].startsWith('Name ') && tab.hall === null) tab.hall = rows;
        check(!rows.some((row) => notSaved.test(row)), `a tab could not save: ${rows.join('\n')}`);
        check(await tab.players.answer(tab.game), 'a tab waits at a screen the players do not know');
      }
      await tab.game.advance(250);
    }
  }

  // Who won money, from the final standings.
  const winners = [];
  for (const tab of tabs) {
    for (const name of tab.names) {
      const line = tab.standings.split('\n').find((row) => new RegExp(`^ \\d+ \\. ${name} `).test(row));
      check(line, `${name} is not in the final standings:\n${tab.standings}`);
      if (Number(line.replace(/.*£ */, '').replace(/,/g, '')) > 1) winners.push(name);
    }
  }
  check(winners.some((name) => tabs[0].names.includes(name)) && winners.some((name) => tabs[1].names.includes(name)),
    `a tab won no money, so the test shows nothing:\n${tabs[0].standings}\n${tabs[1].standings}`);
  const named = (rows, name) => rows.some((row) => new RegExp(`^ \\d+ \\. ${name}`).test(row));
  check(tabs.some((tab) => winners.every((name) => named(tab.hall, name))),
    `no tab shows ${winners.join(', ')} in its hall of fame:\n${tabs[0].hall.join('\n')}\n${tabs[1].hall.join('\n')}`);
  await second.reload();
  const hall = ascii(await second.fileBytes(`${RECORDS}/HOOFBEAT.txt`));
  for (const name of winners) {
    check(new RegExp(`(^|\n)${name}(\r| \\(winner\\))`).test(hall), `the stored hall of fame lost ${name}: ${JSON.stringify(hall)}`);
  }
  check(hall.split('\r\n').length === 61, 'the stored hall of fame is not 60 lines');
});
