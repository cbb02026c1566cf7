// The site as players get it: every file compressed on the way (brotli, or gzip for a browser
// that takes only that, the file as it is for one that takes neither) but the font and the drawn
// icons, compressed in their own formats and sent as they are, paths outside the site
// refused, at most 100 KB on the first visit; the page installable (its manifest and service
// worker), the records asked to be kept; after one visit the game loads and plays with the
// network gone, and a new build replaces the one the browser kept.
import { cpSync, mkdtempSync, readFileSync, rmSync, unlinkSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { check, runTest, serve, siteFromArguments } from './lib.mjs';

const built = siteFromArguments();
const FIRST_VISIT_LIMIT = 100 * 1024;
// Compressed in their own formats: sent as they are, whatever the browser takes.
const COMPRESSED_ALREADY = /\.(woff2|png)$/;

// The response to GET `address` (sent as it is, not tidied as a URL), as it came over the wire:
// fetch() would decompress it.
const raw = (server, address, headers) => new Promise((resolve, reject) => {
  import('node:http').then(({ get }) => {
    get({ host: '127.0.0.1', port: server.port, path: `/${address}`, headers }, (response) => {
      const chunks = [];
      response.on('data', (chunk) => chunks.push(chunk));
      response.on('end', () => resolve({ status: response.statusCode, headers: response.headers, body: Buffer.concat(chunks) }));
    }).on('error', reject);
  });
});

async function checkServer(site) {
  // A compressed copy of the font left beside it is not sent either.
  writeFileSync(path.join(site, 'unifont-cp437.woff2.br'), 'a copy compressed again');
  const server = await serve(site);
  try {
    const files = [['', 'index.html', 'text/html'], ['turfdash.js', 'turfdash.js', 'text/javascript'],
      ['turfdash.wasm', 'turfdash.wasm', 'application/wasm'], ['unifont-cp437.woff2', 'unifont-cp437.woff2', 'font/woff2'],
      ['sw.js', 'sw.js', 'text/javascript'], ['manifest.webmanifest', 'manifest.webmanifest', 'application/manifest+json'],
      ['icon-192.png', 'icon-192.png', 'image/png'], ['icon.svg', 'icon.svg', 'image/svg+xml'],
      ['unifont-LICENSE.txt', 'unifont-LICENSE.txt', 'text/plain']];
    const encodings = [['gzip, deflate, br, zstd', 'br', '.br'], ['gzip', 'gzip', '.gz'],
      ['br;q=0, gzip;q=0.5', 'gzip', '.gz'], ['identity', undefined, ''], [undefined, undefined, '']];
    for (const [address, file, type] of files) {
      for (const [accept, compressed, compressedSuffix] of encodings) {
        const [encoding, suffix] = COMPRESSED_ALREADY.test(file) ? [undefined, ''] : [compressed, compressedSuffix];
        const response = await raw(server, address, accept === undefined ? {} : { 'Accept-Encoding': accept });
        const what = `${file} for "${accept}"`;
        check(response.status === 200, `${what}: ${response.status}`);
        check(response.headers['content-encoding'] === encoding, `${what} sent as ${response.headers['content-encoding']}`);
        check((response.headers['content-type'] ?? '').startsWith(type), `${what} typed ${response.headers['content-type']}`);
        check(response.body.equals(readFileSync(path.join(site, file + suffix))), `${what}: not the bytes of ${file + suffix}`);
        check(response.headers.vary === 'Accept-Encoding', `${what}: no Vary`);
      }
    }
    // A file unchanged since the browser's copy comes back as "not modified".
    const first = await raw(server, 'turfdash.js', { 'Accept-Encoding': 'br' });
    const again = await raw(server, 'turfdash.js', { 'Accept-Encoding': 'br', 'If-None-Match': first.headers.etag });
    check(again.status === 304 && again.body.length === 0, `a second fetch: ${again.status}, ${again.body.length} B`);
    for (const outside of ['../', '..%2f..%2fetc%2fpasswd', '%2e%2e/%2e%2e/etc/passwd', 'a/../../x.txt', '.git/config',
      'turfdash.js%00.txt', '/etc/passwd', 'missing.js', 'unifont-cp437.woff2.br', 'turfdash.js.br', '%ff.txt', '..\\..\\x.txt']) {
      const response = await raw(server, outside, { 'Accept-Encoding': 'br' });
      check(response.status === 404, `${outside} answered ${response.status}`);
    }
  } finally {
    server.stop();
    unlinkSync(path.join(site, 'unifont-cp437.woff2.br'));
  }
}

await runTest('offline', async (open) => {
  const folder = mkdtempSync(path.join(tmpdir(), 'turfdash-site-'));
  try {
    const site = path.join(folder, 'site');
    cpSync(built, site, { recursive: true });
    await checkServer(site);

    const game = await open(site);
    await game.load();
    await game.evaluate(() => navigator.serviceWorker.ready);
    await game.until(async () => game.evaluate(() => navigator.serviceWorker.controller !== null), 10000,
      'the service worker never took the page');
    const kept = await game.evaluate(async () => {
      const names = await caches.keys();
      const cache = await caches.open(names[0]);
      return { names, files: (await cache.keys()).map((request) => new URL(request.url).pathname) };
    });
    check(kept.names.length === 1 && /^turfdash-[0-9a-f]{16}$/.test(kept.names[0]), `caches: ${kept.names}`);
    for (const file of ['/', '/turfdash.js', '/turfdash.wasm', '/unifont-cp437.woff2', '/manifest.webmanifest']) {
      check(kept.files.includes(file), `${file} is not kept: ${kept.files}`);
    }

    // The first visit: every file compressed, at most 100 KB in all.
    const firstVisit = game.server.requests.filter((request) => request.method === 'GET');
    const sent = firstVisit.reduce((sum, request) => sum + request.bytes, 0);
    check(firstVisit.every((request) => request.status === 304 ||
      request.encoding === (COMPRESSED_ALREADY.test(request.path) ? 'identity' : 'br')),
      `not all compressed, or compressed again: ${JSON.stringify(firstVisit)}`);
    // Each file once, and asked at most once more, by the worker as it keeps it: the page's icon,
    // for the tab and for the manifest, too.
    const paths = firstVisit.filter((request) => request.status === 200).map((request) => request.path);
    check(new Set(paths).size === paths.length, `a file came twice: ${paths}`);
    for (const file of new Set(firstVisit.map((request) => request.path))) {
      const asked = firstVisit.filter((request) => request.path === file).length;
      check(asked <= 2, `${file} was asked for ${asked} times`);
    }
    for (const request of firstVisit) console.log(`  ${request.path} ${request.status} ${request.encoding}: ${request.bytes} B`);
    check(sent <= FIRST_VISIT_LIMIT, `the first visit took ${sent} B: ${JSON.stringify(firstVisit)}`);
    console.log(`first visit: ${firstVisit.length} requests, ${sent} B`);

    // Installable: the manifest the page names.
    const manifest = await game.evaluate(async () => {
      const link = document.querySelector('link[rel="manifest"]');
      return link ? (await fetch(link.href)).json() : null;
    });
    check(manifest && manifest.name === 'TurfDash' && manifest.display === 'standalone' && manifest.orientation === 'any',
      `manifest: ${JSON.stringify(manifest)}`);
    const icons = manifest.icons.map((icon) => icon.sizes);
    check(icons.includes('192x192') && icons.includes('512x512') && icons.includes('any'), `icons: ${icons}`);
    for (const icon of manifest.icons) {
      const loaded = await game.evaluate(async (src) => {
        const image = new Image();
        image.src = src;
        await image.decode();
        return [image.naturalWidth, image.naturalHeight];
      }, icon.src);
      check(icon.sizes === 'any' || icon.sizes === `${loaded[0]}x${loaded[1]}`, `${icon.src} is ${loaded}`);
    }
    const installable = await game.cdp.send('Page.getInstallabilityErrors');
    check(installable.installabilityErrors.length === 0, `not installable: ${JSON.stringify(installable.installabilityErrors)}`);

    // The side panel says whether the records are kept for good, as the browser answered.
    const storage = await game.evaluate(async () => ({
      persisted: await navigator.storage.persisted(), shown: document.getElementById('storage').dataset.persisted,
      text: document.getElementById('storage').textContent,
    }));
    check(storage.shown === String(storage.persisted) && storage.text.startsWith('Records: '), `storage: ${JSON.stringify(storage)}`);

    // With the network gone, the page loads from what the browser kept and the game plays.
    const before = game.server.requests.length;
    await game.page.setOfflineMode(true);
    await game.page.reload({ waitUntil: 'load' });
    await game.until(async () => game.screenHas('ZENTHROP SOFTWARE PRESENTS'), 10000, 'no credits offline');
    await game.press('Enter');
    await game.until(async () => (await game.row(5)) === 'How Many Players (1-10):', 30000, 'offline, the game did not go on');
    await game.page.goto(`${game.server.url}index.html`, { waitUntil: 'load' });
    await game.until(async () => game.screenHas('ZENTHROP SOFTWARE PRESENTS'), 10000, 'no page offline at index.html');
    // (The browser's own look for a newer worker is not the page's and goes past the emulation.)
    const reached = game.server.requests.slice(before).filter((request) => request.path !== '/sw.js');
    check(reached.length === 0, `the offline page reached the server: ${JSON.stringify(reached)}`);
    await game.page.setOfflineMode(false);

    // A new build: the browser takes its worker, whose cache replaces the old one.
    const index = readFileSync(path.join(site, 'index.html'), 'utf8').replace('<title>TurfDash</title>', '<title>TurfDash, new</title>');
    writeFileSync(path.join(site, 'index.html'), index);
    const worker = readFileSync(path.join(site, 'sw.js'), 'utf8').replace(/turfdash-[0-9a-f]{16}/, 'turfdash-0123456789abcdef');
    writeFileSync(path.join(site, 'sw.js'), worker);
    for (const file of ['index.html', 'sw.js']) for (const suffix of ['.br', '.gz']) unlinkSync(path.join(site, file + suffix));
    await game.page.reload({ waitUntil: 'load' });
    await game.until(async () => (await game.evaluate(() => caches.keys())).join() === 'turfdash-0123456789abcdef', 10000,
      'the new build did not replace the kept one');
    await game.page.reload({ waitUntil: 'load' });
    check((await game.evaluate(() => document.title)) === 'TurfDash, new', 'the page is still the old build');
  } finally {
    rmSync(folder, { recursive: true, force: true });
  }
});
