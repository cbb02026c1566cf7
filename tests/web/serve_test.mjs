// scripts/web.sh serves the built site on the port PORT names, says where, hands every file out
// with the type a browser needs, and stops at Ctrl-C.
import { spawn } from 'node:child_process';
import { createServer } from 'node:net';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { check, fail, siteFromArguments } from './lib.mjs';

siteFromArguments();
const script = path.join(path.dirname(fileURLToPath(import.meta.url)), '../../scripts/web.sh');

const freePort = () => new Promise((resolve) => {
  const probe = createServer().listen(0, '127.0.0.1', () => {
    const { port } = probe.address();
    probe.close(() => resolve(port));
  });
});

const port = await freePort();
const server = spawn('bash', [script], { env: { ...process.env, PORT: String(port) }, stdio: ['ignore', 'pipe', 'pipe'] });
let said = '';
server.stdout.on('data', (chunk) => { said += chunk; });
server.stderr.on('data', (chunk) => { said += chunk; });
const ended = new Promise((resolve) => server.on('exit', (code, signal) => resolve({ code, signal })));

try {
  const address = `http://127.0.0.1:${port}/`;
  const deadline = Date.now() + 240000;
  while (!said.includes(address)) {
    if (Date.now() > deadline || server.exitCode !== null) fail(`web.sh never said where it serves: ${said}`);
    await new Promise((resolve) => setTimeout(resolve, 100));
  }
  let page = null;
  for (let tries = 0; tries < 50 && page === null; ++tries) {
    page = await fetch(address).catch(() => null);
    if (page === null) await new Promise((resolve) => setTimeout(resolve, 100));
  }
  const html = page && page.ok ? await page.text() : '';
  check(html.includes('id="screen"'), 'no page at the address');
  check(html.includes('href="unifont-LICENSE.txt"'), "the About section does not link the font's licence");
  for (const [file, type] of [['turfdash.js', 'javascript'], ['turfdash.wasm', 'application/wasm'],
    ['unifont-cp437.woff2', 'font/woff2'], ['unifont-LICENSE.txt', 'text/plain']]) {
    const response = await fetch(address + file);
    check(response.ok, `${file}: ${response.status}`);
    check((response.headers.get('content-type') ?? '').includes(type), `${file} served as ${response.headers.get('content-type')}`);
  }
  const licence = await (await fetch(address + 'unifont-LICENSE.txt')).text();
  check(licence.includes('GNU Unifont') && licence.includes('License: GPL-2+'), `the font's licence reads: ${licence.slice(0, 200)}`);
  server.kill('SIGINT');
  const stop = await Promise.race([ended, new Promise((resolve) => setTimeout(() => resolve(null), 10000))]);
  check(stop !== null, 'Ctrl-C did not stop the server');
  check(await fetch(address).then(() => false, () => true), 'the server still answers after Ctrl-C');
  console.log('PASS serve');
} catch (error) {
  console.error(`FAIL serve: ${error.isTestFailure ? error.message : error.stack}\n--- web.sh said ---\n${said}`);
  process.exitCode = 1;
} finally {
  if (server.exitCode === null && server.signalCode === null) server.kill('SIGKILL');
}
