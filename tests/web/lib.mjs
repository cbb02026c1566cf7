// Shared by the browser tests and benchmarks: serves the built site, opens it in Debian's headless
// chromium through puppeteer-core, reads the screen and types keys. Time in the page is the
// DevTools protocol's virtual time, so a whole game runs in seconds: the page is read between
// time budgets, never with puppeteer's waitFor helpers, which stall while time stands still.
//
// Each test is `node tests/web/NAME_test.mjs SITE_DIR` and exits 0 when it passes, 77 when this
// machine lacks chromium (outside CI), and 1 with the screen shown when it fails.

import { spawn, execFileSync } from 'node:child_process';
import { mkdtempSync, rmSync, existsSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import puppeteer from 'puppeteer-core';

export const SKIP = 77;
export const ROWS = 25;
export const COLUMNS = 80;

export function siteFromArguments() {
  const site = process.argv[2];
  if (!site || !existsSync(path.join(site, 'index.html'))) {
    console.error(`usage: node ${path.basename(process.argv[1])} SITE_DIR (with index.html built)`);
    process.exit(2);
  }
  return path.resolve(site);
}

export function chromiumPath() {
  if (process.env.CHROMIUM) return process.env.CHROMIUM;
  for (const name of ['chromium', 'chromium-browser']) {
    try {
      return execFileSync('sh', ['-c', `command -v ${name}`], { encoding: 'utf8' }).trim();
    } catch {
      // not this one
    }
  }
  return null;
}

const SERVER = fileURLToPath(new URL('../../scripts/serve_site.py', import.meta.url));

// Serves `site` on 127.0.0.1 with the server that scripts/web.sh uses, on `port` or a free one.
// `requests` lists what it has answered: method, path, status, encoding and bytes sent.
export async function serve(site, port = 0) {
  const server = spawn('python3', ['-u', SERVER, site, String(port)], { stdio: ['ignore', 'pipe', 'pipe'] });
  const requests = [];
  let said = '';
  server.stderr.on('data', (chunk) => {
    said += chunk;
    const lines = said.split('\n');
    said = lines.pop();
    for (const line of lines) {
      const found = /^(\S+) (\S+) (\d+) (\S+) (\d+)$/.exec(line);
      if (found) requests.push({ method: found[1], path: found[2], status: Number(found[3]), encoding: found[4], bytes: Number(found[5]) });
    }
  });
  const served = await new Promise((resolve, reject) => {
    let seen = '';
    server.stdout.on('data', (chunk) => {
      seen += chunk;
      const found = /port (\d+)/.exec(seen);
      if (found) resolve(Number(found[1]));
    });
    server.on('exit', (code) => reject(new Error(`the web server stopped (${code}): ${seen}${said}`)));
  });
  return { url: `http://127.0.0.1:${served}/`, port: served, requests, stop: () => server.kill() };
}

export function fail(message) {
  const error = new Error(message);
  error.isTestFailure = true;
  throw error;
}

export function check(condition, message) {
  if (!condition) fail(message);
}

export function repeat(text, times) {
  return text.repeat(times);
}

// A page read while it reloads has nothing to show yet.
function whileNavigating(error) {
  if (/context was destroyed|Cannot find context|detached/i.test(error.message)) return false;
  throw error;
}

// A browser with the game's site open. `virtualTime` starts the page's clock at that time
// (milliseconds since 1970) and moves it only through `advance`; `timezone` (such as
// "Asia/Tokyo") is the page's local time zone. The browser's storage belongs to the `profile`
// folder (a fresh one by default) and the site's address, which stays the same through `restart`.
export class GamePage {
  static async open(site, { virtualTime = null, timezone = null, viewport = { width: 1280, height: 800 },
    profile = null } = {}) {
    const executablePath = chromiumPath();
    if (!executablePath) {
      if (process.env.CI) fail('chromium is not installed');
      console.log('SKIP: no chromium on this machine');
      process.exit(SKIP);
    }
    const game = new GamePage();
    game.server = await serve(site);
    game.profile = profile ?? mkdtempSync(path.join(tmpdir(), 'turfdash-chromium-'));
    game.ownProfile = profile === null;
    game.launchOptions = { executablePath, viewport };
    game.errors = [];
    game.virtualTime = virtualTime;
    game.timezone = timezone;
    game.tabs = [game];
    await game.launch();
    await game.newPage();
    return game;
  }

  async launch() {
    const args = ['--headless', '--disable-gpu', '--disable-quic', '--no-first-run',
      '--disable-background-networking', '--disable-component-update', '--disable-sync',
      '--disable-background-timer-throttling', '--disable-renderer-backgrounding'];
    // Chromium refuses to start as root without this; it is never needed otherwise.
    if (process.getuid?.() === 0) args.push('--no-sandbox');
    const { executablePath, viewport } = this.launchOptions;
    this.browser = await puppeteer.launch({ executablePath, args, headless: true, userDataDir: this.profile,
      defaultViewport: viewport });
  }

  // The browser closed and started again on the same profile and site, as a player quits it and
  // comes back later: every tab goes and the browser's storage stays. The page is opened afresh,
  // its clock at `virtualTime`, to be loaded. Only for the first GamePage, whose browser it is.
  async restart({ virtualTime = this.virtualTime } = {}) {
    await this.browser.close();
    this.virtualTime = virtualTime;
    this.tabs = [this];
    this.loaded = false;
    await this.launch();
    await this.newPage();
  }

  // Another tab of the same browser on the same site, with a clock of its own, to be loaded.
  // Closing the first GamePage closes it too.
  async openTab() {
    const tab = new GamePage();
    Object.assign(tab, { server: this.server, profile: this.profile, ownProfile: false, browser: this.browser,
      errors: this.errors, virtualTime: this.virtualTime, timezone: this.timezone, tabs: this.tabs });
    this.tabs.push(tab);
    await tab.newPage();
    return tab;
  }

  // Of several tabs playing the game, the one read is brought to the front first, as a player
  // looks at the tab they play in: a hidden page draws its screen only once it is shown again.
  async look() {
    const playing = this.tabs.filter((tab) => tab.loaded && !tab.page.isClosed());
    if (playing.length < 2 || !(await this.page.evaluate(() => document.hidden))) return;
    await this.page.bringToFront();
    await this.page.evaluate(() => new Promise((resolve) => {
      if (!document.hidden) resolve();
      else document.addEventListener('visibilitychange', resolve, { once: true });
    }));
  }

  async newPage() {
    this.page = await this.browser.newPage();
    this.page.on('console', (message) => {
      if (message.type() === 'error' || message.type() === 'warn') this.errors.push(`console ${message.type()}: ${message.text()}`);
    });
    this.page.on('pageerror', (error) => this.errors.push(`page error: ${error.message}`));
    this.cdp = await this.page.createCDPSession();
    if (this.timezone !== null) await this.cdp.send('Emulation.setTimezoneOverride', { timezoneId: this.timezone });
    if (this.virtualTime !== null) {
      // Time stands still until the first budget; the page loads as in real time meanwhile.
      await this.cdp.send('Emulation.setVirtualTimePolicy',
        { policy: 'pause', initialVirtualTime: this.virtualTime / 1000 });
    }
  }

  // Loads the page; with virtual time it then runs until the game has drawn its first screen.
  async load() {
    this.loaded = true;
    if (this.virtualTime === null) {
      await this.page.goto(this.server.url, { waitUntil: 'load' });
      return;
    }
    // The page loads only as its time moves on.
    const navigation = this.page.goto(this.server.url, { waitUntil: 'domcontentloaded' });
    let loaded = false;
    navigation.then(() => { loaded = true; }, () => { loaded = true; });
    await this.until(async () => loaded && (await this.text()).trim() !== '', 10000,
      'the game never drew a screen', 20);
    await navigation;
  }

  async reload() {
    await this.page.close();
    await this.newPage();
    await this.load();
  }

  // Moves the page's clock on by `milliseconds`, letting everything due meanwhile run.
  async advance(milliseconds) {
    if (this.virtualTime === null) {
      await new Promise((resolve) => setTimeout(resolve, milliseconds));
      return;
    }
    const expired = new Promise((resolve) => this.cdp.once('Emulation.virtualTimeBudgetExpired', resolve));
    await this.cdp.send('Emulation.setVirtualTimePolicy', { policy: 'advance', budget: milliseconds });
    await expired;
  }

  // Runs the page until `condition` holds, at most `limit` ms of its time; fails with `what`.
  async until(condition, limit, what, step = 200) {
    for (let spent = 0; spent <= limit; spent += step) {
      if (await condition().catch(whileNavigating)) return;
      await this.advance(step);
    }
    fail(`${what} (after ${limit / 1000} s of the page's time)`);
  }

  // Waits for something the page does in its own time (reading files, IndexedDB), moving the
  // page's clock on meanwhile.
  async settle(promise, what, limit = 10000) {
    let done = false;
    const result = promise.finally(() => { done = true; });
    for (let spent = 0; !done; spent += 50) {
      if (spent > limit) fail(`${what} never finished`);
      await this.advance(50);
    }
    return result;
  }

  // The bytes of a file in the page's file system, or null when it is not there.
  async fileBytes(file) {
    return this.evaluate((file) => {
      try {
        return Array.from(FS.readFile(file));
      } catch {
        return null;
      }
    }, file);
  }

  // The screen as 25 rows of 80 characters, as the page holds it: the rows' text in the document,
  // which the page writes lazily under its picture, brought up to date first.
  async rows() {
    await this.look();
    return this.page.evaluate(() => {
      TurfDashPage.writeRows();
      return [...document.querySelectorAll('#screen .row')].map((row) => row.textContent);
    });
  }

  async text() {
    await this.look();
    return this.page.evaluate(() => {
      TurfDashPage.writeRows();
      return document.getElementById('screen').innerText;
    });
  }

  // Row `n` (from 1) with its trailing blanks cut.
  async row(n) {
    return (await this.rows())[n - 1].trimEnd();
  }

  async screenHas(text) {
    return (await this.rows()).some((row) => row.includes(text));
  }

  // The colours of columns `from` to `to` of row `n` as hex digits, "e" for yellow.
  async colours(n, from, to) {
    return this.page.evaluate((n, from, to) => {
      TurfDashPage.writeRows();
      let digits = '';
      for (const run of [...document.querySelectorAll('#screen .row')][n - 1].children) {
        const colour = Number(/c(\d+)/.exec(run.className)[1]).toString(16);
        digits += colour.repeat([...run.textContent].length);
      }
      return digits.slice(from - 1, to);
    }, n, from, to);
  }

  // Where the text cursor shows, as {row, column}, or null.
  async cursor() {
    return this.page.evaluate(() => {
      const mark = document.getElementById('cursor');
      if (mark.hidden) return null;
      return { row: parseFloat(mark.style.top) + 1, column: parseFloat(mark.style.left) * 2 + 1 };
    });
  }

  // Whether the game sleeps in a wait for a key with nothing typed.
  async waitingForKey() {
    return this.page.evaluate(() => TurfDashPage.status().waitingForKey);
  }

  async press(...keys) {
    for (const key of keys) await this.page.keyboard.press(key);
  }

  async type(text) {
    await this.page.keyboard.type(text);
  }

  // A key press of a character the test keyboard does not have, as a real keyboard sends it.
  async pressCharacter(character) {
    await this.cdp.send('Input.dispatchKeyEvent', { type: 'keyDown', key: character, text: character });
    await this.cdp.send('Input.dispatchKeyEvent', { type: 'keyUp', key: character });
  }

  async evaluate(fn, ...args) {
    return this.page.evaluate(fn, ...args);
  }

  async screenshot(file) {
    await this.page.screenshot({ path: file });
  }

  checkNoErrors() {
    check(this.errors.length === 0, `the page reported:\n${this.errors.join('\n')}`);
  }

  async close() {
    await this.browser.close().catch(() => {});
    this.server.stop();
    if (this.ownProfile) rmSync(this.profile, { recursive: true, force: true });
  }
}

// Runs a test body with a page, printing the screen when it fails.
export async function runTest(name, body) {
  let game = null;
  const opened = async (...args) => {
    game = await GamePage.open(...args);
    return game;
  };
  try {
    await body(opened);
    if (game) game.checkNoErrors();
    console.log(`PASS ${name}`);
    if (process.exitCode !== 1) process.exitCode = 0;  // a file of several tests fails if one does
  } catch (error) {
    console.error(`FAIL ${name}: ${error.isTestFailure ? error.message : error.stack}`);
    if (game) {
      const rows = await game.rows().catch(() => null);
      if (rows) console.error(`--- screen ---\n${rows.map((row) => row.trimEnd()).join('\n')}`);
      if (game.errors.length) console.error(`--- page ---\n${game.errors.join('\n')}`);
    }
    process.exitCode = 1;
  } finally {
    if (game) await game.close();
  }
}
