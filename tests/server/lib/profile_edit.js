'use strict';
// The player's own profile on the stand-in: PATCH /api/users/edit-profile (the avatar alone,
// or the changed account and identity fields; a new e-mail needs the current password and
// puts the account back to "PENDING" with a code mailed to the new address) and
// PATCH /api/users/change-password. Every account carries the identity fields
// (`kyc_status`, `full_name`, `document_type`, `document_number`, `phone`); tests set them
// through POST /_control/profile {email | userId, ...fields}. No password or document number
// is ever written to the console or put in an answer's message.
const crypto = require('crypto');
const { hashPasswordFor } = require('./state');

const AVATARS = Array.from({ length: 12 }, (_, i) => `avatar_${String(i + 1).padStart(2, '0')}`);
const DOCUMENTS = ['CC', 'CE', 'PP', 'NIT'];
const LIMITS = { username: 20, email: 254, full_name: 150, document_number: 50, phone: 20 };
const IDENTITY = { kyc_status: 'NONE', full_name: null, document_type: null, document_number: null, phone: null };
const EMAIL = /^[^@\s]+@[^@\s]+\.[^@\s]+$/;

function passwordProblem(p) {
  if (typeof p !== 'string' || p.length < 8 || p.length > 72) return 'La contraseña nueva debe tener entre 8 y 72 caracteres.';
  if (p === p.toLowerCase() || p === p.toUpperCase() || !/[0-9]/.test(p)) return 'La contraseña nueva necesita una mayúscula, una minúscula y un número.';
  return null;
}

function install(ctx) {
  const { app, state } = ctx;

  const withIdentity = (a) => {
    for (const [k, v] of Object.entries(IDENTITY)) if (!(k in a)) a[k] = v;
    return a;
  };
  const create = state.createAccount;
  state.createAccount = (...args) => withIdentity(create(...args));
  for (const a of state.accounts.values()) withIdentity(a);
  // The account as sent carries its losses and win rate beside the games played and won.
  const shown = state.publicAccount;
  state.publicAccount = (a) => {
    const out = shown(a);
    const played = out.gamesPlayed || 0;
    const won = out.gamesWon || 0;
    if (out.gamesLost === undefined) out.gamesLost = Math.max(0, played - won);
    if (out.winRate === undefined) out.winRate = played ? (100 * won) / played : 0;
    return out;
  };

  ctx.control('profile', (b) => {
    const a = state.accounts.get(Number(b.userId)) || state.findAccount(b.email);
    if (!a) throw new Error('no such account');
    for (const k of [...Object.keys(IDENTITY), 'avatar', 'status']) if (b[k] !== undefined) a[k] = b[k];
    return { user: state.publicAccount(a) };
  });

  app.patch('/api/users/edit-profile', ctx.auth, (req, res) => {
    const a = req.account;
    const b = req.body && typeof req.body === 'object' ? req.body : {};
    const keys = Object.keys(b);
    if (keys.length === 0) return res.status(400).json({ message: 'No enviaste cambios.' });
    if ('avatar' in b) {
      if (keys.length !== 1) return res.status(400).json({ message: 'El avatar se cambia solo.' });
      if (!AVATARS.includes(b.avatar)) return res.status(400).json({ message: 'Ese avatar no existe.' });
      a.avatar = b.avatar;
      return res.json({ user: state.publicAccount(a), message: 'Avatar cambiado.' });
    }
    const allowed = [...Object.keys(LIMITS), 'document_type', 'current_password'];
    const unknown = keys.find((k) => !allowed.includes(k));
    if (unknown) return res.status(400).json({ message: 'Hay un dato que no se puede cambiar.' });
    for (const [k, max] of Object.entries(LIMITS)) {
      if (k in b && (typeof b[k] !== 'string' || !b[k].trim() || [...b[k]].length > max)) return res.status(400).json({ message: 'Revisa los datos e inténtalo de nuevo.' });
    }
    if ('current_password' in b && !('email' in b)) return res.status(400).json({ message: 'La contraseña solo se pide para cambiar el correo.' });
    const approved = a.kyc_status === 'APPROVED';
    if (approved && ['full_name', 'document_number', 'document_type'].some((k) => k in b)) {
      return res.status(403).json({ message: 'Tu identidad ya está verificada. Para corregirla, escribe a soporte.' });
    }
    if ('document_type' in b && !DOCUMENTS.includes(b.document_type)) return res.status(400).json({ message: 'Ese tipo de documento no existe.' });
    if ('username' in b) {
      if (!/^[A-Za-z][A-Za-z0-9_]{2,19}$/.test(b.username)) return res.status(400).json({ message: 'El usuario no es válido.' });
      const other = state.findAccount(b.username);
      if (other && other.id !== a.id) return res.status(409).json({ message: 'Ese usuario ya está en uso.' });
    }
    let newEmail = null;
    if ('email' in b) {
      newEmail = b.email.trim().toLowerCase();
      if (!EMAIL.test(newEmail)) return res.status(400).json({ message: 'El correo no es válido.' });
      const other = state.findAccount(newEmail);
      if (other && other.id !== a.id) return res.status(409).json({ message: 'Ese correo ya tiene una cuenta.' });
      if (typeof b.current_password !== 'string' || !state.checkPassword(a, b.current_password)) {
        return res.status(400).json({ message: 'La contraseña actual no es correcta.' });
      }
    }
    for (const k of ['username', 'full_name', 'document_number', 'phone', 'document_type']) if (k in b) a[k] = b[k].trim();
    let message = 'Perfil actualizado.';
    if (newEmail && newEmail !== a.email) {
      a.email = newEmail;
      a.status = 'PENDING';
      a.otp = String(crypto.randomInt(0, 1000000)).padStart(6, '0');
      if (ctx.mail) ctx.mail(a, 'otp', a.otp);
      message = 'Te enviamos un código a tu correo nuevo. Escríbelo para confirmarlo.';
    }
    return res.json({ user: state.publicAccount(a), message });
  });

  app.patch('/api/users/change-password', ctx.auth, (req, res) => {
    const a = req.account;
    const b = req.body || {};
    if (typeof b.currentPassword !== 'string' || !state.checkPassword(a, b.currentPassword)) {
      return res.status(400).json({ message: 'La contraseña actual no es correcta.' });
    }
    const problem = passwordProblem(b.newPassword);
    if (problem) return res.status(400).json({ message: problem });
    a.password = hashPasswordFor(b.newPassword);
    return res.json({ message: 'Contraseña cambiada.' });
  });
}

module.exports = { install, AVATARS, DOCUMENTS };
