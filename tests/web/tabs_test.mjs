// Two tabs of one browser play a game each and end them together: the tab that saves second
// keeps the first tab's results, so the stored hall of fame holds every player who won money in
// either tab (a player with no money enters no hall of fame, and takes nobody out of it), and
// the screens after the save show the merged table.
import { check, runTest, siteFromArguments } from './lib.mjs';
import { Players, playToFinalStandings, playOn } from './players.mjs';

const site = siteFromArguments();
const RECORDS = '/records';
const ascii = (bytes) => String.fromCharCode(...bytes);

await runTest('tabs', async (open) => {
  const first = await open(site, { virtualTime: Date.UTC(2031, 5, 15, 16, 0, 0) });
  await first.load();
  const second = await first.openTab();
  await second.load();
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
        check(!rows.some((row) => / not saved in /.test(row)), `a tab could not save: ${rows.join('\n')}`);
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
