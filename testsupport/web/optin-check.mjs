// Fills and submits the opt-in form of a page and reports what followed:
// node optin-check.mjs <url> <mode> <name> <email> [<expected text>]
// mode "silent": waits until the stage shows the expected text; "normal": waits
// for the browser to leave the page; "prompt": waits for a dialog.
import { withPage } from './browser.mjs';

const [url, mode, name, email, expected] = process.argv.slice(2);

await withPage(url, async (p, errors) => {
  const dialogs = [];
  const dialogSeen = new Promise((resolve) => {
    p.on('dialog', async (d) => {
      dialogs.push(d.message());
      await d.dismiss();
      resolve();
    });
  });
  // The progress picture as it showed while the back end was asked: the request is
  // held until the picture has loaded or failed.
  let progress = null;
  await p.route(/zarvel\.php/, async (route) => {
    progress = await p.evaluate(async () => {
      const img = document.querySelector('.zarvel_status img');
      if (!img) return null;
      if (!img.complete) await new Promise((done) => { img.onload = img.onerror = done; });
      return { src: img.getAttribute('src'), width: img.naturalWidth };
    });
    await route.continue();
  });
  await p.waitForSelector('.zarvel_stage form', { state: 'attached' });
  const fields = await p.evaluate(([name, email]) => {
    const form = document.querySelector('.zarvel_stage form');
    const values = {};
    let nameSet = false;
    let emailSet = false;
    for (const field of form.elements) {
      if (!field.name) continue;
      const type = (field.type || '').toLowerCase();
      if (type === 'text' && /mail/i.test(field.name) && !emailSet) {
        field.value = email;
        emailSet = true;
      } else if (type === 'text' && /name/i.test(field.name) && !nameSet) {
        field.value = name;
        nameSet = true;
      }
      values[field.name] = field.value;
    }
    return values;
  }, [name, email]);
  const submit = p.locator('.zarvel_stage [type=submit]').first();
  if (mode === 'normal') {
    await Promise.all([p.waitForNavigation({ waitUntil: 'load' }), submit.click()]);
  } else if (mode === 'prompt') {
    await submit.click();
    await dialogSeen;
  } else {
    await submit.click();
    // An empty expected text stands for markup in place of the form (an overlay, a picture).
    await p.waitForFunction((text) => {
      const stage = document.querySelector('.zarvel_stage');
      return text ? stage.innerText.includes(text) : !stage.querySelector('form');
    },
      expected, { timeout: 60000 }).catch(() => {});
  }
  const stage = await p.evaluate(() => {
    const s = document.querySelector('.zarvel_stage');
    // holds: nothing of the stage's content runs out of its box
    return s ? { html: s.innerHTML, text: s.innerText.trim(), form: !!s.querySelector('form'),
                 holds: s.scrollHeight <= s.clientHeight + 1 }
             : null;
  }).catch(() => null);
  const stages = await p.evaluate(() => document.querySelectorAll('.zarvel_stage').length)
    .catch(() => 0);
  return { fields, dialogs, errors, stage, stages, progress, url: p.url(),
           body: await p.innerText('body') };
});
