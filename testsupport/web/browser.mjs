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
    args: ['--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
           '--disable-component-update', '--disable-sync'],
  });
}

// Opens a local file or URL in a fresh page and hands the page to fn; prints fn's result as JSON.
export async function withPage(target, fn) {
  const browser = await launchBrowser();
  try {
    const page = await browser.newPage();
    const url = /^[a-z]+:/.test(target) ? target : 'file://' + target;
    await page.goto(url, { waitUntil: 'load' });
    const result = await fn(page);
    process.stdout.write(JSON.stringify(result));
  } finally {
    await browser.close();
  }
}
