// Languages in the browser: a CJK language's faces are not in the first download; choosing the
// language fetches its two faces (and no others), the game takes them at once, and the next visit
// fetches them before the game starts, so its first frame already has them.
import { startServer, launch, watchConsole, waitButtons, buttonCentre, fail, WAIT } from './lib.mjs';

const FACES = { ja: ['NotoSansJP-Regular.otf', 'NotoSansJP-Bold.otf'], zh: ['NotoSansSC-Regular.otf', 'NotoSansSC-Bold.otf'] };
const server = await startServer();
const browser = await launch({ width: 450, height: 800 });
try {
  const page = await browser.newPage();
  const log = watchConsole(page);
  const fetched = [];
  page.on('requestfinished', (r) => { const m = /\/fonts\/([^/?]+)$/.exec(r.url()); if (m) fetched.push(m[1]); });
  await page.goto(server.url + '?uidump=1&nosw&lang=en');
  let ui = await waitButtons(page, 'ui => ui.layer === "home"', 'the home screen');
  if (fetched.length) fail(`English fetched ${fetched}`);

  // The home screen's language button goes to the next language; on to the first CJK one.
  let lang = 'en';
  for (let i = 0; i < 4 && !FACES[lang]; i++) {
    const c = await buttonCentre(page, ui, 'LanguageButton');
    await page.mouse.click(c.x, c.y);
    await page.waitForFunction((was) => localStorage.getItem('tamblor.lang') !== was, { timeout: WAIT }, lang);
    lang = await page.evaluate(() => localStorage.getItem('tamblor.lang'));
    ui = await waitButtons(page, 'ui => ui.layer === "home"', 'the home screen in ' + lang);
  }
  if (!FACES[lang]) fail(`the language button never reached Chinese or Japanese (${lang})`);
  await page.waitForFunction(() => (window.Module.tamblorFontsArrived || 0) >= 2, { timeout: WAIT });
  if (JSON.stringify([...fetched].sort()) !== JSON.stringify([...FACES[lang]].sort()))
    fail(`choosing ${lang} fetched ${JSON.stringify(fetched)}, not ${JSON.stringify(FACES[lang])}`);
  const inFs = await page.evaluate((names) => names.every((n) => window.Module.FS.analyzePath('/fonts/' + n).exists), FACES[lang]);
  if (!inFs) fail('the fetched faces are not where the game looks');

  // The next visit in that language has its faces before the first frame.
  fetched.length = 0;
  log.length = 0;
  await page.reload();
  await waitButtons(page, 'ui => ui.layer === "home"', 'the home screen after the reload');
  const family = lang === 'ja' ? 'Noto Sans CJK JP' : 'Noto Sans CJK SC';
  if (log.some((l) => l.includes(`'${family}' not found`))) fail(`the reload started without ${family}:\n${log.join('\n')}`);
  if (!FACES[lang].every((f) => fetched.includes(f))) fail(`the reload fetched ${JSON.stringify(fetched)}`);
  console.log(`${lang}: fetched ${FACES[lang].join(', ')} when chosen and before the next start`);
  console.log('ok');
} finally {
  await browser.cleanup();
  await server.stop();
}
