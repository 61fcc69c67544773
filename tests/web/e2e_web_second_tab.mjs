// One copy at a time: a second tab on the same browser profile is refused (it would overwrite the
// first one's saves), and starts by itself once the first tab is closed.
import { startServer, launch, watchConsole, waitButtons, waitState, fail } from './lib.mjs';

const server = await startServer();
const browser = await launch({ width: 450, height: 800 });
try {
  const first = await browser.newPage();
  watchConsole(first);
  await first.goto(server.url + '?uidump=1&nosw');
  await waitButtons(first, 'ui => ui.layer === "home"', 'the home screen of the first tab');

  const second = await browser.newPage();
  watchConsole(second);
  await second.goto(server.url + '?uidump=1&nosw');
  const state = await waitState(second, ['refused', 'running']);
  if (state !== 'refused') fail(`the second tab started a second copy (state ${state})`);
  const text = await second.evaluate(() => document.getElementById('message').textContent);
  if (!/already open/.test(text)) fail(`the second tab says "${text}"`);
  if (await second.evaluate(() => !!window.Module)) fail('the second tab loaded the game');

  await first.close({ runBeforeUnload: true });
  await waitState(second, ['running']);
  // The first tab stored what it had on closing: the home screen or the resume offer.
  await waitButtons(second, 'ui => ui.layer === "home" || ui.panel === "ResumePanel"', 'the game in the second tab');
  console.log('ok');
} finally {
  await browser.cleanup();
  await server.stop();
}
