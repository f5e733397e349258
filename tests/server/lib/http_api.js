'use strict';
// The stand-in's HTTP JSON API under /api, and /_control/ through which a test scripts the
// next answers (status, body, delay, a dropped connection, no answer at all) and reads the
// requests the API received. The account-entry routes live in accounts.js; server.js
// answers 404 for anything under /api that no module took.

function install(ctx) {
  const { app, state } = ctx;
  const scripts = []; // { method, path, status, body, delay, drop, hang, times }
  const hung = new Set();

  const bearer = (req) => {
    const h = req.get('authorization') || '';
    return h.startsWith('Bearer ') ? h.slice(7) : '';
  };

  // ---- test control ----
  const control = (path, fn) => {
    const handler = (req, res) => {
      try {
        res.json(fn({ ...(req.query || {}), ...(req.body || {}) }) || { ok: true });
      } catch (err) {
        res.status(400).json({ error: String(err.message || err) });
      }
    };
    app.post(`/_control/${path}`, handler);
    app.get(`/_control/${path}`, handler);
  };
  // Other modules add their own control paths and signed-in routes through these.
  ctx.control = control;
  ctx.bearer = bearer;

  // The next matching request(s) get this answer instead of the normal one. `path` is below
  // /api without the query; `method` matches any when missing. `body`: an object, list or
  // number is sent as JSON, a text is sent as it is (not JSON). `delay` (ms) waits first;
  // without a `status` the normal answer follows the delay. `drop` closes the connection,
  // `hang` never answers. `times` (default 1) answers that many requests.
  // Hostile bodies, each with `status` (default 200): `raw` (a text sent byte for byte,
  // \u0000 included), `sized` (a JSON list of exactly that many bytes), `endless` (a JSON
  // list that never ends), `gzip_bomb` (that many decoded bytes of a JSON list, gzip
  // encoded, a thousandth of it on the wire), `trickle` (one byte every that many ms, never
  // ending), `announce` (a Content-Length that large, then a trickle).
  control('script', (b) => {
    const list = Array.isArray(b.answers) ? b.answers : [b];
    for (const a of list) scripts.push({ times: 1, ...a });
    return { queued: scripts.length };
  });
  control('requests', (b) => {
    const out = state.requests.slice();
    if (b.clear) state.requests.length = 0;
    return { requests: out };
  });
  control('reset', () => {
    scripts.length = 0;
    for (const s of hung) s.destroy();
    hung.clear();
    state.reset();
  });
  control('account', (b) => {
    const account = state.createAccount(b);
    const out = { account: state.publicAccount(account), otp: account.otp };
    if (b.session) out.token = state.openSession(account, b.device_id || '');
    return out;
  });
  control('mode', (b) => ({ mode: state.setMode(b) }));
  control('wallet', (b) => {
    const id = Number(b.userId) || (state.findAccount(b.email) || {}).id;
    if (!state.wallets.has(id)) throw new Error('no such wallet');
    const w = state.wallets.get(id);
    if (b.coins !== undefined) w.coins = b.coins;
    if (b.disponible !== undefined) w.disponible = b.disponible;
    return { wallet: state.walletOf(id) };
  });
  // Ends sessions as the server would: one token, or every token of an account.
  control('revoke', (b) => {
    let n = 0;
    for (const s of [...state.sessions.values()]) {
      const account = state.accounts.get(s.userId);
      if (s.token === b.token || (b.email && account && account.email === String(b.email).toLowerCase())) {
        state.closeSession(s.token, b.message || 'Tu sesión se cerró.');
        n += 1;
      }
    }
    return { revoked: n };
  });

  // ---- the API ----
  app.use('/api', (req, res, next) => {
    state.requests.push({
      method: req.method,
      path: req.path,
      query: req.query,
      headers: { ...req.headers },
      body: req.body === undefined ? null : req.body,
      time: Date.now(),
    });
    const i = scripts.findIndex((s) => (!s.method || s.method === req.method) && (!s.path || s.path === req.path));
    if (i < 0) return next();
    const s = scripts[i];
    s.times -= 1;
    if (s.times <= 0) scripts.splice(i, 1);
    const answer = () => {
      if (s.drop) return req.socket.destroy();
      if (s.hang) {
        hung.add(req.socket);
        req.socket.on('close', () => hung.delete(req.socket));
        return undefined;
      }
      if (hostile(s, req, res)) return undefined;
      if (s.status === undefined) return next();
      res.status(s.status);
      if (s.body === undefined || s.body === null) return res.end();
      if (typeof s.body === 'string') return res.type('text/html').send(s.body);
      return res.json(s.body);
    };
    if (s.delay) setTimeout(answer, s.delay);
    else answer();
    return undefined;
  });

  // Writes until the client goes away.
  const forever = (req, res, piece, everyMs) => {
    let stopped = false;
    const stop = () => {
      stopped = true;
    };
    req.socket.on('close', stop);
    res.on('close', stop);
    const more = () => {
      if (stopped) return;
      if (everyMs) {
        res.write(piece);
        setTimeout(more, everyMs);
      } else if (res.write(piece)) setImmediate(more);
      else res.once('drain', more);
    };
    more();
  };
  const bombs = new Map();
  const hostile = (s, req, res) => {
    const status = s.status === undefined ? 200 : s.status;
    if (s.raw !== undefined) {
      res.status(status).type('application/json').end(Buffer.from(String(s.raw), 'utf8'));
    } else if (s.sized !== undefined) {
      const n = Math.max(4, Number(s.sized));
      res.status(status).type('application/json').end(`["${'x'.repeat(n - 4)}"]`);
    } else if (s.endless) {
      res.status(status).type('application/json');
      res.write('[');
      forever(req, res, Buffer.from('0,'.repeat(32768)), 0);
    } else if (s.gzip_bomb !== undefined) {
      const n = Number(s.gzip_bomb);
      if (!bombs.has(n)) {
        const plain = Buffer.alloc(n, 0x20);
        plain[0] = 0x5b; // [
        plain[n - 1] = 0x5d; // ]
        bombs.set(n, require('zlib').gzipSync(plain, { level: 9 }));
      }
      res.status(status).set({ 'Content-Type': 'application/json', 'Content-Encoding': 'gzip' });
      res.end(bombs.get(n));
    } else if (s.trickle !== undefined) {
      res.status(status).type('application/json');
      forever(req, res, ' ', Number(s.trickle));
    } else if (s.announce !== undefined) {
      res.writeHead(status, { 'Content-Type': 'application/json', 'Content-Length': String(s.announce) });
      forever(req, res, ' ', 50);
    } else {
      return false;
    }
    return true;
  };

  const auth = (req, res, next) => {
    const account = state.userForToken(bearer(req));
    if (!account) return res.status(401).json({ message: 'Tu sesión no es válida.' });
    req.account = account;
    return next();
  };
  ctx.auth = auth;

  app.post('/api/auth', (req, res) => {
    const b = req.body || {};
    if (!b.email || typeof b.password !== 'string' || !b.password) {
      return res.status(400).json({ message: ['email should not be empty', 'Escribe tu usuario y tu contraseña.'] });
    }
    const account = state.findAccount(String(b.email).trim());
    if (!account || !state.checkPassword(account, b.password)) {
      return res.status(401).json({ message: 'Usuario o contraseña incorrectos.' });
    }
    // One session per account: a sign-in from another device closes the older one.
    const deviceId = String(b.device_id || '');
    let previous = false;
    for (const s of [...state.sessions.values()]) {
      if (s.userId === account.id && s.deviceId !== deviceId) {
        previous = true;
        state.closeSession(s.token, 'Se abrió tu sesión en otro dispositivo.');
      }
    }
    const token = state.openSession(account, deviceId);
    return res.json({ token, user: state.publicAccount(account), previous_session_closed: previous });
  });

  app.post('/api/auth/refresh', (req, res) => {
    const old = bearer(req);
    const s = state.sessionForToken(old);
    const account = s && state.accounts.get(s.userId);
    if (!account) return res.status(401).json({ message: 'Tu sesión terminó.' });
    state.closeSession(old);
    const token = state.openSession(account, s.deviceId);
    return res.json({ token, user: state.publicAccount(account) });
  });

  app.post('/api/auth/logout', (req, res) => {
    state.closeSession(bearer(req));
    res.json({ message: 'Sesión cerrada.' });
  });

  app.get('/api/users/me', auth, (req, res) => res.json(state.publicAccount(req.account)));
  app.get('/api/wallet/me', auth, (req, res) => res.json(state.walletOf(req.account.id)));
  app.get('/api/platform/mode', (_req, res) => res.json(state.mode));

}

module.exports = { install };
