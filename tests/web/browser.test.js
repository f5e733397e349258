'use strict';
// Opens the browser build in the machine's headless Chromium. The stand-in server serves the
// built pages, so the page's origin is the server the client talks to.
// Environment: BRELVANO_WEB_BUILD (the web build folder), BRELVANO_SCENE_GRID (the grid the
// desktop build drew for the same scene). Exits 77 (skipped) when there is no web build.
const { test, before, after } = require('node:test');
const assert = require('node:assert/strict');
const fs = require('fs');
const path = require('path');

const build = process.env.BRELVANO_WEB_BUILD || path.join(__dirname, '..', '..', 'build-web');
if (!fs.existsSync(path.join(build, 'brelvano.html'))) {
  console.log(`web: no browser build in ${build} (tools/build-web makes it); skipped`);
  process.exit(77);
}

const { PNG } = require('pngjs');
const { brightnessGrid, parseGrid, differingCells, formatGrid } = require('./scene_grid');
const { startServer, launchBrowser, keepLogs, openPage } = require('./page_kit');

let server;
let origin;
let browser;

before(async () => {
  server = await startServer(build);
  origin = `http://127.0.0.1:${server.port}`;
  browser = await launchBrowser();
});

after(async () => {
  if (browser) await browser.close();
  if (server) server.proc.kill('SIGTERM');
});

test('the scene page draws what the desktop build draws, without console errors', async () => {
  const context = await browser.newContext({ viewport: { width: 640, height: 360 } });
  await context.addInitScript(keepLogs);
  const { page, errors, logs } = await openPage(context, `${origin}/tests/web/web_scene.html`, 'scene: ready');
  assert.ok(logs.some((l) => l.includes('scene: ready')), `the scene never drew; console: ${logs.join(' | ')}`);
  const picture = await page.locator('#canvas').screenshot({ timeout: 120000 });
  // Kept beside the reference for a person to compare.
  fs.writeFileSync(path.join(path.dirname(process.env.BRELVANO_SCENE_GRID), 'web_scene_canvas.png'), picture);
  const shot = PNG.sync.read(picture);
  const web = brightnessGrid(shot.data, shot.width, shot.height);
  const desktop = parseGrid(fs.readFileSync(process.env.BRELVANO_SCENE_GRID, 'utf8'));
  // The reference must show the scene's light and shade, or matching it proves nothing.
  const cells = desktop.flat();
  assert.ok(Math.max(...cells) - Math.min(...cells) > 60, `flat reference:\n${formatGrid(desktop)}`);
  // Edges fall a little differently on another rasteriser; the picture must not.
  const off = differingCells(web, desktop, 6);
  assert.ok(off <= 4, `${off} cells differ; canvas:\n${formatGrid(web)}\ndesktop:\n${formatGrid(desktop)}`);
  assert.deepEqual(errors, []);
  await context.close();
});

test('the client page starts, fills the page and draws its room without console errors', async () => {
  const context = await browser.newContext({ viewport: { width: 1100, height: 620 } });
  await context.addInitScript(keepLogs);
  const { page, errors } = await openPage(context, `${origin}/`);
  // The page has started once the runtime ran main and the browser drives its frames.
  await page.waitForFunction(() => window.Module && window.Module.calledRun, null, { timeout: 60000 });
  const frames = await page.evaluate(() => new Promise((resolve) => {
    let n = 0;
    const tick = () => (++n < 10 ? requestAnimationFrame(tick) : resolve(n));
    requestAnimationFrame(tick);
  }));
  assert.equal(frames, 10);
  // The window takes the page's size, and follows it when the page is resized.
  const size = () => page.evaluate(() => [Module.canvas.width, Module.canvas.height]);
  assert.deepEqual(await size(), [1100, 620]);
  await page.setViewportSize({ width: 900, height: 500 });
  await page.waitForFunction(() => Module.canvas.width === 900, null, { timeout: 10000 }).catch(() => {});
  assert.deepEqual(await size(), [900, 500]);
  assert.equal(await page.evaluate(() => document.title), 'Brelvano');
  // The client's first picture is the room and table: far from a blank canvas.
  await page.waitForTimeout(1500);
  const picture = await page.locator('#canvas').screenshot({ timeout: 120000 });
  fs.writeFileSync(path.join(path.dirname(process.env.BRELVANO_SCENE_GRID), 'web_client_canvas.png'), picture);
  const shot = PNG.sync.read(picture);
  const cells = brightnessGrid(shot.data, shot.width, shot.height).flat();
  const lit = cells.filter((v) => v > 12).length;
  assert.ok(lit > cells.length / 4, `only ${lit} of ${cells.length} cells show anything`);
  assert.ok(Math.max(...cells) > 60, 'the picture has no bright part');
  assert.deepEqual(errors, []);
  await context.close();
});

// Waits for the platform page's checks and returns them with what earlier visits kept.
async function platformRun(page, logs) {
  await page.waitForFunction(() => window.__logs && window.__logs.includes('checks: done'), null, { timeout: 60000 })
    .catch(() => {});
  const mine = await page.evaluate(() => window.__logs.slice());
  const failed = mine.filter((l) => l.startsWith('check: ') && !l.endsWith(' ok'));
  const kept = Object.fromEntries(mine.filter((l) => l.startsWith('kept: '))
    .map((l) => l.slice(6).split(' ')).map(([k, ...v]) => [k, v.join(' ')]));
  const passed = mine.filter((l) => l.startsWith('check: ') && l.endsWith(' ok')).map((l) => l.slice(7, -3));
  return { done: mine.includes('checks: done'), failed, passed, kept, logs };
}

test('the platform works in the browser and keeps its files across a reload', async () => {
  const context = await browser.newContext();
  await context.addInitScript(keepLogs);
  const { page, errors, logs } = await openPage(context, `${origin}/tests/web/web_platform.html`);
  let run = await platformRun(page, logs);
  assert.ok(run.done, `the checks never finished; console: ${logs.join(' | ')}`);
  assert.deepEqual(run.failed, []);
  const always = ['origin', 'server-is-origin', 'web-flags', 'timer', 'sha256', 'random', 'secret-write', 'http-get',
    'http-error-status', 'http-refuses-other-schemes', 'http-refuses-broken-address', 'http-none-in-flight',
    'websocket', 'websocket-refuses-broken-address', 'websocket-close',
    'realtime-online'];
  for (const name of [...always, 'login']) assert.ok(run.passed.includes(name), `check ${name} did not pass`);
  // A fresh browser profile: nothing kept yet.
  assert.deepEqual(run.kept, { volume_music: '0.35', secret: '-', session: '-' });

  await page.waitForFunction(() => Module.userDataIdle(), null, { timeout: 10000 });
  await page.reload();
  run = await platformRun(page, logs);
  assert.ok(run.done);
  assert.deepEqual(run.failed, []);
  for (const name of [...always, 'resume']) assert.ok(run.passed.includes(name), `check ${name} did not pass`);
  assert.deepEqual(run.kept, { volume_music: '0.5', secret: 'guardado', session: 'open' });
  assert.deepEqual(errors, []);
  await context.close();
});
