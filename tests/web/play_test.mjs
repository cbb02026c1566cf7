// A two-player game in the page up to the end of its first race: the names typed ahead and as
// they echo (Esc clearing, Backspace rubbing out without leaving the page, the pound sign from a
// real key press and from the touch keyboard's input, a special key refused, a pasted CR LF one
// Enter), the stable boy's
// question, a space typed during the commentary ending the next "PRESS SPACE" by itself, the
// race card, the race from the start to the finish post, and the result.
import { check, repeat, runTest, siteFromArguments } from './lib.mjs';
import { STABLE_BOY_PROMPT } from './players.mjs';

const site = siteFromArguments();
const TRACK_ROW = /^ +(╓ *)?(╓|Φ)$/;

await runTest('play', async (open) => {
  const game = await open(site, { virtualTime: Date.UTC(2031, 5, 15, 14, 0, 0) });
  await game.load();

  // The Return for the rules, typed during the credits, waits in the type-ahead buffer.
  await game.until(async () => (await game.row(1)).startsWith('   ZENTHROP'), 5000, 'no credits');
  await game.press('Enter');
  await game.until(async () => (await game.row(5)) === 'How Many Players (1-10):', 30000, 'no player count question');
  await game.type('2');
  await game.press('Enter');
  await game.until(async () => (await game.row(9)) === 'Enter your own name:', 5000, 'own-name prompt on row 9');

  // The first player types a wrong name, clears it with Esc, then all three names at once.
  await game.type('Wrong');
  await game.press('Escape', 'Tab');
  await game.type('Anx');
  await game.press('Backspace');
  await game.type('n');
  await game.press('Enter');
  await game.type('Star');
  await game.press('Enter');
  await game.type('Comet ');
  await game.pressCharacter('£');
  await game.press('Enter');
  await game.until(async () => (await game.row(16)) === 'Enter your own name:', 5000, "second player's prompt");
  const names = `${await game.row(9)}/${await game.row(10)}/${await game.row(11)}`;
  check(names === "Enter your own name:Ann/Enter your first horse's name:Star/Enter your second horse's name:Comet £",
    `names as typed: ${names}`);
  check((await game.evaluate(() => location.href)).endsWith('/') && (await game.evaluate(() => history.length)) === 2,
    'Backspace left the page');

  // The second player types on the touch screen's keyboard: its input, not key presses.
  await game.evaluate(() => document.getElementById('keyboard').focus());
  await game.cdp.send('Input.insertText', { text: 'Bob£' });
  await game.press('Enter');
  // Pasted text types its characters, a CR LF one Enter.
  await game.evaluate(() => {
    const clipboardData = new DataTransfer();
    clipboardData.setData('text/plain', 'Dash\r\n');
    document.getElementById('keyboard').dispatchEvent(new ClipboardEvent('paste', { clipboardData, bubbles: true }));
  });
  await game.until(async () => (await game.row(18)) === "Enter your second horse's name:", 5000,
    'pasted name');
  check((await game.row(16)) === 'Enter your own name:Bob£', `touch name: ${await game.row(16)}`);
  check((await game.row(17)) === "Enter your first horse's name:Dash", `pasted name: ${await game.row(17)}`);
  await game.cdp.send('Input.insertText', { text: 'Flash' });
  await game.press('Enter');

  // The stable boy asks about each of the four horses; the last answer comes with a space.
  await game.until(() => game.screenHas('STABLE BOY: Star is at'), 60000, 'no stable boy for Star');
  check((await game.row(4)) === 'Year Number  1   Race Number  1', `meeting heading: ${await game.row(4)}`);
  check((await game.row(8)) === 'Ann, should he run in the 3.00 Ascot?', `question: ${await game.row(8)}`);
  for (let asked = 1; asked <= 4; ++asked) {
    await game.until(async () => {
      const cursor = await game.cursor();
      return cursor !== null && (await game.row(cursor.row)).startsWith(STABLE_BOY_PROMPT);
    }, 20000, `stable boy's question ${asked}`);
    await game.press('Enter');
    if (asked === 4) await game.press('Space');
    await game.advance(100);
  }

  // The commentary's "PRESS SPACE" takes the space typed ahead: the card comes with no key.
  await game.until(async () => /^OSK: The  \d+  runners, jockies and owners in the 3\.00 Ascot:$/.test(await game.row(1)),
    60000, 'the race card never came without a key');
  check((await game.rows())[2].slice(0, 29) === ' 1 .Star                     ', `card row 1: ${await game.row(3)}`);
  check((await game.colours(3, 1, 8)) === repeat('7', 8), 'runner colours');

  await game.press('Space');
  await game.until(async () => TRACK_ROW.test(await game.row(1)), 10000, 'no track');
  const starting = (await game.rows()).slice(0, 20).filter((row) => TRACK_ROW.test(row.trimEnd()) && row.indexOf('╓') < 5);
  check(starting.length === 20, `the runners are not all at the start: ${starting.length}`);
  await game.until(async () => (await game.rows()).some((row) => row.trimEnd() === 'PRESS SPACE'), 60000,
    'the race never finished');
  let home = 0;
  const rows = await game.rows();
  for (let r = 1; r <= 20; ++r) {
    const line = rows[r - 1];
    check(TRACK_ROW.test(line.trimEnd()), `track row ${r}: '${line}'`);
    check(line[29] === 'Φ' || line[29] === '╓', `row ${r} has no finish at column 30: '${line}'`);
    const column = line.indexOf('╓') + 1;
    check((await game.colours(r, column, column)) === (r <= 4 ? 'c' : '7'), `horse colour on row ${r}`);
    if (line[29] === '╓') home += 1;
    else check((await game.colours(r, 30, 30)) === 'f', `finish post colour on row ${r}`);
  }
  check(home >= 3, `only ${home} horses at the finish`);

  await game.press('Space');
  await game.until(async () => (await game.row(1)) === 'OSK:What a fabbydoozle race!!', 30000, 'no result');
  await game.until(() => game.waitingForKey(), 30000, 'the result never waited for the space bar');
  check(/^OSK: The winner was .* of .* - £ 5500$/.test(await game.row(3)), `winner: ${await game.row(3)}`);
  check(/^TAVIN CRANDEL: Third was .* - £ 1500$/.test(await game.row(6)), `third: ${await game.row(6)}`);
  check((await game.colours(1, 1, 29)) === repeat('a', 29), 'OSK not light green');

  // The game's keys are the page's alone; the browser keeps those that reload or leave the page
  // and its other shortcuts. (At "PRESS SPACE" the game drops whatever else it is given.)
  const kept = await game.evaluate(() => {
    const cases = [
      [{ key: 'a' }, false], [{ key: 'Backspace' }, false], [{ key: 'Enter' }, false],
      [{ key: 'Escape' }, false], [{ key: 'Tab' }, false], [{ key: 'ArrowLeft' }, false],
      [{ key: 'F1' }, false], [{ key: '£', altKey: true }, false],
      [{ key: 'r', ctrlKey: true }, true], [{ key: 'F5' }, true], [{ key: 'ArrowLeft', altKey: true }, true],
      [{ key: 'w', ctrlKey: true }, true], [{ key: 'c', ctrlKey: true }, true], [{ key: 'l', metaKey: true }, true],
      [{ key: 'F11' }, true], [{ key: 'Dead' }, true],
    ];
    return cases.filter(([init, browser]) =>
      window.dispatchEvent(new KeyboardEvent('keydown', { ...init, cancelable: true })) !== browser)
      .map(([init]) => JSON.stringify(init));
  });
  check(kept.length === 0, `keys taken by the wrong side: ${kept.join(' ')}`);
  check((await game.row(1)) === 'OSK:What a fabbydoozle race!!', 'a key other than the space bar went on');

  // A click on the screen gives the keys back to the game, unless it selected text to copy.
  await game.evaluate(() => document.activeElement.blur());
  await game.evaluate(() => document.getElementById('screen').click());
  check(await game.evaluate(() => document.activeElement.id === 'keyboard'), 'a click on the screen left the keys elsewhere');
});
