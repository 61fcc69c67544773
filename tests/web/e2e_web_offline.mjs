// Offline after the first visit: once the service worker holds the page, a reload with the server
// stopped still reaches the home screen and plays.
import { startServer, launch, watchConsole, waitButtons, fail, WAIT } from './lib.mjs';

let server = await startServer();
const browser = await launch({ width: 450, height: 800 });
try {
  const page = await browser.newPage();
  watchConsole(page);
  await page.goto(server.url + '?uidump=1');
  await waitButtons(page, 'ui => ui.layer === "home"', 'the home screen');
  // The worker is installed once it has stored every file, and controls the page once active.
  await page.waitForFunction(async () => {
    const reg = await navigator.serviceWorker.ready;
    const keys = await caches.keys();
    return !!(reg.active && navigator.serviceWorker.controller && keys.length);
  }, { timeout: WAIT, polling: 200 });
  const manifest = await page.evaluate(async () => (await fetch('manifest.webmanifest')).json());
  if (manifest.display !== 'fullscreen' || !manifest.icons?.length) fail(`manifest: ${JSON.stringify(manifest)}`);

  await server.stop();
  const down = await page.evaluate(() => fetch('/no-such-file-' + Date.now()).then(() => 'answered', () => 'down'));
  if (down !== 'down') fail('the server still answers');
  await page.reload();
  await waitButtons(page, 'ui => ui.layer === "home"', 'the home screen offline');
  await page.mouse.click(225, 440);
  await waitButtons(page, 'ui => ui.layer === "play"', 'play offline');
  console.log('ok');
} finally {
  await browser.cleanup();
  await server.stop();
}
