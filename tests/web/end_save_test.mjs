// A tab that crashes, or is closed, at a random moment of the end-of-game save (5 to 25 ms after
// the Space that leaves the final standings) leaves the records and the saved game both as they
// were or both changed. The page opened afterwards offers whatever is left to save, and once
// every game has ended each player stands in the stored hall of fame and each champion in the
// roll of honour once: never twice, and never missing where the results earned a place.
import { check, runTest, siteFromArguments } from './lib.mjs';
import { Players, playOn, playToFinalStandings } from './players.mjs';
import { hallPrizes, timesNamed } from './stored.mjs';

const site = siteFromArguments();
const RECORDS = '/records';
const ascii = (bytes) => (bytes === null ? '' : String.fromCharCode(...bytes));
const pause = (milliseconds) => new Promise((resolve) => setTimeout(resolve, milliseconds));

// How each round's tab goes, in turn.
const STOPS = {
  crash: (game) => {
    game.cdp.send('Page.crash').catch(() => {});  // answered by no one: the page is gone
    return pause(500);
  },
  close: (game) => game.page.close(),
};
const ROUNDS = ['crash', 'close', 'crash', 'close', 'crash', 'close', 'crash', 'close'];
// Each round's moment lies at random in its own part of 5 to 25 ms, so that the rounds spread
// over the whole of it.
const moment = (round) => 5 + (20 * (round + Math.random())) / ROUNDS.length;

await runTest('end save', async (open) => {
  const game = await open(site, { virtualTime: Date.UTC(2031, 5, 15, 16, 0, 0) });
  const games = [];
  const offers = [];

  // What the storage holds, as a page that starts reads it: every game so far once at most,
  // once where its result earned a place.
  const checkRecords = async () => {
    const hall = ascii(await game.fileBytes(`${RECORDS}/HOOFBEAT.txt`));
    const roll = ascii(await game.fileBytes(`${RECORDS}/HOOFBEAT.ROL`));
    const lowest = Math.min(...hallPrizes(hall));
    for (const { name, money, leads } of games) {
      const inHall = timesNamed(hall, name);
      const inRoll = timesNamed(roll, name);
      check(inHall <= 1 && inRoll <= 1, `${name} stands ${inHall} times in the hall and ${inRoll} in the roll:\n${hall}\n${roll}`);
      check(money <= lowest || inHall === 1, `${name} (${money}) is missing from the hall:\n${hall}`);
      check(!leads || inRoll === 1, `${name} won but is missing from the roll:\n${roll}`);
    }
  };

  for (const [round, stop] of ROUNDS.entries()) {
    await game.load();
    await checkRecords();
    const name = `Cap${round + 1}`;
    const players = new Players([name, 'Star', 'Comet'], { rest: (n) => (n + round) % 3 === 0 });
    await playToFinalStandings(game, players);
    const standings = (await game.rows()).map((row) => row.trimEnd());
    const line = standings.find((row) => new RegExp(`^ \\d+ \\. ${name} `).test(row));
    check(line, `${name} is not in the final standings:\n${standings.join('\n')}`);
    games.push({ name, money: Number(line.replace(/.*£ */, '').replace(/,/g, '')), leads: line.startsWith(' 1 . ') });

    // The Space, then the page runs on its own clock, as fast as it may, until it is stopped.
    await game.press('Space');
    await game.cdp.send('Emulation.setVirtualTimePolicy', { policy: 'advance', budget: 60000 });
    const after = moment(round);
    await pause(after);
    await STOPS[stop](game);

    // The next page carries on whatever the stopped one left unsaved.
    await game.newPage();
    await game.load();
    await game.until(async () => (await game.row(1)).startsWith('OSK: Welcome back!') ||
      (await game.screenHas('ZENTHROP SOFTWARE PRESENTS')), 20000, 'the page after the stop shows neither an offer nor the credits');
    const offer = await game.row(1);
    offers.push(`${stop} ${after.toFixed(0)} ms: ${offer.startsWith('OSK: Welcome back!') ? offer : 'nothing offered'}`);
    if (offer.startsWith('OSK: Welcome back!')) {
      const carriedOn = new Players([]);
      await playOn(game, carriedOn, async () => carriedOn.finished, 3 * 3600 * 1000, 'the carried-on game never ended');
    }
    await game.page.close();
    await game.newPage();
  }
  await game.load();
  await checkRecords();
  check(!(await game.row(1)).startsWith('OSK: Welcome back!'), 'a game is still offered after every game has ended');
  console.log(offers.join('\n'));
});
