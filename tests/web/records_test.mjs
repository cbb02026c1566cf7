// The record files in the browser, through a whole game: a roll of honour of 21 champions loaded
// from disk under another name (and a file that is no record refused, with a message), a stored
// hall of fame that has been damaged, then a game played to its end. The damaged file is kept
// as a backup, the new hall of fame is written as the terminal writes it, the two pages of the
// roll of honour each turn with a key that types nothing, both files download as stored, and
// they are all still there after a reload and after the browser is started again.
import { mkdtempSync, writeFileSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { check, runTest, siteFromArguments } from './lib.mjs';
import { Players, playOn } from './players.mjs';

const site = siteFromArguments();
const RECORDS = '/records';

const numberLine = (n) => ` ${n} \r\n`;
function rollOf(count) {
  let bytes = numberLine(count);
  for (let k = 1; k <= count; ++k) bytes += `CHAMP ${k}\r\n${numberLine(40000 + k)}${numberLine(1 + (k % 10))}${numberLine(2000 + k)}`;
  return bytes;
}
const ascii = (bytes) => String.fromCharCode(...bytes);
const DAMAGED_HALL = 'OSK PELLOW\r\n 1 \r\n 19';

await runTest('records', async (open) => {
  const folder = mkdtempSync(path.join(tmpdir(), 'turfdash-records-'));
  try {
    const profile = path.join(folder, 'profile');
    const game = await open(site, { virtualTime: Date.UTC(2031, 5, 15, 16, 0, 0), profile });
    await game.load();

    // Loading: the roll goes where its contents say; the other file is refused.
    const roll = rollOf(21);
    writeFileSync(path.join(folder, 'HOOFBEAT (1).ROL'), roll, 'latin1');
    writeFileSync(path.join(folder, 'notes.txt'), 'not a record file\r\n', 'latin1');
    const picker = await game.page.$('#load');
    await picker.uploadFile(path.join(folder, 'HOOFBEAT (1).ROL'), path.join(folder, 'notes.txt'));
    await game.until(async () => (await game.evaluate(() => document.getElementById('message')?.textContent ?? '')).startsWith('Loaded'),
      10000, 'the loaded files were never taken');
    const message = await game.evaluate(() => document.getElementById('message').textContent);
    check(message === 'Loaded HOOFBEAT (1).ROL as HOOFBEAT.ROL. A new game starts with them. Not loaded: notes.txt.',
      `message after loading: ${message}`);
    await game.until(async () => (await game.text()).trim() !== '', 10000, 'no new game after loading');
    // Said until the first key to the new game, not through it.
    await game.press('Enter');
    await game.until(async () => !(await game.evaluate(() => document.getElementById('message').textContent)).startsWith('Loaded'),
      2000, 'the load is still said once the game has a key');
    check(ascii(await game.fileBytes(`${RECORDS}/HOOFBEAT.ROL`)) === roll, 'the loaded roll is not stored as it was');
    check((await game.fileBytes(`${RECORDS}/notes.txt`)) === null, 'the refused file was stored');

    // A stored hall of fame that has been damaged, as a broken disk or an editor leaves one.
    // Stored as the page stores every change of the folder.
    await game.settle(game.evaluate(async (file, bytes) => {
      await TurfDashPage.beginChange();
      FS.writeFile(file, bytes);
      const problem = await TurfDashPage.endChange();
      if (problem) throw new Error(problem);
    }, `${RECORDS}/HOOFBEAT.txt`, DAMAGED_HALL), 'storing the damaged file');
    await game.reload();

    const players = new Players(['Ann', 'Star', 'Comet', 'Bob', 'Dash', 'Flash'], { rest: (n) => n % 3 === 0 });
    const rollPages = [];
    await playOn(game, {
      answer: async (page) => {
        if ((await page.row(23)) === 'Press a key') {
          rollPages.push(await page.rows());
          // A cursor key on the first page, a function key on the second: neither types anything.
          await page.press(rollPages.length === 1 ? 'ArrowDown' : 'F1');
          return true;
        }
        return players.answer(page);
      },
    }, async () => players.finished, 3 * 3600 * 1000, 'the game never reached its end');
    // After the closing screen's answer the cursor stops and the screen says the game is over.
    await game.until(() => game.screenHas('The game is over. Press Return, or New game, to play again.'),
      5000, 'the screen does not say the game is over');
    check((await game.cursor()) === null, 'the cursor still shows after the end');
    check(!(await game.evaluate(() => TurfDashCursor.status().blinking)), 'the cursor still blinks after the end');
    check(rollPages.length === 2, `${rollPages.length} pages of the roll of honour`);
    check(rollPages[0][0].trimEnd() === 'CHAMPIONS ROLL OF HONOUR                   Year   No of players  Total Prize',
      `roll header: ${rollPages[0][0]}`);
    check(/^ 1 \. CHAMP 1 +2001 +2 +£ 40,001$/.test(rollPages[0][2].trimEnd()), `roll row 1: ${rollPages[0][2]}`);
    check(/^ 20 \. CHAMP 20 /.test(rollPages[0][21]), `roll row 20: ${rollPages[0][21]}`);
    check(/^ 21 \. CHAMP 21 /.test(rollPages[1][2]), `second page: ${rollPages[1][2]}`);
    check(players.rests > 0, 'no horse was rested');

    // The files: the damaged one kept aside, the new hall of fame as the game writes it.
    const files = await game.evaluate((dir) => FS.readdir(dir).filter((name) => !name.startsWith('.')).sort(), RECORDS);
    check(JSON.stringify(files) === JSON.stringify(['HOOFBEAT.ROL', 'HOOFBEAT.txt', 'HOOFBEAT.txt.bak']),
      `record files: ${files}`);
    check(ascii(await game.fileBytes(`${RECORDS}/HOOFBEAT.txt.bak`)) === DAMAGED_HALL, 'the backup is not the damaged file');
    const hall = ascii(await game.fileBytes(`${RECORDS}/HOOFBEAT.txt`));
    const lines = hall.split('\r\n');
    check(lines.length === 61 && lines[60] === '' && !/\n/.test(lines.join('')), 'the hall of fame is not 60 lines ended CR LF');
    check(lines.some((line) => line.startsWith('Ann')) && lines.some((line) => line.startsWith('Bob')),
      'the players are not in the hall of fame');
    check(lines.filter((line) => line === ' 2031 ').length >= 2, 'the year of the game is not in the hall of fame');
    const savedRoll = ascii(await game.fileBytes(`${RECORDS}/HOOFBEAT.ROL`));
    check(/^ 2[123] \r\n/.test(savedRoll) && savedRoll.includes(roll.slice(numberLine(21).length)),
      'the roll lost its champions');

    // Each file downloads as it is stored.
    await game.evaluate(() => {
      window.downloaded = {};
      HTMLAnchorElement.prototype.click = function () {
        const name = this.download;
        window.downloaded[name] = fetch(this.href).then((response) => response.arrayBuffer())
          .then((buffer) => Array.from(new Uint8Array(buffer)));
      };
    });
    for (const [button, file] of [['#download-hall', 'HOOFBEAT.txt'], ['#download-roll', 'HOOFBEAT.ROL']]) {
      await game.evaluate((button) => document.querySelector(button).click(), button);
      const bytes = await game.settle(game.evaluate((file) => window.downloaded[file], file), `downloading ${file}`);
      check(ascii(bytes) === ascii(await game.fileBytes(`${RECORDS}/${file}`)), `${file} downloads other bytes`);
    }

    // A reload finds them all again in the browser's storage.
    await game.reload();
    check(ascii(await game.fileBytes(`${RECORDS}/HOOFBEAT.txt`)) === hall, 'the hall of fame did not survive a reload');
    check(ascii(await game.fileBytes(`${RECORDS}/HOOFBEAT.ROL`)) === savedRoll, 'the roll did not survive a reload');
    check(ascii(await game.fileBytes(`${RECORDS}/HOOFBEAT.txt.bak`)) === DAMAGED_HALL, 'the backup did not survive a reload');
    const stored = await game.evaluate((dir) => FS.readdir(dir).filter((name) => !name.startsWith('.')).sort(), RECORDS);
    check(JSON.stringify(stored) === JSON.stringify(files), `stored after a reload: ${stored}`);

    // A file the game would not read whole is no record file: it is refused and changes nothing.
    writeFileSync(path.join(folder, 'HOOFBEAT.txt'), `${hall}EXTRA\r\n`, 'latin1');
    await (await game.page.$('#load')).uploadFile(path.join(folder, 'HOOFBEAT.txt'));
    await game.until(async () => (await game.evaluate(() => document.getElementById('message')?.textContent ?? '')).startsWith('Not loaded'),
      10000, 'no message for a file that is no record file');
    check(ascii(await game.fileBytes(`${RECORDS}/HOOFBEAT.txt`)) === hall, 'a refused file changed the hall of fame');

    // And a browser started afresh on the same profile finds them too.
    game.checkNoErrors();
    await game.restart({ virtualTime: Date.UTC(2031, 5, 16, 9, 0, 0) });
    await game.load();
    check(ascii(await game.fileBytes(`${RECORDS}/HOOFBEAT.txt`)) === hall, 'the hall of fame did not survive a restart');
    check(ascii(await game.fileBytes(`${RECORDS}/HOOFBEAT.ROL`)) === savedRoll, 'the roll did not survive a restart');
  } finally {
    rmSync(folder, { recursive: true, force: true });
  }
});
