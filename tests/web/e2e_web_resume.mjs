// Saves that stay: a round played is in IndexedDB once the store wrote it, a reload (the tab's
// pagehide) comes back with the resume offer, and taking it brings back the same board.
import { startServer, launch, watchConsole, waitButtons, buttonCentre, profile, fail, WAIT } from './lib.mjs';

const board = (p) => JSON.stringify({ round: p.lastRollNumber, score: p.lastRecord, balls: p.dataDotsList.length,
  blocks: p.dataBlocksList.map((b) => [b.colRow.x, b.colRow.y, b.number, b.typeIndex]) });

const server = await startServer();
const browser = await launch({ width: 450, height: 800 });
try {
  const page = await browser.newPage();
  const log = watchConsole(page);
  await page.goto(server.url + '?uidump=1&nosw&seed=7');
  await waitButtons(page, 'ui => ui.layer === "home"', 'the home screen');
  // A click on the board starts a game and fires there; the round is stored once the balls are back.
  await page.mouse.click(225, 440);
  await waitButtons(page, 'ui => ui.layer === "play" && ui.buttons.some(b => b.name === "fastGo")', 'the first volley');
  await waitButtons(page, 'ui => !ui.buttons.some(b => b.name === "fastGo")', 'the end of the volley');
  await page.waitForFunction(() => window.Module.tamblorFolderSaved(), { timeout: WAIT });
  const stored = await profile(page);
  if (!stored || !(stored.lastRollNumber >= 1)) fail(`no round was stored: ${JSON.stringify(stored)}`);

  // Reloading starts the module afresh: what it finds can only have come from IndexedDB.
  await page.reload();
  let ui = await waitButtons(page, 'ui => ui.panel === "ResumePanel"', 'the resume offer');
  // The copy in IndexedDB is a folder of one moment: the store opens as it was left.
  if (log.some((l) => /unusable|damaged/.test(l))) fail('the stored settings came back damaged');
  const resume = await buttonCentre(page, ui, 'ResumeButton');
  await page.mouse.click(resume.x, resume.y);
  ui = await waitButtons(page, 'ui => ui.panel === "GamePanel" && ui.layer === "play"', 'the resumed game');
  // Pausing stores the game again: the board it stores is the one that was resumed.
  const pause = await buttonCentre(page, ui, 'PauseButton');
  await page.mouse.click(pause.x, pause.y);
  await waitButtons(page, 'ui => ui.panel === "PausePanel"', 'the pause panel');
  const resumed = await profile(page);
  if (board(resumed) !== board(stored)) fail(`the resumed board differs:\n  stored  ${board(stored)}\n  resumed ${board(resumed)}`);
  console.log(`resumed round ${resumed.lastRollNumber}, score ${resumed.lastRecord}, ${resumed.dataBlocksList.length} blocks`);
  console.log('ok');
} finally {
  await browser.cleanup();
  await server.stop();
}
