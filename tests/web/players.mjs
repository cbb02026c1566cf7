// The players at the page's keyboard, for the browser tests: they read the screen whenever the
// game waits for a key and answer as people would, the space bar at "PRESS SPACE", names and the
// stable boy's answers at their prompts, Enter at the rest, and a cursor key at "Press a key".

import { check, fail } from './lib.mjs';

export const STABLE_BOY_PROMPT = 'Yes: Just press [ENTER]. No: Type N and press [ENTER]:';

export class Players {
  // `names`: each player's own name and two horses' names, in order.
  constructor(names, { rest = () => false, anyKey = 'ArrowDown' } = {}) {
    this.names = names;
    this.rest = rest;
    this.anyKey = anyKey;
    this.questions = 0;
    this.rests = 0;
    this.pagesTurned = 0;
    this.finished = false;
  }

  // Answers the prompt the screen shows; false when it shows none the players know.
  async answer(game) {
    const rows = (await game.rows()).map((row) => row.trimEnd());
    const cursor = await game.cursor();
    if (cursor) {
      const line = rows[cursor.row - 1];
      if (line.startsWith('How Many Players')) {
        await game.type(String(this.names.length / 3));
      } else if (/^Enter your (own|first horse's|second horse's) name:/.test(line)) {
        await game.type(this.names.shift());
      } else if (line.startsWith(STABLE_BOY_PROMPT)) {
        this.questions += 1;
        if (this.rest(this.questions)) {
          this.rests += 1;
          await game.type('N');
        }
      } else if (line.startsWith('Press [RETURN] to finish')) {
        this.finished = true;
      }
      await game.press('Enter');
      return true;
    }
    if (rows[22] === 'Press a key') {
      this.pagesTurned += 1;
      await game.press(this.anyKey);
      return true;
    }
    const last = rows.filter((row) => row !== '').at(-1);
    if (last === 'PRESS SPACE') {
      await game.press('Space');
      return true;
    }
    return false;
  }
}

// Plays on until `done` holds, answering every key wait; at most `limit` ms of the page's time.
export async function playOn(game, players, done, limit, what) {
  const step = 250;
  for (let spent = 0; spent <= limit; spent += step) {
    if (await done()) return;
    if (await game.waitingForKey()) {
      check(await players.answer(game), 'the game waits for a key at a screen the players do not know');
    }
    await game.advance(step);
  }
  fail(`${what} (after ${limit / 1000} s of the page's time)`);
}

export const FINAL_RESULTS = "TAVIN CRANDEL: Here's the prize money results:";

// Plays a whole season, up to the space-bar wait under the final standings.
export async function playToFinalStandings(game, players) {
  await playOn(game, players, async () => (await game.screenHas(FINAL_RESULTS)) && (await game.waitingForKey()),
    3 * 3600 * 1000, 'the game never reached its final standings');
}

// Plays the end of the game: the final standings, the records' messages and tables, the closing
// screen. Returns every screen the game waited at, as rows.
export async function playToTheEnd(game, players) {
  const screens = [];
  await playOn(game, {
    answer: async (page) => {
      screens.push((await page.rows()).map((row) => row.trimEnd()));
      return players.answer(page);
    },
  }, async () => players.finished, 600 * 1000, 'the game never ended');
  return screens;
}
