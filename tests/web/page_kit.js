'use strict';
// What the browser tests share: the stand-in server serving the built pages, headless
// Chromium, pages with their console kept, and the client page driven as a player would.
const path = require('path');
const { spawn } = require('child_process');

function startServer(build, extra = []) {
  return new Promise((resolve, reject) => {
    const proc = spawn(process.execPath, [path.join(__dirname, '..', 'server', 'server.js'), '--port=0',
      '--seed-demo', `--web-root=${build}`, ...extra], { stdio: ['ignore', 'pipe', 'inherit'] });
    let out = '';
    const timer = setTimeout(() => reject(new Error('the stand-in server did not start')), 15000);
    proc.stdout.on('data', (chunk) => {
      out += chunk;
      const m = /LISTENING (\d+)/.exec(out);
      if (m) {
        clearTimeout(timer);
        resolve({ proc, port: Number(m[1]) });
      }
    });
    proc.on('exit', (code) => reject(new Error(`the stand-in server exited with ${code}`)));
  });
}

function launchBrowser() {
  const { chromium } = require('playwright-core');
  return chromium.launch({
    executablePath: process.env.BRELVANO_CHROMIUM || '/usr/bin/chromium',
    headless: true,
    args: ['--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
      '--disable-component-update', '--disable-sync',
      '--autoplay-policy=no-user-gesture-required'],
  });
}

// Runs before any page script: keeps what the page prints, for waiting on it.
const keepLogs = () => {
  window.__logs = [];
  const log = console.log.bind(console);
  console.log = (...a) => {
    window.__logs.push(a.join(' '));
    log(...a);
  };
};

// A page with every console error and uncaught exception collected.
async function openPage(context, url, readyText) {
  const page = await context.newPage();
  const errors = [];
  const logs = [];
  page.on('console', (m) => {
    logs.push(m.text());
    // The browser logs every error status it receives; the client takes those as values.
    if (m.type() === 'error' && !m.text().startsWith('Failed to load resource: the server responded with a status of')) {
      errors.push(m.text());
    }
  });
  page.on('pageerror', (e) => errors.push(String(e)));
  page.on('requestfailed', (r) => errors.push(`request failed: ${r.url()}`));
  await page.goto(url);
  if (readyText) {
    await page.waitForFunction((t) => window.__logs && window.__logs.some((l) => l.includes(t)), readyText,
      { timeout: 60000 }).catch(() => {});
  }
  return { page, errors, logs };
}

// The client page as a player meets it: what is shown, found by what it reads, pressed and
// typed into through the page's own pointer and keyboard.
class ClientPage {
  constructor(page) {
    this.page = page;
  }

  // Every control shown now, in drawing order, with its rectangle in page pixels.
  async shown() {
    return this.page.evaluate(() => {
      const list = JSON.parse(UTF8ToString(Module._brelvano_shown_controls()));
      const box = Module.canvas.getBoundingClientRect();
      const sx = box.width / Module.canvas.width;
      const sy = box.height / Module.canvas.height;
      return list.map((c) => ({ ...c, x: box.left + c.x * sx, y: box.top + c.y * sy, w: c.w * sx, h: c.h * sy }));
    });
  }

  async texts() {
    return (await this.shown()).map((c) => c.text || c.name).filter((t) => t);
  }

  // The control on top that reads `text` (its text, accessible name or tool tip), or null.
  async find(text) {
    const hits = (await this.shown()).filter((c) => c.text === text || c.name === text || c.tip === text);
    return hits.length ? hits[hits.length - 1] : null;
  }

  // Waits until `done()` holds, polling; fails with what the page shows.
  async until(done, what, timeoutMs = 60000) {
    const end = Date.now() + timeoutMs;
    for (;;) {
      const value = await done();
      if (value) return value;
      if (Date.now() > end) throw new Error(`still waiting for ${what}; on screen: ${(await this.texts()).join(' | ')}`);
      await this.page.waitForTimeout(150);
    }
  }

  async waitFor(text, timeoutMs) {
    return this.until(() => this.find(text), `"${text}"`, timeoutMs);
  }

  async press(text) {
    const c = await this.waitFor(text);
    if (c.disabled) throw new Error(`"${text}" is disabled`);
    await this.page.mouse.click(c.x + c.w / 2, c.y + c.h / 2);
  }

  // Types into the field titled, named or hinted `title`: the first field at or below it.
  async type(title, value) {
    const label = await this.waitFor(title);
    const fields = (await this.shown()).filter((c) => c.field && c.y + c.h > label.y);
    fields.sort((a, b) => (a.y - label.y) - (b.y - label.y));
    const field = fields.find((f) => f.tip === title || f.name === title || f.hint === title) || fields[0];
    if (!field) throw new Error(`no field under "${title}"`);
    await this.page.mouse.click(field.x + field.w / 2, field.y + field.h / 2);
    await this.page.keyboard.type(value, { delay: 20 });
  }
}

module.exports = { startServer, launchBrowser, keepLogs, openPage, ClientPage };
