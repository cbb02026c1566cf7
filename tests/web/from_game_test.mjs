// What the page shows of the game comes from the game as it starts, not from a copy in the page:
// the sixteen colours of the screen's cells, the version in the About section and the names of
// the record files on the download buttons.
import { check, runTest, siteFromArguments } from './lib.mjs';

const site = siteFromArguments();

await runTest('from_game', async (open) => {
  const game = await open(site);
  await game.load();
  await game.until(async () => (await game.row(1)) === '   ZENTHROP SOFTWARE PRESENTS:', 10000, 'credits');

  // Each cell class in its VGA colour, whether the screen shows it yet or not.
  const vga = ['#000000', '#0000AA', '#00AA00', '#00AAAA', '#AA0000', '#AA00AA', '#AA5500', '#AAAAAA',
    '#555555', '#5555FF', '#55FF55', '#55FFFF', '#FF5555', '#FF55FF', '#FFFF55', '#FFFFFF'];
  const shown = await game.evaluate(() => [...Array(16).keys()].map((n) => {
    const probe = document.createElement('span');
    probe.className = 'c' + n;
    document.getElementById('screen').appendChild(probe);
    const colour = getComputedStyle(probe).color;
    probe.remove();
    return colour;
  }));
  const rgb = (hex) => `rgb(${parseInt(hex.slice(1, 3), 16)}, ${parseInt(hex.slice(3, 5), 16)}, ${parseInt(hex.slice(5), 16)})`;
  vga.forEach((hex, n) => check(shown[n] === rgb(hex), `colour ${n} is ${shown[n]}, not ${hex}`));

  const texts = await game.evaluate(() => ({
    about: document.querySelector('#controls details p').textContent,
    hall: document.getElementById('download-hall').textContent,
    roll: document.getElementById('download-roll').textContent,
  }));
  check(texts.about.startsWith('TurfDash v2.02, the comic horse-racing game.'), `About: ${texts.about}`);
  check(texts.hall === 'Download the hall of fame (HOOFBEAT.txt)', `hall button: ${texts.hall}`);
  check(texts.roll === 'Download the roll of honour (HOOFBEAT.ROL)', `roll button: ${texts.roll}`);
});
