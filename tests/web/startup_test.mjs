// From loading the page to the player-count question: the credits, the flashing title with the
// galloping horse, the rules and the banner, row by row with their colours; the screen as text in
// the page (25 rows of 80 characters in innerText) in the code page's font; answers that are no
// player count asked again.
import { check, repeat, runTest, siteFromArguments } from './lib.mjs';

const site = siteFromArguments();

await runTest('startup', async (open) => {
  const game = await open(site, { virtualTime: Date.UTC(2031, 5, 15, 12, 0, 0) });
  await game.load();
  check(await game.evaluate(() => document.activeElement.id === 'keyboard'), 'the page does not take the keys on load');

  const credits = '   ZENTHROP SOFTWARE PRESENTS:';
  await game.until(async () => (await game.row(1)) === credits, 5000, 'credits, first part');
  check((await game.colours(1, 4, 30)) === repeat('8', 27), `credits not dark grey: ${await game.colours(1, 4, 30)}`);
  await game.until(async () => (await game.row(1)) === `${credits} (in association with KELVARIN Software)`,
    5000, 'credits, second part');

  const stars = repeat('*', 16);
  await game.until(async () => (await game.row(4)) === `  ${stars}   TURFDASH   ${stars}`, 5000, 'title line on row 4');
  const phaseOne = repeat('e9', 8) + repeat('c', 14) + repeat('e9', 8);
  const phaseTwo = repeat('9e', 8) + repeat('c', 14) + repeat('9e', 8);
  await game.until(async () => (await game.colours(4, 3, 48)) === phaseOne, 5000, 'stars yellow then blue', 50);
  await game.until(async () => (await game.colours(4, 3, 48)) === phaseTwo, 5000, 'stars blue then yellow', 50);
  await game.until(async () => (await game.row(6)) === `${repeat(' ', 33)}╓`, 10000, 'horse at row 6, column 34', 20);
  check((await game.colours(6, 34, 34)) === 'e', 'horse not yellow');

  await game.until(() => game.screenHas('PRESS RETURN'), 20000, 'no rules');
  const rules = [
    '            TURFDASH   v 2.02',
    '            -----------------------------',
    '', '',
    'Your aim:',
    'To be the trainer with the most money after three years of horse racing.',
    '',
    'The rules',
    '   Each player (including computer players) has 2 horses.',
    '   There are 5 races a year for 3 years.',
    '   Each race you must choose whether to enter your horses. Entering them',
    '   might win you money but resting them restores their fitness.',
    '   The fitter a horse is the faster he runs in races so choosing race or',
    '   rest is a crucial decision: save horses for the big race or enter',
    '   them and try to scoop more prizes - you decide!!',
    '', '',
    'PRESS RETURN',
    '?',
  ];
  const rows = await game.rows();
  rules.forEach((expected, i) => check(rows[i].trimEnd() === expected, `rules row ${i + 1}: '${rows[i].trimEnd()}'`));
  check((await game.colours(1, 13, 30)) === repeat('e', 18), 'banner title not yellow');
  check((await game.colours(2, 13, 41)) === repeat('9', 29), 'banner underline not light blue');
  check((await game.colours(6, 1, 10)) === repeat('6', 10), 'rules not dark yellow');
  check((await game.colours(18, 1, 12)) === repeat('7', 12), 'PRESS RETURN not light grey');
  const cursor = await game.cursor();
  check(cursor && cursor.row === 19 && cursor.column === 3, `cursor not after '? ': ${JSON.stringify(cursor)}`);

  // The screen is text: 25 rows of 80 characters, in its own font.
  const text = await game.text();
  const lines = text.replace(/\n$/, '').split('\n');
  check(lines.length === 25 && lines.every((line) => line.length === 80),
    `innerText is not 25 rows of 80: ${lines.length} rows, lengths ${[...new Set(lines.map((l) => l.length))]}`);
  const font = await game.evaluate(async () => {
    await document.fonts.ready;
    const faces = [...document.fonts].filter((face) => face.family.replace(/"/g, '') === 'TurfDash VGA');
    return { status: faces.map((face) => face.status), family: getComputedStyle(document.getElementById('screen')).fontFamily };
  });
  check(font.status.length === 1 && font.status[0] === 'loaded', `the screen font is not loaded: ${JSON.stringify(font)}`);

  await game.press('Enter');
  const question = 'How Many Players (1-10):';
  await game.until(async () => (await game.row(5)) === question, 5000, 'player-count question on row 5');
  check((await game.colours(5, 1, 24)) === repeat('a', 24), 'question not light green');

  // Answers that are no player count bring the question back on the next line.
  let asked = 1;
  for (const answer of ['0', '11', '-3', 'two', '2.5']) {
    await game.type(answer);
    await game.press('Enter');
    asked += 1;
    await game.until(async () => (await game.row(4 + asked)) === question, 5000, `question not asked again after '${answer}'`);
    check((await game.row(3 + asked)) === question + answer, `answer '${answer}' not echoed`);
  }
  check(!(await game.screenHas('Player  1')), 'a bad answer was taken');

  // The tone generator's notes become square waves, one after another, once a key has started
  // the page's audio.
  const tones = await game.settle(game.evaluate(async () => {
    const made = [];
    const create = AudioContext.prototype.createOscillator;
    AudioContext.prototype.createOscillator = function () {
      const tone = create.call(this);
      const start = tone.start.bind(tone);
      tone.start = (when) => { made.push({ type: tone.type, frequency: tone.frequency.value, when }); start(when); };
      return tone;
    };
    TurfDashPage.playNote(528, 0.25, 0.21875);
    TurfDashPage.playNote(0, 0.125, 0);
    TurfDashPage.playNote(660, 0.5, 0.4375);
    return made;
  }), 'playing notes');
  check(tones.length === 2 && tones.every((tone) => tone.type === 'square') &&
    tones[0].frequency === 528 && tones[1].frequency === 660 && Math.abs(tones[1].when - tones[0].when - 0.375) < 1e-6,
  `notes played: ${JSON.stringify(tones)}`);

  // The sound switch is remembered across visits.
  const sound = () => game.evaluate(() => document.getElementById('sound').textContent);
  check((await sound()) === 'Sound: on', `sound at first: ${await sound()}`);
  await game.evaluate(() => document.getElementById('sound').click());
  check((await sound()) === 'Sound: off', `sound after a click: ${await sound()}`);
  await game.reload();
  check((await sound()) === 'Sound: off', 'the sound switch was forgotten');
});
