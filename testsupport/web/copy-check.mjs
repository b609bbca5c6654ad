// Loads a generated sales page and reports what a visitor would meet:
// the pictures, any placeholder left over, and where the two order buttons lead.
// Usage: node copy-check.mjs <page.html>
import { withPage } from './browser.mjs';

const pagePath = process.argv[2];

// Web addresses are answered locally, so a click shows where it would have gone.
async function destinationOf(page, buttonValue) {
  await page.goto('file://' + pagePath, { waitUntil: 'load' });
  const button = page.locator(`input[value="${buttonValue}"]`);
  if ((await button.count()) === 0) return null;
  const request = page.waitForRequest((r) => r.isNavigationRequest() && !r.url().startsWith('file:'));
  await button.first().click();
  return (await request).url();
}

await withPage(pagePath, async (page) => {
  await page.route(/^https?:/, (route) =>
    route.request().resourceType() === 'document'
      ? route.fulfill({ status: 200, contentType: 'text/html', body: '<p>order</p>' })
      : route.abort());
  const images = await page.$$eval('img', (all) =>
    all.map((img) => ({ src: img.getAttribute('src'), width: img.naturalWidth })));
  const html = await page.content();
  return {
    images,
    placeholderLeft: html.includes('%%'),
    order: await destinationOf(page, 'Click Here To Order Now!'),
    clickBank: await destinationOf(page, 'Click Here To Pay With ClickBank!'),
  };
});
