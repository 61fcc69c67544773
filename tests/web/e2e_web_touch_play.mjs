// A phone: a 390x844 portrait page at 3 device pixels per CSS pixel, played with touch events. The
// drawing is at full device resolution, a touch drag aims and fires, the score changes, the back
// gesture is the back key, and the page itself never scrolls or zooms. Pictures of the home screen and the game go to
// TAMBLOR_WEB_SHOTS when it names a folder.
import path from 'node:path';
import { startServer, launch, watchConsole, waitButtons, profile, fail } from './lib.mjs';

const SHOTS = process.env.TAMBLOR_WEB_SHOTS;
const server = await startServer();
const browser = await launch({ width: 390, height: 844, mobile: true, scale: 3 });
try {
  const page = await browser.newPage();
  watchConsole(page);
  await page.goto(server.url + '?uidump=1&nosw&seed=4');
  let ui = await waitButtons(page, 'ui => ui.layer === "home"', 'the home screen');
  const canvas = await page.evaluate(() => {
    const c = document.getElementById('canvas');
    return { w: c.width, h: c.height, cssW: c.clientWidth, cssH: c.clientHeight, dpr: devicePixelRatio };
  });
  if (canvas.cssW !== 390 || canvas.cssH !== 844) fail(`the game does not fill the page: ${JSON.stringify(canvas)}`);
  if (canvas.w !== 390 * 3 || canvas.h !== 844 * 3 || ui.width !== canvas.w)
    fail(`the game draws at ${canvas.w}x${canvas.h} (buttons file ${ui.width}), not the device's 1170x2532`);
  if (SHOTS) await page.screenshot({ path: path.join(SHOTS, 'home.png') });

  // A tap on the board starts a game and fires its first volley there; the fast-mode button shows
  // while a volley flies and goes once the balls are back and the next one can be aimed.
  await page.touchscreen.tap(195, 464);
  await waitButtons(page, 'ui => ui.layer === "play"', 'play');
  await waitButtons(page, 'ui => ui.buttons.some(b => b.name === "fastGo")', 'the first volley');
  await waitButtons(page, 'ui => !ui.buttons.some(b => b.name === "fastGo")', 'the end of the first volley');
  const before = (await profile(page))?.lastRecord ?? 0;

  // Aim down and to the left with one finger, then lift: the volley flies.
  await page.touchscreen.touchStart(195, 450);
  for (let i = 1; i <= 12; i++) await page.touchscreen.touchMove(195 - i * 8, 450 + i * 6);
  const moved = await page.evaluate(() => ({ x: scrollX, y: scrollY, zoom: visualViewport.scale }));
  if (moved.x !== 0 || moved.y !== 0 || moved.zoom !== 1) fail(`the drag moved the page: ${JSON.stringify(moved)}`);
  await page.touchscreen.touchEnd();
  await waitButtons(page, 'ui => ui.buttons.some(b => b.name === "fastGo")', 'the volley of the drag');
  ui = await waitButtons(page, 'ui => !ui.buttons.some(b => b.name === "fastGo")', 'the end of that volley');
  if (SHOTS) await page.screenshot({ path: path.join(SHOTS, 'game.png') });

  // The browser's back (a phone's back gesture) is the game's back key: it pauses, which stores
  // the game, and the stored score is the one on the board; back again goes on with the game.
  await page.evaluate(() => history.back());
  await waitButtons(page, 'ui => ui.panel === "PausePanel"', 'the pause panel after back');
  const after = (await profile(page))?.lastRecord ?? 0;
  if (!(after > before)) fail(`the volley scored nothing: ${before} -> ${after}`);
  await page.evaluate(() => history.back());
  await waitButtons(page, 'ui => ui.panel === "GamePanel" && ui.layer === "play"', 'the game after back again');
  const still = await page.evaluate(() => ({ x: scrollX, y: scrollY, zoom: visualViewport.scale, tall: document.documentElement.scrollHeight }));
  if (still.x !== 0 || still.y !== 0 || still.zoom !== 1 || still.tall > 844) fail(`the page scrolled or zoomed: ${JSON.stringify(still)}`);
  console.log(`score ${before} -> ${after}; drawing ${canvas.w}x${canvas.h} for ${canvas.cssW}x${canvas.cssH} CSS pixels`);
  console.log('ok');
} finally {
  await browser.cleanup();
  await server.stop();
}
