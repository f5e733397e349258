'use strict';
// The stand-in's Socket.IO side: the five namespaces, each join checked against the
// session tokens, and control calls under /_control/realtime/ that let a test script
// the server (emit, refuse joins, close sockets, go silent, restart).
const { sessionForToken } = require('./state');

const NAMESPACES = ['/wallet', '/friends', '/game-table', '/game-challenge', '/game'];
const DEFAULT_PING = { pingInterval: 25000, pingTimeout: 20000 };

function freshLog() {
  return { connections: 0, pongs: 0, joins: [], refused: [], received: [] };
}

function install(ctx) {
  const { app, io, state } = ctx;
  const rt = {
    refuse: new Set(), // namespaces whose joins are refused
    downUntil: 0, // no new connections before this time (ms)
    log: freshLog(),
  };
  state.realtime = rt;

  io.engine.opts.allowRequest = (_req, cb) => {
    if (Date.now() < rt.downUntil) return cb('server restarting', false);
    cb(null, true);
  };

  io.engine.on('connection', (socket) => {
    rt.log.connections += 1;
    socket.on('packet', (p) => {
      if (p.type === 'pong') rt.log.pongs += 1;
    });
  });

  for (const name of NAMESPACES) {
    const nsp = io.of(name);
    nsp.use((socket, next) => {
      const token = socket.handshake.auth && socket.handshake.auth.token;
      if (rt.refuse.has(name) || !sessionForToken(state, token)) {
        rt.log.refused.push(name);
        return next(new Error('No autorizado'));
      }
      next();
    });
    nsp.on('connection', (socket) => {
      rt.log.joins.push(name);
      socket.onAny((event, ...args) => rt.log.received.push({ namespace: name, event, args }));
    });
  }

  // A session the server ends (revoked, signed in elsewhere) is told on every namespace
  // it joined, as the game server does.
  if (state.events) {
    state.events.on('session:closed', ({ token, message }) => {
      for (const name of NAMESPACES) {
        for (const socket of io.of(name).sockets.values()) {
          if (socket.handshake.auth && socket.handshake.auth.token === token) socket.emit('session:closed', { message });
        }
      }
    });
  }

  const route = (path, fn) =>
    app.post(`/_control/realtime/${path}`, (req, res) => {
      try {
        res.json(fn(req.body || {}) || { ok: true });
      } catch (err) {
        res.status(400).json({ error: String(err.message || err) });
      }
    });
  const namespaceOf = (body) => {
    if (!NAMESPACES.includes(body.namespace)) throw new Error(`unknown namespace ${body.namespace}`);
    return io.of(body.namespace);
  };
  const engineClients = () => Object.values(io.engine.clients);

  // A session token the namespaces accept, for tests that sign in without the HTTP side.
  route('token', (body) => {
    state.sessions.set(String(body.token), { token: String(body.token), userId: body.userId || 1 });
  });
  // Ends a session without telling its sockets (their next join is refused).
  route('forget', (body) => {
    state.sessions.delete(String(body.token));
  });

  // Emits an event to every socket of a namespace. `args` gives the arguments as a list;
  // else `payload` is the one argument when present; else the event goes without any.
  // `fill` adds a text of that many characters to an object payload (large messages).
  route('emit', (body) => {
    const nsp = namespaceOf(body);
    let args = [];
    if (Array.isArray(body.args)) args = body.args;
    else if ('payload' in body) args = [body.payload];
    if (body.fill && args.length && args[0] && typeof args[0] === 'object') args[0].fill = 'x'.repeat(body.fill);
    const repeat = Math.max(1, Math.min(Number(body.repeat) || 1, 1000000));
    for (let i = 0; i < repeat; i += 1) nsp.emit(body.event, ...args);
    return { sockets: nsp.sockets.size };
  });

  // Joins of a namespace are refused (on: true) or accepted again (on: false).
  route('refuse', (body) => {
    namespaceOf(body);
    if (body.on === false) rt.refuse.delete(body.namespace);
    else rt.refuse.add(body.namespace);
  });

  // Closes sockets: with a namespace, that namespace is disconnected (the link stays);
  // without one, every connection is closed at the transport.
  route('close', (body) => {
    if (body.namespace) {
      const nsp = namespaceOf(body);
      const n = nsp.sockets.size;
      nsp.disconnectSockets(false);
      return { closed: n };
    }
    const clients = engineClients();
    for (const c of clients) c.close();
    return { closed: clients.length };
  });

  // The open connections stop sending anything (no pings, no events) and stop
  // expecting pongs, so only the client's silence limit can end them.
  route('silence', () => {
    const clients = engineClients();
    for (const c of clients) {
      clearTimeout(c.pingIntervalTimer);
      clearTimeout(c.pingTimeoutTimer);
      c.schedulePing = () => {};
      c.resetPingTimeout = () => {};
      c.sendPacket = () => {};
    }
    return { silenced: clients.length };
  });

  // Ping timing of connections made from now on (milliseconds).
  route('config', (body) => {
    for (const key of ['pingInterval', 'pingTimeout']) {
      if (body[key] !== undefined) io.engine.opts[key] = Number(body[key]);
    }
  });

  // Drops every connection and takes no new one for down_ms (a server restart that
  // keeps its sessions).
  route('restart', (body) => {
    rt.downUntil = Date.now() + Math.max(0, Number(body.down_ms) || 0);
    const clients = engineClients();
    for (const c of clients) c.close();
    return { closed: clients.length };
  });

  route('stats', () => ({
    ...rt.log,
    clients: io.engine.clientsCount,
    sockets: Object.fromEntries(NAMESPACES.map((n) => [n, io.of(n).sockets.size])),
  }));

  route('reset', () => {
    rt.refuse.clear();
    rt.downUntil = 0;
    rt.log = freshLog();
    Object.assign(io.engine.opts, DEFAULT_PING);
  });
}

module.exports = { install, NAMESPACES };
