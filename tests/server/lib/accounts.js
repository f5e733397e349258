'use strict';
// Account entry: registration, name and address availability, the e-mail code and its
// resend, password recovery and reset. The mails the server would send land in a mailbox
// a test reads through /_control/mail (and /_control/otp, the codes of one account); each
// is also printed on the console as "MAIL <address> <kind>: <code>".

const crypto = require('crypto');
const { hashPasswordFor } = require('./state');

const USERNAME = /^[A-Za-z][A-Za-z0-9_]{2,19}$/;
const EMAIL = /^[^@\s]+@[^@\s]+\.[^@\s]+$/;

function passwordProblem(p) {
  if (typeof p !== 'string' || p.length < 8 || p.length > 72) return 'La contraseña debe tener entre 8 y 72 caracteres.';
  if (p === p.toLowerCase() || p === p.toUpperCase() || !/[0-9]/.test(p)) return 'La contraseña necesita una mayúscula, una minúscula y un número.';
  return null;
}

const sixDigits = () => String(crypto.randomInt(0, 1000000)).padStart(6, '0');

function install(ctx) {
  const { app, state, control } = ctx;
  const mailbox = []; // { to, kind: 'otp' | 'reset', code, time }
  const baseReset = state.reset;
  state.reset = () => {
    baseReset();
    mailbox.length = 0;
  };
  // Kept for tests, and written to the console so a person playing locally can read the code.
  const send = (account, kind, code) => {
    mailbox.push({ to: account.email, kind, code, time: Date.now() });
    process.stdout.write(`MAIL ${account.email} ${kind === 'otp' ? 'código de confirmación' : 'código de recuperación'}: ${code}\n`);
  };
  ctx.mail = send;

  // Every mail sent to an address (oldest first) and the last code of each kind.
  control('mail', (b) => {
    const to = String(b.email || '').toLowerCase();
    const mails = mailbox.filter((m) => !to || m.to === to);
    const last = (kind) => (mails.filter((m) => m.kind === kind).pop() || {}).code || null;
    return { mails, otp: last('otp'), reset: last('reset') };
  });
  control('otp', (b) => {
    const a = state.findAccount(b.email);
    if (!a) throw new Error('no such account');
    return { otp: a.otp, resetCode: a.resetCode };
  });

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
    send(account, 'otp', account.otp);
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
    if (a) {
      a.otp = sixDigits();
      send(a, 'otp', a.otp);
    }
    res.json({ message: 'Te enviamos un código nuevo.' });
  });

  app.post('/api/users/forgot-password', (req, res) => {
    const b = req.body || {};
    if (!EMAIL.test(String(b.email || ''))) return res.status(400).json({ message: 'Escribe un correo válido.' });
    const a = state.findAccount(b.email);
    if (a) {
      a.resetCode = sixDigits();
      send(a, 'reset', a.resetCode);
    }
    // The same answer whether or not the address has an account.
    return res.json({ message: 'Si el correo tiene una cuenta, te enviamos un código de 6 dígitos.' });
  });

  app.post('/api/users/reset-password', (req, res) => {
    const b = req.body || {};
    const a = state.findAccount(b.email);
    if (!a || !a.resetCode || String(b.code) !== a.resetCode) return res.status(400).json({ message: 'El código no es válido.' });
    const pw = passwordProblem(b.password);
    if (pw) return res.status(400).json({ message: pw });
    state.accounts.set(a.id, { ...a, password: hashPasswordFor(b.password), resetCode: null });
    for (const s of [...state.sessions.values()]) if (s.userId === a.id) state.closeSession(s.token, 'Cambiaste tu contraseña.');
    return res.json({ message: 'Contraseña cambiada.' });
  });
}

module.exports = { install };
