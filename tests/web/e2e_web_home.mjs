// The first visit: the page loads to the home screen, weighs at most 8 MB on the wire before it,
// and the home screen is the game's own (its buttons, drawn by the game).
import { startServer, launch, watchConsole, waitButtons, fail } from './lib.mjs';

const LIMIT_BYTES = 8 * 1024 * 1024;
// A stall, not a speed target: a cold load here takes a few seconds (the note gives the figures).
const LIMIT_MS = 90000;

const server = await startServer();
const browser = await launch({ width: 450, height: 800 });
try {
  const page = await browser.newPage();
  watchConsole(page);
  const cdp = await page.createCDPSession();
  await cdp.send('Network.enable');
  await cdp.send('Network.setCacheDisabled', { cacheDisabled: true });
  const sizes = new Map();
  cdp.on('Network.responseReceived', (e) => sizes.set(e.requestId, { url: e.response.url, bytes: 0 }));
  cdp.on('Network.loadingFinished', (e) => { if (sizes.has(e.requestId)) sizes.get(e.requestId).bytes = e.encodedDataLength; });

  const began = Date.now();
  await page.goto(server.url + '?uidump=1&nosw');
  const ui = await waitButtons(page, 'ui => ui.layer === "home"', 'the home screen');
  const ms = Date.now() - began;

  const loaded = [...sizes.values()];
  const total = loaded.reduce((sum, r) => sum + r.bytes, 0);
  for (const r of loaded) console.log(`  ${r.url.replace(server.url, '')}: ${r.bytes} bytes on the wire`);
  console.log(`home screen after ${ms} ms; ${loaded.length} files, ${total} bytes (${(total / 1048576).toFixed(2)} MB) on the wire`);
  if (total > LIMIT_BYTES) fail(`the first visit loaded ${total} bytes before the home screen (at most ${LIMIT_BYTES})`);
  if (ms > LIMIT_MS) fail(`the home screen took ${ms} ms (at most ${LIMIT_MS})`);
  if (loaded.some((r) => r.url.includes('/fonts/NotoSans'))) fail('an English first visit fetched CJK faces');
  for (const name of ['SettingButton', 'HelpButton', 'BallNumButton', 'PowerButton'])
    if (!ui.buttons.some((b) => b.name === name)) fail(`the home screen has no ${name}: ${JSON.stringify(ui)}`);
  console.log('ok');
} finally {
  await browser.cleanup();
  await server.stop();
}
