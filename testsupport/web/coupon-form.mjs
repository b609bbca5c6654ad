// Plays a visitor on a page with the coupon form: types the code, submits it
// and reports where the browser lands and what it shows there.
// Usage: node coupon-form.mjs <page URL> <code>
import { withPage } from './browser.mjs';

const [pageUrl, code] = process.argv.slice(2);

await withPage(pageUrl, async (page) => {
  const form = page.locator('form');
  const fields = await form.locator('input').evaluateAll((inputs) =>
    inputs.map((i) => ({ name: i.name, type: i.type, value: i.value })));
  await page.fill('input[name="coupcode"]', code);
  await Promise.all([page.waitForNavigation({ waitUntil: 'load' }),
                     page.click('input[type="submit"]')]);
  return { fields, landed: page.url(), text: (await page.textContent('body')).trim() };
});
