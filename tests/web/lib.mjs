// Shared by the browser tests: a server for the built page, Debian's chromium through its
// DevTools protocol (puppeteer-core), and waits on what the page and the game announce.
import { execFileSync, spawn } from 'node:child_process';
import { mkdtempSync, mkdirSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import readline from 'node:readline';
import { createRequire } from 'node:module';

// puppeteer-core lives in scripts/web's cache outside the clone (TAMBLOR_NODE_MODULES).
const puppeteer = createRequire(path.join(process.env.TAMBLOR_NODE_MODULES || '.', 'x.js'))('puppeteer-core');

export const SITE = process.env.TAMBLOR_SITE;
const ROOT = process.env.TAMBLOR_ROOT;
const CHROMIUM = process.env.CHROMIUM || '/usr/bin/chromium';
// Generous: CI is a loaded machine. Tests wait for events, never for time.
export const WAIT = Number(process.env.TAMBLOR_WEB_WAIT || 120000);

const pageLogs = [];
export function fail(message) {
  for (const log of pageLogs) console.error('--- page console\n' + log.slice(-40).join('\n'));
  console.error('FAIL: ' + message);
  process.exit(1);
}

// The static server on a free port; resolves once it announced the port.
export function startServer(port = 0) {
  const child = spawn('/usr/bin/python3', [path.join(ROOT, 'tools/web/serve.py'), '--root', SITE, '--port', String(port)],
    { stdio: ['ignore', 'pipe', 'inherit'], env: { ...process.env, TAMBLOR_SERVE_QUIET: '1' } });
  process.on('exit', () => child.kill('SIGTERM'));  // also when a test fails half-way
  return new Promise((resolve, reject) => {
    const lines = readline.createInterface({ input: child.stdout });
    lines.on('line', (line) => {
      const m = /on (http:\/\/[^ ]+)/.exec(line);
      if (m) resolve({ url: m[1], port: Number(new URL(m[1]).port), stop: () => stopChild(child) });
    });
    child.on('exit', (code) => reject(new Error('the server ended: ' + code)));
  });
}

function stopChild(child) {
  return new Promise((resolve) => {
    if (child.exitCode !== null || child.signalCode !== null) return resolve();
    child.on('exit', resolve);
    child.kill('SIGTERM');
  });
}

// A browser on a fresh profile (kept across a test's reloads and restarts when profile is given).
export async function launch({ profile, width = 450, height = 800, mobile = false, scale = 1 } = {}) {
  const dir = profile || mkdtempSync(path.join(tmpdir(), 'tamblor-chromium-'));
  mkdirSync(dir, { recursive: true });
  const args = ['--headless', '--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
    '--disable-component-update', '--disable-sync', '--enable-unsafe-swiftshader', '--mute-audio',
    '--autoplay-policy=no-user-gesture-required', `--user-data-dir=${dir}`];
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  const browser = await puppeteer.launch({ executablePath: CHROMIUM, headless: true, args, ignoreDefaultArgs: ['--headless=new'],
    defaultViewport: { width, height, isMobile: mobile, hasTouch: mobile, deviceScaleFactor: scale }, protocolTimeout: WAIT });
  browser.profileDir = dir;
  browser.cleanup = async () => {
    await browser.close().catch(() => {});
    if (!profile) rmSync(dir, { recursive: true, force: true });
  };
  return browser;
}

// Collects the page's console so a failure can show it.
export function watchConsole(page, log = []) {
  pageLogs.push(log);
  page.on('console', (m) => log.push(`[${m.type()}] ${m.text()}`));
  page.on('pageerror', (e) => log.push(`[pageerror] ${e.message}`));
  return log;
}

export async function waitState(page, states) {
  await page.waitForFunction((s) => s.includes(window.tamblorState), { timeout: WAIT, polling: 100 }, states);
  return page.evaluate(() => window.tamblorState);
}

// The game's buttons file (?uidump): {panel, layer, width, height, buttons: [{name, x, y, w, h}]}.
export function buttons(page) {
  return page.evaluate(() => {
    try { return JSON.parse(window.Module.FS.readFile('/tmp/ui.json', { encoding: 'utf8' })); } catch (e) { return null; }
  });
}

// Waits until the buttons file satisfies the predicate (given as source text, run in the page).
export async function waitButtons(page, predicateSource, what) {
  try {
    await page.waitForFunction(`(() => { let ui; try { ui = JSON.parse(window.Module.FS.readFile('/tmp/ui.json', { encoding: 'utf8' })); } catch (e) { return false; } return (${predicateSource})(ui); })()`,
      { timeout: WAIT, polling: 100 });
  } catch (e) {
    fail(`${what} never came: ${JSON.stringify(await buttons(page))}`);
  }
  return buttons(page);
}

// The centre of a named button in CSS pixels of the page (the buttons file is in drawing pixels).
export async function buttonCentre(page, ui, name) {
  const b = ui.buttons.find((x) => x.name === name);
  if (!b) fail(`no button ${name} in ${JSON.stringify(ui.buttons.map((x) => x.name))}`);
  const box = await page.evaluate(() => { const r = document.getElementById('canvas').getBoundingClientRect(); return { x: r.left, y: r.top, w: r.width }; });
  const k = box.w / ui.width;
  return { x: box.x + (b.x + b.w / 2) * k, y: box.y + (b.y + b.h / 2) * k };
}

// Every stored entry of the game's store as {key: value}, read from the page's data folder with
// the host's SQLite (through python3), as --dump-settings reads it on the desktop.
export async function settings(page) {
  const files = await page.evaluate(() => {
    const FS = window.Module.FS;
    const out = {};
    for (const name of ['settings.db', 'settings.db-wal']) {
      try { out[name] = btoa(String.fromCharCode.apply(null, FS.readFile('/save/' + name))); } catch (e) {}
    }
    return out;
  });
  const dir = mkdtempSync(path.join(tmpdir(), 'tamblor-store-'));
  try {
    for (const [name, b64] of Object.entries(files)) writeFileSync(path.join(dir, name), Buffer.from(b64, 'base64'));
    if (!files['settings.db']) return {};
    const out = execFileSync('/usr/bin/python3', ['-c', `
import json, sqlite3, sys
db = sqlite3.connect(sys.argv[1])
print(json.dumps({k: v for k, v in db.execute("SELECT key, value FROM prefs")}))`, path.join(dir, 'settings.db')]);
    return JSON.parse(out.toString());
  } finally {
    rmSync(dir, { recursive: true, force: true });
  }
}

// The stored game in progress (the profile's fields), or null.
export async function profile(page) {
  const s = await settings(page);
  return s.key_useInfo ? JSON.parse(s.key_useInfo) : null;
}
