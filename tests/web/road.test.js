'use strict';
// The first half of a player's road in the browser build: log in, home, a quick match
// against the stand-in's computer rival, and a shot of the player's own, dragged on the
// power slider and played back. Pictures beside the other browser test's.
// Environment as browser.test.js; exits 77 (skipped) when there is no web build.
const { test, before, after } = require('node:test');
const assert = require('node:assert/strict');
const fs = require('fs');
const path = require('path');

const build = process.env.BRELVANO_WEB_BUILD || path.join(__dirname, '..', '..', 'build-web');
if (!fs.existsSync(path.join(build, 'brelvano.html'))) {
  console.log(`web: no browser build in ${build} (tools/build-web makes it); skipped`);
  process.exit(77);
}

const { startServer, launchBrowser, keepLogs, openPage, ClientPage } = require('./page_kit');

const pictures = process.env.BRELVANO_PICTURES || path.join(__dirname, '..', '..', 'build', 'test-output', 'road');
let server;
let origin;
let browser;

async function control(name, body = {}) {
  const res = await fetch(`${origin}/_control/${name}`, {
    method: 'POST', headers: { 'content-type': 'application/json' }, body: JSON.stringify(body),
  });
  return res.json();
}

before(async () => {
  server = await startServer(build);
  origin = `http://127.0.0.1:${server.port}`;
  browser = await launchBrowser();
  fs.mkdirSync(pictures, { recursive: true });
});

after(async () => {
  if (browser) await browser.close();
  if (server) server.proc.kill('SIGTERM');
});

test('a player logs in, starts a quick match and sees a shot of theirs played back', async () => {
  // The rival arrives soon and thinks long, so the table waits for the player's shot.
  await control('world/config', { rivalDelayMs: 1500, rivalThinkMs: 600000 });
  const context = await browser.newContext({ viewport: { width: 1280, height: 720 } });
  await context.addInitScript(keepLogs);
  const { page, errors } = await openPage(context, `${origin}/`);
  await page.waitForFunction(() => window.Module && window.Module.calledRun, null, { timeout: 60000 });
  const client = new ClientPage(page);
  const started = Date.now();
  const picture = async (name) => {
    await page.screenshot({ path: path.join(pictures, `web_${name}.png`) });
    console.log(`# ${name} at ${((Date.now() - started) / 1000).toFixed(1)} s`);
  };

  await client.waitFor('Entrar', 60000);
  await client.type('Usuario o correo', 'demo@brelvano.test');
  await client.type('Contraseña', 'Demo1234');
  await picture('01_login');
  await client.press('Entrar');

  await client.waitFor('PARTIDA RÁPIDA', 60000);
  await page.waitForTimeout(500);
  await picture('02_home');
  await client.press('PARTIDA RÁPIDA');
  await client.press('Jugar');

  // The match: once the room exists, the turn is the player's.
  const room = await client.until(async () => {
    const s = (await control('world/state').catch(() => ({}))).state;
    return s && s.roomId && s.phase && s.phase !== 'WAITING_PLAYERS' ? s : null;
  }, 'the room against the rival');
  const me = [room.player1, room.player2].find((p) => p && p.name === 'demo');
  assert.ok(me, `the player is not seated: ${JSON.stringify([room.player1, room.player2])}`);
  await control('world/place', { roomId: room.roomId, turn: me.userId, ballInHand: false });
  const slider = await client.waitFor('Arrastra hacia abajo y suelta para tirar', 60000);
  await page.waitForTimeout(1000);
  await picture('03_match');

  // Pulled most of the way down in small steps, then let go.
  const grip = { x: slider.x + slider.w / 2, y: slider.y + 24 };
  await page.mouse.move(grip.x, grip.y);
  await page.mouse.down();
  for (let i = 1; i <= 8; ++i) {
    await page.mouse.move(grip.x, grip.y + (slider.h * 0.6 * i) / 8);
    await page.waitForTimeout(40);
  }
  await page.mouse.up();
  const before = room.shotNumber;
  const played = await client.until(async () => {
    const { state: s } = await control('world/state');
    return s.shotNumber > before && s.phase !== 'SHOT' ? s : null;
  }, 'the shot to be played out', 60000);
  assert.ok(played.shotNumber > before);
  await page.waitForTimeout(2500);
  await picture('04_after_shot');
  assert.deepEqual(errors, []);
  await context.close();
});
