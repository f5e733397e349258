'use strict';
// Stand-in game server for tests and local play. Listens on loopback only.
// Usage: node server.js [--port=N] [--seed-demo] [--seed=N]
// Prints "LISTENING <port>" on its first line of output once it accepts connections.
//
// lib/state.js holds the in-memory world (accounts, sessions, wallets, ...);
// lib/http_api.js serves the HTTP JSON API under /api and the test control endpoint
// /_control; lib/accounts.js the account-entry routes; lib/store.js the store; lib/realtime.js is the Socket.IO side; lib/raw_ws.js a raw WebSocket
// server for framing faults socket.io will not produce; lib/world.js the game world (tables,
// matches, the computer rival, practice), seeded by --seed; lib/active_tournament.js the
// player's current tournament; lib/tournaments.js the tournament rooms and their play;
// lib/wallet.js the money (summary, ledger, coins, top-ups, withdrawals).
const http = require('http');
const express = require('express');
const { Server } = require('socket.io');
const { createState } = require('./lib/state');

function arg(name, fallback) {
  const hit = process.argv.find((a) => a === `--${name}` || a.startsWith(`--${name}=`));
  if (!hit) return fallback;
  return hit.includes('=') ? hit.slice(hit.indexOf('=') + 1) : true;
}

function optional(path) {
  try {
    return require(path);
  } catch (err) {
    if (err.code === 'MODULE_NOT_FOUND' && String(err.message).includes(path.replace('./', ''))) return null;
    throw err;
  }
}

function createServer(options = {}) {
  const state = createState(options);
  const app = express();
  app.use(express.json({ limit: '1mb' }));
  app.get('/health', (_req, res) => res.json({ ok: true }));

  const server = http.createServer(app);
  const io = new Server(server, { serveClient: false });
  const ctx = { app, server, io, state, options };

  const httpApi = optional('./lib/http_api');
  if (httpApi) httpApi.install(ctx);
  const accounts = httpApi && optional('./lib/accounts');
  if (accounts) accounts.install(ctx);
  const store = httpApi && optional('./lib/store');
  if (store) store.install(ctx);
  const realtime = optional('./lib/realtime');
  if (realtime) realtime.install(ctx);
  const world = optional('./lib/world');
  if (world) world.install(ctx);
  const history = httpApi && world && optional('./lib/history');
  if (history) history.install(ctx);
  const activeTournament = httpApi && optional('./lib/active_tournament');
  if (activeTournament) activeTournament.install(ctx);
  const tournaments = httpApi && world && optional('./lib/tournaments');
  if (tournaments) tournaments.install(ctx);
  const rewards = httpApi && optional('./lib/rewards');
  if (rewards) rewards.install(ctx);
  const wallet = httpApi && optional('./lib/wallet');
  if (wallet) wallet.install(ctx);
  const outage = optional('./lib/outage');
  if (outage) outage.install(ctx);
  const rawWs = optional('./lib/raw_ws');
  if (rawWs) rawWs.install(ctx);
  const webStatic = optional('./lib/web_static'); if (webStatic) webStatic.install(ctx);
  // Friends, their requests and presence, challenges, and the player's own profile edits.
  for (const name of ['friends', 'friend_requests', 'presence', 'challenges', 'profile_edit']) {
    const social = httpApi && world && optional(`./lib/${name}`);
    if (social) social.install(ctx);
  }
  // Last: what no module answered under /api.
  app.use('/api', (_req, res) => res.status(404).json({ message: 'No encontrado.' }));
  return ctx;
}

if (require.main === module) {
  const port = Number(arg('port', '0'));
  const seed = arg('seed', undefined);
  const { server } = createServer({ seedDemo: Boolean(arg('seed-demo', false)), ...(seed !== undefined ? { seed: Number(seed) } : {}) });
  server.listen(port, '127.0.0.1', () => {
    process.stdout.write(`LISTENING ${server.address().port}\n`);
  });
  const stop = () => {
    server.close(() => process.exit(0));
    setTimeout(() => process.exit(0), 500).unref();
  };
  process.on('SIGTERM', stop);
  process.on('SIGINT', stop);
}

module.exports = { createServer };
