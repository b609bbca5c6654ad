// Loads a page and reports the text a visitor reads and any script error:
// node page-text.mjs <page or url>
import { withPage } from './browser.mjs';

await withPage(process.argv[2], async (p, errors) => {
  return { text: await p.innerText('body'), errors };
});
