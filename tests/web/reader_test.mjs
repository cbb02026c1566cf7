// What a screen reader hears, from the start through a race to the end: each line the game writes
// comes once, whole, to a polite live region within a second or two, with the race told in words
// as it runs; blank rows, the title's asterisks and the race's track are not read, nor the echo of
// the player's typing. The hidden input that takes the keys is named after the question it
// answers, the name kept while the answer is typed; F8 says the answer typed so far, F9 and the
// button beside the screen the last line again. The accessibility tree shows the screen a text a
// row, only rows with words, and no text of blanks alone; the drawn rows stay as they are.
import { check, runTest, siteFromArguments } from './lib.mjs';
import { Players, playOn } from './players.mjs';

const site = siteFromArguments();
const KEYBOARD = 'Keys for TurfDash';
const hasWords = (text) => /[A-Za-z0-9]/.test(text);

// The page keeps, from its start, every line added to the live region and every name given to
// the input, in order.
function listen() {
  window.heardLines = [];
  window.inputNames = [];
  document.addEventListener('DOMContentLoaded', () => {
    new MutationObserver((changes) => {
      for (const change of changes) for (const line of change.addedNodes) heardLines.push(line.textContent);
    }).observe(document.getElementById('spoken'), { childList: true });
    // Each change's new value is the next one's old value, the last one's the input's name now.
    new MutationObserver((changes) => {
      changes.forEach((change, n) => inputNames.push(n + 1 < changes.length ? changes[n + 1].oldValue
        : change.target.getAttribute('aria-label')));
    }).observe(document.getElementById('keyboard'), { attributes: true, attributeFilter: ['aria-label'], attributeOldValue: true });
  });
}

// The texts of the accessibility tree: those of the screen, and every one of the page.
async function tree(game) {
  const root = await game.page.accessibility.snapshot();
  const texts = [];
  let screen = null;
  const walk = (node, inScreen) => {
    if (node.role === 'document' && node.name === 'TurfDash screen') {
      screen = [];
      inScreen = true;
    }
    if (node.role === 'StaticText') {
      texts.push(node.name);
      if (inScreen) screen.push(node.name);
    }
    for (const child of node.children ?? []) walk(child, inScreen);
  };
  walk(root, false);
  check(screen !== null, 'the screen is not in the accessibility tree');
  return { screen, texts };
}

// The screen in the tree: a text a row, each with words, never a border, never blanks alone; a
// screen of the race's track alone is not in it at all.
async function checkTree(game, where, onlyTrack = false) {
  const { screen, texts } = await tree(game);
  const blank = texts.filter((text) => text.trim() === '');
  check(blank.length === 0, `${where}: ${blank.length} texts of blanks alone in the tree`);
  check((onlyTrack || screen.length > 0) && screen.length <= 25, `${where}: ${screen.length} texts for the screen's 25 rows`);
  const glyphs = screen.filter((text) => !hasWords(text) || /\*\*\*\*|[╓Φ]/.test(text));
  check(glyphs.length === 0, `${where}: the tree reads ${JSON.stringify(glyphs)}`);
  return screen;
}

await runTest('reader', async (open) => {
  const game = await open(site, { virtualTime: Date.UTC(2031, 5, 15, 12, 0, 0) });
  await game.page.evaluateOnNewDocument(listen);
  await game.load();
  const heard = () => game.evaluate(() => heardLines);
  const heardTimes = async (line) => (await heard()).filter((said) => said === line).length;
  const name = () => game.evaluate(() => document.getElementById('keyboard').getAttribute('aria-label'));
  const saidAgain = () => game.evaluate(() => document.getElementById('said-again').textContent);
  const region = await game.evaluate(() => {
    const spoken = document.getElementById('spoken');
    return { live: spoken.getAttribute('aria-live'), role: spoken.getAttribute('role'), inPage: document.body.contains(spoken) };
  });
  check(region.live === 'polite' && region.role === 'log' && region.inPage, `live region: ${JSON.stringify(region)}`);

  // The credits, heard as the line the screen shows once it is whole.
  const credits = 'ZENTHROP SOFTWARE PRESENTS: (in association with KELVARIN Software)';
  await game.until(async () => (await game.row(1)) === `   ${credits}`, 5000, 'no credits', 50);
  await game.advance(2000);
  check((await heardTimes(credits)) === 1, `the credits: ${JSON.stringify(await heard())}`);

  // The title flashes between its asterisks: heard once, as its word.
  await game.until(async () => (await game.row(4)).includes('****'), 10000, 'no title', 50);
  const title = await checkTree(game, 'the title');
  check(title.includes('TURFDASH'), `the title in the tree: ${JSON.stringify(title)}`);

  await game.until(() => game.screenHas('PRESS RETURN'), 30000, 'no rules');
  await game.advance(2000);
  const rules = await heard();
  for (const line of ['TURFDASH', 'Your aim:', 'The rules', 'Each player (including computer players) has 2 horses.', 'PRESS RETURN']) {
    check(rules.filter((said) => said === line).length === 1, `"${line}" read ${rules.filter((said) => said === line).length} times`);
  }
  check(rules.every((line) => hasWords(line) && !line.includes('**')), `blank or glyph-only lines read: ${JSON.stringify(rules)}`);
  // The rules' prompt is a bare "? ": the input says what it waits for.
  check((await name()) === `${KEYBOARD}: PRESS RETURN`, `the input's name at the rules: ${await name()}`);
  const rulesTree = await checkTree(game, 'the rules');
  check(!rulesTree.some((text) => text.startsWith('?')), `the rules' prompt in the tree: ${JSON.stringify(rulesTree)}`);

  // The question, once, within two seconds; the input says it.
  await game.press('Enter');
  const question = 'How Many Players (1-10):';
  await game.until(async () => (await game.row(5)) === question, 5000, 'no player-count question', 50);
  await game.advance(1500);
  check((await heardTimes(question)) === 1, `the question: ${JSON.stringify(await heard())}`);
  check((await name()) === `${KEYBOARD}: ${question}`, `the input's name: ${await name()}`);

  // A wrong answer keeps the input's name and is not read back; F8 says it, and the question
  // asked again is heard again.
  await game.type('0');
  await game.advance(1500);
  check((await name()) === `${KEYBOARD}: ${question}`, `the input's name with the answer typed: ${await name()}`);
  await game.press('F8');
  check((await saidAgain()) === `${question} 0`, `F8 at "0": ${await saidAgain()}`);
  check((await game.row(5)) === `${question}0`, `F8 was typed to the game: ${await game.row(5)}`);
  await game.press('Enter');
  await game.until(async () => (await game.row(6)) === question, 5000, 'the question was not asked again', 50);
  await game.advance(1500);
  const asked = await heard();
  check(asked.filter((line) => line === question).length === 2, `asked again: ${JSON.stringify(asked)}`);
  check(!asked.some((line) => line.endsWith('0')), `the typing was read back: ${JSON.stringify(asked)}`);

  await game.type('1');
  await game.press('Enter');
  const ownName = 'Enter your own name:';
  await game.until(async () => (await game.row(10)) === ownName, 5000, 'no name prompt', 50);
  await game.press('F8');
  check((await saidAgain()) === `${ownName} Nothing typed yet.`, `F8 before typing: ${await saidAgain()}`);
  await game.type('Anx');
  await game.press('Backspace');
  await game.advance(1500);
  check((await heard()).at(-1) === ownName, `after the name prompt: ${JSON.stringify((await heard()).slice(-3))}`);
  check((await name()) === `${KEYBOARD}: ${ownName}`, `the input's name: ${await name()}`);
  await game.press('F8');
  check((await saidAgain()) === `${ownName} An`, `F8 at "An": ${await saidAgain()}`);

  // The last line again: F9, and the button beside the screen, reached by F6 and Tab.
  await game.evaluate(() => { document.getElementById('said-again').textContent = ''; });
  await game.press('F9');
  check((await saidAgain()) === ownName, `F9: ${await saidAgain()}`);
  await game.evaluate(() => { document.getElementById('said-again').textContent = ''; });
  await game.press('F6');
  for (let tabs = 0; tabs < 10; ++tabs) {
    if (await game.evaluate(() => document.activeElement.id === 'last-line')) break;
    await game.press('Tab');
  }
  check(await game.evaluate(() => document.activeElement.id === 'last-line'), 'the last line\'s button is not reached by Tab');
  await game.press('Enter');
  check((await saidAgain()) === ownName, `the last line's button: ${await saidAgain()}`);
  check(await game.evaluate(() => document.activeElement.id === 'keyboard'), 'the keys were not given back to the game');
  await game.type('n');
  await game.press('Enter');

  // On through the stable boy's questions and the race card to the first race, the tree read at
  // every wait and at every step of the race.
  const players = new Players(['Star', 'Comet']);
  const waits = [];
  const watching = { answer: async (page) => {
    waits.push({ rows: await checkTree(page, 'a wait'), heard: await heard() });
    return players.answer(page);
  } };
  await playOn(game, watching, () => game.screenHas('runners, jockies and owners'), 600 * 1000, 'no race card');
  const card = (await heard()).findLast((line) => line.includes('runners, jockies and owners'));
  const runners = /The (\d+) runners/.exec(card)[1];
  await playOn(game, watching, async () => {
    if (await game.screenHas('Φ')) await checkTree(game, 'the race', true);
    return game.screenHas('The winner was');
  }, 600 * 1000, 'no result');
  await game.advance(1500);

  // The race in words, between the card's "PRESS SPACE" and the one under the finish: the start
  // with the field's size, some moments of the race, the finish with the winner the result names.
  const race = await heard();
  const cardEnd = race.indexOf('PRESS SPACE', race.lastIndexOf(card));
  const raceEnd = race.indexOf('PRESS SPACE', cardEnd + 1);
  check(cardEnd > 0 && raceEnd > cardEnd, `no race between two "PRESS SPACE": ${JSON.stringify(race.slice(-40))}`);
  const told = race.slice(cardEnd + 1, raceEnd);
  const winner = /The winner was (.+) of /.exec(race.find((line, n) => n > raceEnd && line.includes('The winner was')))[1];
  check(told.length >= 3 && told[0].includes(`${runners} runners`) && told.at(-1).includes(`first ${winner}`),
    `the race told: ${JSON.stringify(told)} (winner ${winner})`);
  check(new Set(told).size === told.length, `a moment of the race told twice: ${JSON.stringify(told)}`);
  const cardLines = race.slice(race.lastIndexOf(card), cardEnd);
  check(cardLines.length === Number(runners) + 1 && cardLines.every((line) => race.filter((said) => said === line).length === 1),
    `the race card: ${JSON.stringify(cardLines)}`);

  // To the end of the game.
  await playOn(game, watching, async () => players.finished, 900 * 1000, 'the game never ended');
  await game.advance(1500);
  const all = await heard();
  check(all.includes('Press [RETURN] to finish') && all.lastIndexOf('TURFDASH v 2.02') > all.lastIndexOf('Press RETURN'),
    `the closing screen: ${JSON.stringify(all.slice(-20))}`);

  // Every name the input had: the plain one or a question heard, never with what was typed.
  const names = await game.evaluate(() => inputNames);
  const questions = new Set(names.filter((given) => given !== KEYBOARD).map((given) => given.slice(KEYBOARD.length + 2)));
  for (const asked of questions) {
    check(asked === 'PRESS RETURN' || all.includes(asked), `the input named after "${asked}", never heard`);
    check(!/Ann|Anx|Star|Comet|0$|1$/.test(asked), `the input named after an answer: "${asked}"`);
  }
  check(questions.has("Enter your first horse's name:") && questions.has('Press [RETURN] to finish'), `questions: ${[...questions]}`);

  // Each line once: none heard twice running but a question asked again; and whatever the
  // screen showed at a wait was heard (an answered line as its question).
  const repeated = all.filter((line, n) => n > 0 && line === all[n - 1] && !questions.has(line));
  check(repeated.length === 0, `heard twice running: ${JSON.stringify(repeated)}`);
  for (const wait of waits) {
    const unheard = wait.rows.filter((row) => !wait.heard.some((line) => line.includes(row)) &&
      ![...questions].some((asked) => row.startsWith(asked)));
    check(unheard.length === 0, `shown and never heard: ${JSON.stringify(unheard)}`);
  }

  // The screen itself is drawn as before: 25 rows of 80 cells.
  const rows = await game.rows();
  check(rows.length === 25 && rows.every((row) => row.length === 80), 'the screen rows changed');

  // A line of words that fills its row is a line of its own, not the start of the next: the game
  // hands over a text wrapped over rows as one line.
  const full = 'Eighty columns of words, '.padEnd(79, '.') + '!';
  await game.evaluate((line) => {
    TurfDashPage.hear(line, 0, true);
    TurfDashPage.hear('The next line.', 0, true);
  }, full);
  check(JSON.stringify((await heard()).slice(-2)) === JSON.stringify([full, 'The next line.']),
    `a full row and the next: ${JSON.stringify((await heard()).slice(-2))}`);
});
