// A page the browser keeps from the game's own files cannot start the game, and says why beside
// the screen instead of showing a blank page: opened from a file, or in a sandboxed frame.
import { check, runTest, siteFromArguments } from './lib.mjs';

const site = siteFromArguments();

const PLACES = [
  {
    what: 'a file opened in the browser',
    open: async (game) => {
      await game.page.goto(`file://${site}/index.html`);
      return game.page.mainFrame();
    },
    said: 'TurfDash cannot start from a file opened in the browser: the browser keeps such a page from the game\'s other files. Serve the site\'s folder (scripts/web.sh does) and open its address.',
  },
  {
    what: 'a sandboxed frame',
    open: async (game) => {
      await game.page.goto(`${game.server.url}unifont-LICENSE.txt`);
      await game.page.setContent(`<iframe sandbox="allow-scripts" src="${game.server.url}" width="1000" height="700"></iframe>`);
      await game.page.waitForFrame((frame) => frame.url() === game.server.url);
      return game.page.frames().find((frame) => frame.url() === game.server.url);
    },
    said: 'TurfDash cannot start in a sandboxed frame: the browser keeps it from the game\'s files and storage. Open the game in a page of its own.',
  },
];

for (const { what, open: openPlace, said } of PLACES) await runTest(`cannot start in ${what}`, async (open) => {
  const game = await open(site);
  const frame = await openPlace(game);
  const message = () => frame.evaluate(() => document.getElementById('message')?.textContent ?? '');
  for (let waited = 0; (await message()) !== said; waited += 100) {
    check(waited < 10000, `the page says: ${await message()}`);
    await new Promise((resolve) => setTimeout(resolve, 100));
  }
  // The browser says on its console what it refused the page; the page itself throws nothing.
  const thrown = game.errors.filter((error) => error.startsWith('page error'));
  check(thrown.length === 0, `the page threw:\n${thrown.join('\n')}`);
  game.errors.length = 0;
});
