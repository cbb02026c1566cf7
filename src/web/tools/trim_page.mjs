// Takes out of the page what the browser has no use for: the comments of its style sheet and the
// blanks that start its lines (the page has no preformatted text, so no blank counts there).
//
//   node trim_page.mjs IN OUT
import { readFileSync, writeFileSync } from 'node:fs';

const [input, output] = process.argv.slice(2);
const page = readFileSync(input, 'utf8');
writeFileSync(output, page.replace(/\/\*[^]*?\*\//g, '').replace(/\n[ \t]+/g, '\n'));
