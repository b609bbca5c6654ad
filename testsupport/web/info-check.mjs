// Hovers the element of an info-box page and reports what the box shows:
// node info-check.mjs <page>
import { withPage } from './browser.mjs';

const page = process.argv[2];

function boxState() {
  const box = document.getElementById('infobox');
  if (!box) return { exists: false };
  const header = box.querySelector('td.boxheader');
  const content = box.querySelector('td.boxcontent');
  const table = box.querySelector('table.boxs');
  const style = (el) => {
    const s = getComputedStyle(el);
    return { background: s.backgroundColor, color: s.color, weight: s.fontWeight,
             decoration: s.textDecorationLine, fontStyle: s.fontStyle, size: s.fontSize,
             family: s.fontFamily };
  };
  const title = content.querySelector('b');
  let body = '';
  for (let n = content.querySelector('br').nextSibling; n; n = n.nextSibling) body += n.textContent;
  const r = box.getBoundingClientRect();
  const t = getComputedStyle(table);
  return {
    exists: true, display: getComputedStyle(box).display, left: r.left, top: r.top,
    header: header.textContent, title: title.textContent, body,
    headerStyle: style(header), contentStyle: style(content),
    border: t.borderTopWidth, borderColor: t.borderTopColor, width: t.width,
  };
}

await withPage(page, async (p, errors) => {
  // Keep the arguments of the call as the script receives them.
  await p.evaluate(() => {
    const original = window.infobox;
    window.infobox = function (...args) {
      window.infoboxArgs = args;
      return original.apply(this, args);
    };
  });
  const target = p.locator('[onmouseover]').first();
  const handlers = [await target.getAttribute('onmouseover'), await target.getAttribute('onmouseout')];
  await target.evaluate((el) => el.scrollIntoView({ block: 'center' }));
  const r = await target.boundingBox();
  const first = { x: Math.round(r.x + 3), y: Math.round(r.y + r.height / 2) };
  const second = { x: first.x + 4, y: first.y + 1 };
  await p.mouse.move(first.x - 50, first.y + 300);
  await p.mouse.move(first.x, first.y);
  await p.mouse.move(first.x + 1, first.y);
  const atFirst = await p.evaluate(boxState);
  await p.mouse.move(second.x, second.y);
  const atSecond = await p.evaluate(boxState);
  await p.mouse.move(r.x + r.width + 300, r.y + r.height + 300);
  const away = await p.evaluate(boxState);
  const args = await p.evaluate(() => window.infoboxArgs);
  return { handlers, args, mouse: [{ x: first.x + 1, y: first.y }, second], atFirst, atSecond,
           away: away.display, errors };
});
