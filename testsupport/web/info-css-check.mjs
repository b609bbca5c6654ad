// Lists the declarations of a style sheet that Chromium does not know:
// node info-css-check.mjs <sheet>
import { readFileSync } from 'node:fs';
import { withPage } from './browser.mjs';

const sheet = readFileSync(process.argv[2], 'latin1');
const declarations = [...sheet.matchAll(/([a-z-]+)\s*:\s*([^;{}]*);/g)].map((m) => [m[1], m[2].trim()]);

await withPage('about:blank', (p) =>
  p.evaluate((list) => list.filter(([name, value]) => !CSS.supports(name, value))
                           .map(([name, value]) => name + ': ' + value), declarations));
