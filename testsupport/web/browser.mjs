// Opens headless Chromium (the one on PATH, or $CHROMIUM) through playwright-core.
import { chromium } from 'playwright-core';
import { execFileSync } from 'node:child_process';

function chromiumPath() {
  if (process.env.CHROMIUM) return process.env.CHROMIUM;
  for (const name of ['chromium', 'chromium-browser', 'google-chrome']) {
    try {
      return execFileSync('which', [name], { encoding: 'utf8' }).trim();
    } catch {
      // try the next name
    }
  }
  throw new Error('no Chromium found on PATH; set CHROMIUM');
}

export async function launchBrowser() {
  return chromium.launch({
    executablePath: chromiumPath(),
    headless: true,
    // Names under the reserved ".test" domain stand for this machine, so that pages can
    // be opened on the host names a site has (www.example.test and example.test).
    args: ['--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
           '--disable-component-update', '--disable-sync', '--host-resolver-rules=MAP *.test 127.0.0.1'],
  });
}

// Opens a local file or URL in a fresh page and hands the page to fn, with the page's script
// errors from its first load on; prints fn's result as JSON.
export async function withPage(target, fn) {
  const browser = await launchBrowser();
  try {
    // The local https servers have a certificate made for the test run.
    const page = await browser.newPage({ ignoreHTTPSErrors: true });
    // A loaded machine may take long to start the browser and load a page.
    page.setDefaultTimeout(90000);
    const errors = [];
    page.on('pageerror', (e) => errors.push(String(e)));
    const url = /^[a-z]+:/.test(target) ? target : 'file://' + target;
    await page.goto(url, { waitUntil: 'load' });
    const result = await fn(page, errors);
    process.stdout.write(JSON.stringify(result));
  } finally {
    await browser.close();
  }
}
