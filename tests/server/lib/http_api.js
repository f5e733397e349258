'use strict';
// The stand-in's HTTP JSON API under /api, and /_control/ through which a test scripts the
// next answers (status, body, delay, a dropped connection, no answer at all) and reads the
// requests the API received.

const USERNAME = /^[A-Za-z][A-Za-z0-9_]{2,19}$/;
const EMAIL = /^[^@\s]+@[^@\s]+\.[^@\s]+$/;

function passwordProblem(p) {
  if (typeof p !== 'string' || p.length < 8 || p.length > 72) return 'La contraseña debe tener entre 8 y 72 caracteres.';
  if (p === p.toLowerCase() || p === p.toUpperCase() || !/[0-9]/.test(p)) return 'La contraseña necesita una mayúscula, una minúscula y un número.';
  return null;
}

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

  // The next matching request(s) get this answer instead of the normal one. `path` is below
  // /api without the query; `method` matches any when missing. `body`: an object, list or
  // number is sent as JSON, a text is sent as it is (not JSON). `delay` (ms) waits first;
  // without a `status` the normal answer follows the delay. `drop` closes the connection,
  // `hang` never answers. `times` (default 1) answers that many requests.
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
  control('otp', (b) => {
    const a = state.findAccount(b.email);
    if (!a) throw new Error('no such account');
    return { otp: a.otp, resetCode: a.resetCode };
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

  const auth = (req, res, next) => {
    const account = state.userForToken(bearer(req));
    if (!account) return res.status(401).json({ message: 'Tu sesión no es válida.' });
    req.account = account;
    return next();
  };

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
  app.get('/api/store', auth, (req, res) => res.json(state.storeOf(req.account.id)));

  app.get('/api/users/availability', (req, res) => {
    if (typeof req.query.username === 'string') {
      const taken = [...state.accounts.values()].some((a) => a.username.toLowerCase() === req.query.username.toLowerCase());
      return res.json({ username: !taken });
    }
    if (typeof req.query.email === 'string') {
      return res.json({ email: !state.findAccount(req.query.email) || !req.query.email.includes('@') });
    }
    return res.status(400).json({ message: 'Indica un usuario o un correo.' });
  });

  app.post('/api/users', (req, res) => {
    const b = req.body || {};
    const problems = [];
    if (!USERNAME.test(String(b.username || ''))) problems.push('username must match the rule', 'El usuario no es válido.');
    if (!EMAIL.test(String(b.email || ''))) problems.push('email must be an email', 'El correo no es válido.');
    const pw = passwordProblem(b.password);
    if (pw) problems.push(pw);
    if (b.password !== b.password_confirmation) problems.push('Las contraseñas no coinciden.');
    if (b.accept_terms !== true) problems.push('Debes aceptar las condiciones.');
    if (problems.length) return res.status(400).json({ message: problems });
    if (state.findAccount(b.username) || state.findAccount(b.email)) {
      return res.status(409).json({ message: 'Ese usuario o correo ya tiene una cuenta.' });
    }
    const account = state.createAccount({ username: b.username, email: b.email, password: b.password, status: 'PENDING' });
    return res.status(201).json({ user: state.publicAccount(account), message: 'Cuenta creada. Revisa tu correo.' });
  });

  app.post('/api/users/validate', (req, res) => {
    const b = req.body || {};
    const a = state.findAccount(b.email);
    if (!a || String(b.otp) !== a.otp) return res.status(400).json({ message: 'El código no es válido.' });
    a.status = 'ACTIVE';
    return res.json({ message: 'Correo confirmado.', user: state.publicAccount(a) });
  });

  app.post('/api/users/resend-otp', (req, res) => {
    const a = state.findAccount((req.body || {}).email);
    if (a) a.otp = String(Math.floor(Math.random() * 1000000)).padStart(6, '0');
    res.json({ message: 'Te enviamos un código nuevo.' });
  });

  app.post('/api/users/forgot-password', (req, res) => {
    const b = req.body || {};
    if (!EMAIL.test(String(b.email || ''))) return res.status(400).json({ message: 'Escribe un correo válido.' });
    const a = state.findAccount(b.email);
    if (a) a.resetCode = String(Math.floor(Math.random() * 1000000)).padStart(6, '0');
    // The same answer whether or not the address has an account.
    return res.json({ message: 'Si el correo tiene una cuenta, te enviamos un código de 6 dígitos.' });
  });

  app.post('/api/users/reset-password', (req, res) => {
    const b = req.body || {};
    const a = state.findAccount(b.email);
    if (!a || !a.resetCode || String(b.code) !== a.resetCode) return res.status(400).json({ message: 'El código no es válido.' });
    const pw = passwordProblem(b.password);
    if (pw) return res.status(400).json({ message: pw });
    state.accounts.set(a.id, { ...a, password: require('./state').hashPasswordFor(b.password), resetCode: null });
    for (const s of [...state.sessions.values()]) if (s.userId === a.id) state.closeSession(s.token, 'Cambiaste tu contraseña.');
    return res.json({ message: 'Contraseña cambiada.' });
  });

  app.use('/api', (_req, res) => res.status(404).json({ message: 'No encontrado.' }));
}

module.exports = { install };
