'use strict';
// Test helpers: the stand-in on a free loopback port, players with sessions, Socket.IO clients
// that record what they receive, and waiting for an event.
const { io: connect } = require('socket.io-client');
const { createServer } = require('../server');

async function startWorld(options = {}) {
  const ctx = createServer({ seed: 7, ...options });
  await new Promise((resolve) => ctx.server.listen(0, '127.0.0.1', resolve));
  const url = `http://127.0.0.1:${ctx.server.address().port}`;
  const sockets = [];

  const control = async (path, body = {}) => {
    const res = await fetch(`${url}/_control/${path}`, { method: 'POST', headers: { 'content-type': 'application/json' }, body: JSON.stringify(body) });
    const data = await res.json();
    if (res.status !== 200) throw new Error(`${path}: ${data.error}`);
    return data;
  };

  // A socket on a namespace that keeps every event it receives in `got`.
  const open = (namespace, token) =>
    new Promise((resolve, reject) => {
      const socket = connect(`${url}${namespace}`, { auth: { token }, transports: ['websocket'], forceNew: true, reconnection: false });
      socket.got = [];
      socket.onAny((event, payload) => socket.got.push({ event, payload, at: Date.now() }));
      socket.on('connect', () => resolve(socket));
      socket.on('connect_error', reject);
      sockets.push(socket);
    });

  const player = async (username, coins = 1000) => {
    const { account, token } = await control('account', { username, email: `${username}@brelvano.test`, password: 'Clave1234', coins, session: true });
    return { id: account.id, token, name: username };
  };

  const close = async () => {
    for (const s of sockets) s.close();
    ctx.io.close();
    await new Promise((resolve) => ctx.server.close(resolve));
    ctx.world.clock.cancelAll();
  };
  return { ctx, url, control, open, player, close };
}

// Resolves with the first event named `event` (received from now on, or already kept when
// `past` is true) whose payload passes `test`.
function next(socket, event, test = () => true, { timeout = 8000, past = false } = {}) {
  if (past) {
    const hit = socket.got.find((e) => e.event === event && test(e.payload));
    if (hit) return Promise.resolve(hit.payload);
  }
  return new Promise((resolve, reject) => {
    const timer = setTimeout(() => {
      socket.offAny(listener);
      reject(new Error(`no ${event} within ${timeout} ms; got ${socket.got.map((e) => e.event).join(', ')}`));
    }, timeout);
    const listener = (name, payload) => {
      if (name !== event || !test(payload)) return;
      clearTimeout(timer);
      socket.offAny(listener);
      resolve(payload);
    };
    socket.onAny(listener);
  });
}

const named = (socket, event) => socket.got.filter((e) => e.event === event).map((e) => e.payload);

module.exports = { startWorld, next, named };
