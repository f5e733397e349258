'use strict';
// The stand-in server's in-memory world: accounts, sessions (token -> {token, userId}),
// wallets, the mode record and a small store. Each module adds what it needs under its own key.
const crypto = require('crypto');
const { EventEmitter } = require('events');

// A few items of every kind the client dresses from; each account owns the house ones.
const CATALOG = [
  { id: 'table-classic', kind: 'TABLE', name: 'Mesa Club Clásico', rarity: 'COMMON', category: 'Mesas', priceCoins: 0, pricePesos: 0, model: 'classic_club', house: true },
  { id: 'table-emerald', kind: 'TABLE', name: 'Mesa Esmeralda', rarity: 'RARE', category: 'Mesas', priceCoins: 2500, pricePesos: 0, model: 'emerald_lounge' },
  { id: 'room-royal', kind: 'ROOM', name: 'Salón Royal Club', rarity: 'COMMON', category: 'Salones', priceCoins: 0, pricePesos: 0, model: 'royal_club', house: true },
  { id: 'cue-house', kind: 'CUE', name: 'Taco de la casa', rarity: 'COMMON', category: 'Tacos', priceCoins: 0, pricePesos: 0, model: 'house', house: true },
  { id: 'balls-classic', kind: 'BALLS', name: 'Bolas clásicas', rarity: 'COMMON', category: 'Bolas', priceCoins: 0, pricePesos: 0, model: 'classic', house: true },
  { id: 'effect-spark', kind: 'EFFECT', name: 'Chispas', rarity: 'EPIC', category: 'Efectos', priceCoins: 4000, pricePesos: 0, model: 'spark' },
  { id: 'frame-bronze', kind: 'FRAME', name: 'Marco de bronce', rarity: 'UNCOMMON', category: 'Marcos', priceCoins: 800, pricePesos: 0, model: 'bronze' },
  // The store's avatars: each one that has a picture under assets/avatars/, and no other.
  { id: 'avatar-visor', kind: 'AVATAR', name: 'Androide de visor', rarity: 'EPIC', category: 'Avatares', priceCoins: 3000, pricePesos: 0, model: 'avatar_27' },
  { id: 'avatar-code', kind: 'AVATAR', name: 'Hacker de lentes', rarity: 'RARE', category: 'Avatares', priceCoins: 2000, pricePesos: 0, model: 'avatar_28' },
  { id: 'avatar-crown', kind: 'AVATAR', name: 'Reina neón', rarity: 'LEGENDARY', category: 'Avatares', priceCoins: 6000, pricePesos: 0, model: 'avatar_31' },
  { id: 'avatar-flame', kind: 'AVATAR', name: 'Espíritu de llama azul', rarity: 'MYTHIC', category: 'Avatares', priceCoins: 9000, pricePesos: 0, model: 'avatar_33' },
  { id: 'background-felt', kind: 'BACKGROUND', name: 'Fondo de paño', rarity: 'COMMON', category: 'Fondos', priceCoins: 0, pricePesos: 0, model: 'felt', house: true },
];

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
    inventory: new Map(), // userId -> Map(itemId -> { equipped })
    requests: [],
    events: new EventEmitter(), // 'session:closed' {token, userId, message}
    nextId: 1,
    mode: null,
  };

  state.reset = () => {
    state.accounts.clear();
    state.sessions.clear();
    state.wallets.clear();
    state.inventory.clear();
    state.requests.length = 0;
    state.nextId = 1;
    state.mode = { mode: 'DEMO', realMoney: false, status: 'ACTIVE', version: 1, label: 'Modo demo', message: '' };
    if (options.seedDemo) {
      state.createAccount({ username: 'demo', email: 'demo@brelvano.test', password: 'Demo1234', status: 'ACTIVE', coins: 5000 });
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
    const owned = new Map();
    for (const item of CATALOG) if (item.house) owned.set(item.id, { equipped: true });
    state.inventory.set(id, owned);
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

  state.storeOf = (userId) => {
    const owned = state.inventory.get(userId) || new Map();
    return {
      items: CATALOG.map(({ house, model, ...item }) => ({
        ...item,
        owned: owned.has(item.id),
        equipped: Boolean(owned.get(item.id) && owned.get(item.id).equipped),
        design: { model },
      })),
    };
  };

  state.setMode = (record) => {
    const version = record.version !== undefined ? record.version : state.mode.version + 1;
    state.mode = { ...state.mode, ...record, version };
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

module.exports = { createState, sessionForToken, userForToken, hashPasswordFor: (p) => hashPassword(p), CATALOG };
