import { GamePage } from './lib.mjs';
import { Players, playToFinalStandings } from './players.mjs';
const game = await GamePage.open('/work/wt-browser/build/web/site', { virtualTime: Date.UTC(2031, 5, 15, 16, 0, 0) });
await game.page.evaluateOnNewDocument(() => {
  window.marks = [];
  const open = IDBDatabase.prototype.transaction;
  IDBDatabase.prototype.transaction = function (...args) {
    const t = open.apply(this, args);
    const started = performance.now();
    t.addEventListener('complete', () => window.marks.push([args[1] || 'ro', Math.round(started - window.spaceAt), Math.round(performance.now() - window.spaceAt)]));
    return t;
  };
});
await game.load();
const players = new Players(['Cap', 'Star', 'Comet']);
await playToFinalStandings(game, players);
for (let i = 0; i < 3; ++i) {
await game.evaluate(() => { window.marks = []; window.spaceAt = performance.now(); window.realAt = Date.now(); });
}
await game.press('Space');
const t0 = Date.now();
await game.cdp.send('Emulation.setVirtualTimePolicy', { policy: 'advance', budget: 60000 });
const seen = [];
for (let n = 0; n < 400; ++n) { const k = await game.evaluate(() => window.marks.length); if (seen.length < k) seen.push([k, Date.now() - t0]); if (k >= 4) break; }
console.log(JSON.stringify(seen));
await game.close();
