'use strict';
// The stand-in server's in-memory world: accounts, sessions (token -> {token, userId}),
// wallets and the mode record. Each module adds what it needs under its own key.
const crypto = require('crypto');
const { EventEmitter } = require('events');

function hashPassword(password, salt = crypto.randomBytes(16).toString('hex')) {
  const hash = crypto.pbkdf2Sync(String(password), salt, 2000, 32, 'sha256').toString('hex');
  return { salt, hash };
}

function createState(options = {}) {
  const state = {
    options,
    accounts: new Map(), // id -> account (with its password hash, never sent)
    sessions: new Map(), // token -> { token, userId, deviceId }
    wallets: new Map(), // userId -> { coins, disponible }
    inventory: new Map(), // userId -> Map(itemId -> { equipped, acquiredAt })
    requests: [],
    events: new EventEmitter(), // 'session:closed' {token, userId, message}
    nextId: 1,
    mode: null,
  };

  // The mode's name for the player.
  state.modeLabel = (realMoney) => (realMoney ? 'Dinero real' : 'Demo');

  state.reset = () => {
    state.accounts.clear();
    state.sessions.clear();
    state.wallets.clear();
    state.inventory.clear();
    state.requests.length = 0;
    state.nextId = 1;
    state.mode = { mode: 'DEMO', realMoney: false, status: 'ACTIVE', version: 1, label: state.modeLabel(false), message: '' };
    if (options.seedDemo) {
      // The demo player is a few games in: level 3 and some experience toward the next.
      const demo = state.createAccount({ username: 'demo', email: 'demo@brelvano.test', password: 'Demo1234', status: 'ACTIVE', coins: 5000 });
      Object.assign(demo, { level: 3, levelXp: 120, nextLevelXp: 300, gamesPlayed: 4, gamesWon: 2 });
      // A second player, so two clients can meet at a table.
      state.createAccount({ username: 'rival', email: 'rival@brelvano.test', password: 'Demo1234', status: 'ACTIVE', coins: 5000 });
    }
  };

  state.createAccount = ({ username, email, password, status = 'ACTIVE', coins = 1000, disponible = 0 }) => {
    const id = state.nextId;
    state.nextId += 1;
    const account = {
      id,
      username: String(username),
      email: String(email).toLowerCase(),
      status,
      avatar: 'avatar_01',
      level: 1,
      levelXp: 0,
      nextLevelXp: 100,
      gamesPlayed: 0,
      gamesWon: 0,
      createdAt: new Date().toISOString(),
      password: hashPassword(password),
      otp: String(crypto.randomInt(0, 1000000)).padStart(6, '0'),
      resetCode: null,
    };
    state.accounts.set(id, account);
    state.wallets.set(id, { coins, disponible });
    state.inventory.set(id, new Map()); // filled by the store module
    return account;
  };

  state.findAccount = (login) => {
    const key = String(login || '').toLowerCase();
    for (const a of state.accounts.values()) if (a.email === key || a.username.toLowerCase() === key) return a;
    return null;
  };

  state.checkPassword = (account, password) => {
    const { hash } = hashPassword(password, account.password.salt);
    return crypto.timingSafeEqual(Buffer.from(hash, 'hex'), Buffer.from(account.password.hash, 'hex'));
  };

  state.publicAccount = (a) => {
    const { password, otp, resetCode, ...rest } = a;
    return rest;
  };

  state.openSession = (account, deviceId = '') => {
    const token = crypto.randomBytes(24).toString('hex');
    state.sessions.set(token, { token, userId: account.id, deviceId });
    return token;
  };

  state.closeSession = (token, message) => {
    const s = state.sessions.get(token);
    if (!s) return;
    state.sessions.delete(token);
    if (message !== undefined) state.events.emit('session:closed', { token, userId: s.userId, message });
  };

  state.sessionForToken = (token) => (token ? state.sessions.get(String(token)) || null : null);
  state.userForToken = (token) => {
    const s = state.sessionForToken(token);
    return s ? state.accounts.get(s.userId) || null : null;
  };

  state.walletOf = (userId) => {
    const w = state.wallets.get(userId) || { coins: 0, disponible: 0 };
    return { coins: { available: w.coins, locked: 0 }, disponible: w.disponible, currency: 'COINS' };
  };

  // Books a movement in the ledger; replaced by the wallet module.
  state.book = () => {};

  // Replaced by the store module; without it nobody owns anything.
  state.storeOf = () => ({ items: [] });

  state.setMode = (record) => {
    const version = record.version !== undefined ? record.version : state.mode.version + 1;
    // A switch of money that names no label takes the new mode's own.
    const label = record.label === undefined && record.realMoney !== undefined ? { label: state.modeLabel(Boolean(record.realMoney)) } : {};
    state.mode = { ...state.mode, ...record, ...label, version };
    state.events.emit('mode:changed', state.mode);
    return state.mode;
  };

  state.reset();
  return state;
}

// For modules that hold the state object: the session of a token, or null.
function sessionForToken(state, token) {
  return state.sessionForToken(token);
}
function userForToken(state, token) {
  return state.userForToken(token);
}

module.exports = { createState, sessionForToken, userForToken, hashPasswordFor: (p) => hashPassword(p) };
