// src/web/tools/shrink_script.mjs, which gives turfdash.js's local names short ones as the site
// is built: each case's script computes the same `result` before and after, the names it declares
// at its top and the names it takes from outside stay, its local names get shorter, and a script
// whose names cannot be told from its text (eval, with, a function declared in a block) is
// refused. Needs no browser; the SITE_DIR argument the other browser tests take is not used.
import { execFileSync } from 'node:child_process';
import { mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import vm from 'node:vm';
import { check, runTest } from './lib.mjs';

const TOOL = fileURLToPath(new URL('../../src/web/tools/shrink_script.mjs', import.meta.url));
// Where the build finds acorn (acorn_path in src/web/CMakeLists.txt).
const ACORN_PATH = process.env.NODE_PATH || '/usr/share/nodejs';

const CASES = [
  {
    what: 'a name shadowed in an inner function',
    script: `var result = (function() {
      const total = 10;
      function add(value) { const total = value * 2; return total + 1; }
      const longerName = add(total);
      return [total, longerName, (() => { let total = 3; return total; })()];
    })();`,
  },
  {
    what: 'names from outside and at the top',
    script: `var counter = 5;
    function topLevel(step) { return counter + step; }
    var result = (function() {
      const fromOutside = outsideValue;
      const local = topLevel(fromOutside);
      return { local, counter, fromOutside, math: Math.max(local, 1) };
    })();`,
    context: { outsideValue: 7 },
    stays: ['counter', 'topLevel', 'outsideValue'],
  },
  {
    what: 'shorthand properties and patterns',
    script: `var result = (function() {
      const first = 1, second = { inner: 2, other: 3, more: [4, 5, 6] };
      const { inner, other: renamed, missing = 'default', more: [head, ...tail] } = second;
      const { first: again = 9 } = { first };
      const shorthand = { first, inner, renamed, missing, head, tail, again };
      return Object.keys(shorthand).join() + ':' + JSON.stringify(shorthand);
    })();`,
  },
  {
    what: 'catch, loops, switch and labels',
    script: `var result = (function() {
      const found = [];
      outer: for (const item of [1, 2, 3, 4]) {
        for (let index = 0; index < 3; ++index) {
          if (index === item) continue outer;
          if (item === 4) break outer;
          found.push(item * 10 + index);
        }
      }
      switch (found.length) {
        case 3: { let note = 'three'; found.push(note); break; }
        default: { let note = 'other'; found.push(note); }
      }
      try { throw new Error('caught'); } catch (error) { found.push(error.message); }
      try { found.push(notDeclared); } catch { found.push('no name'); }
      for (var kept in { key: 1 }) found.push(kept);
      return found;
    })();`,
  },
  {
    what: 'classes, methods, arguments and a named function expression',
    script: `var result = (function() {
      class Counter {
        constructor(start) { this.count = start; }
        step(by) { const next = this.count + by; this.count = next; return this; }
        get doubled() { return this.count * 2; }
      }
      const factorial = function self(number) { return number <= 1 ? 1 : number * self(number - 1); };
      function countArguments() { return arguments.length; }
      const made = new Counter(2).step(3);
      return [made.count, made.doubled, factorial(5), countArguments(1, 2, 3), typeof Counter];
    })();`,
  },
];

const REFUSED = [
  { what: 'eval', script: 'var result = (function() { const local = 1; return eval("local"); })();' },
  { what: 'with', script: 'var result = (function() { const local = { a: 1 }; with (local) { return a; } })();' },
  { what: 'a function in a block', script: 'var result = (function() { if (true) { function inner() { return 1; } } return 1; })();' },
];

const run = (script, context = {}) => {
  const sandbox = vm.createContext({ ...context });
  vm.runInContext(script, sandbox);
  return JSON.stringify(sandbox.result);
};

await runTest('shrink script', async () => {
  const folder = mkdtempSync(path.join(tmpdir(), 'turfdash-shrink-'));
  const shrink = (script) => {
    const [input, output] = [path.join(folder, 'in.js'), path.join(folder, 'out.js')];
    writeFileSync(input, script);
    execFileSync(process.execPath, [TOOL, input, output], { env: { ...process.env, NODE_PATH: ACORN_PATH }, stdio: 'pipe' });
    return readFileSync(output, 'utf8');
  };
  try {
    for (const { what, script, context, stays = [] } of CASES) {
      const shrunk = shrink(script);
      const [before, after] = [run(script, context), run(shrunk, context)];
      check(after === before, `${what}: ${before} became ${after}\n${shrunk}`);
      check(shrunk.length < script.length, `${what}: nothing shorter\n${shrunk}`);
      for (const name of stays) check(new RegExp(`\\b${name}\\b`).test(shrunk), `${what}: ${name} is gone\n${shrunk}`);
    }
    for (const { what, script } of REFUSED) {
      let refused = false;
      try {
        shrink(script);
      } catch {
        refused = true;
      }
      check(refused, `a script with ${what} was shrunk`);
    }
  } finally {
    rmSync(folder, { recursive: true, force: true });
  }
});
