'use strict';
// Friendships of the stand-in: the list under /api/friends, the player search, a player's
// public profile and removing a friend. Holds the social state the request, presence and
// challenge modules share (`ctx.social`), and, with --seed-demo, a few computer players
// around the demo player: friends online and offline, a request received and one sent,
// and players to find and add (the computer players accept requests and challenges).
// Tests steer it through /_control/social/ (see tests/server/README.md).
const { createClock } = require('./clock');

// The computer players seeded with the demo. `friend`: friends with demo; `asks`: has
// sent demo a request; `asked`: demo has sent them one. `status` is their presence.
const PEOPLE = [
  { username: 'LuciaBillar', avatar: 'avatar_03', level: 7, games: [48, 29], status: 'AVAILABLE', friend: true },
  { username: 'MateoPro', avatar: 'avatar_04', level: 12, games: [130, 81], status: 'PLAYING', friend: true },
  { username: 'CamiloR', avatar: 'avatar_02', level: 4, games: [20, 8], status: 'OFFLINE', friend: true },
  { username: 'SofiaCue', avatar: 'avatar_05', level: 5, games: [31, 17], status: 'AVAILABLE', asks: true },
  { username: 'Andrea_8', avatar: 'avatar_06', level: 3, games: [9, 4], status: 'OFFLINE', asked: true },
  { username: 'TomasBola', avatar: 'avatar_07', level: 6, games: [44, 20], status: 'OFFLINE' },
  { username: 'Anabel', avatar: 'avatar_08', level: 2, games: [5, 1], status: 'AVAILABLE' },
];

const DEFAULTS = Object.freeze({
  botAcceptMs: 1500, // a computer player accepts a request after this; -1: never
  botOnlineMs: 2500, // and comes online this long after becoming a friend; -1: stays as is
});

function install(ctx) {
  const { app, io, state, control } = ctx;
  const social = {
    config: { ...DEFAULTS },
    clock: createClock(1),
    friendships: new Set(), // "a:b" with a < b
    requests: [], // { id, requesterId, addresseeId, createdAt, status: PENDING | ACCEPTED | REJECTED | CANCELLED }
    nextRequest: 1,
    bots: new Map(), // userId -> { status }
  };
  ctx.social = social;

  const key = (a, b) => (a < b ? `${a}:${b}` : `${b}:${a}`);
  social.areFriends = (a, b) => social.friendships.has(key(a, b));
  social.befriend = (a, b) => social.friendships.add(key(a, b));
  social.unfriend = (a, b) => social.friendships.delete(key(a, b));
  social.friendsOf = (id) => {
    const out = [];
    for (const k of social.friendships) {
      const [a, b] = k.split(':').map(Number);
      if (a === id) out.push(b);
      else if (b === id) out.push(a);
    }
    return out;
  };
  social.isBot = (id) => social.bots.has(id);
  social.pending = (a, b) => social.requests.find((r) => r.status === 'PENDING' && r.requesterId === a && r.addresseeId === b) || null;
  social.person = (id) => {
    const a = state.accounts.get(id);
    return a ? { id: a.id, username: a.username, avatar: a.avatar, level: a.level || 1 } : null;
  };
  // Every socket of a user on a namespace.
  social.socketsOf = (namespace, userId) =>
    [...io.of(namespace).sockets.values()].filter((s) => ctx.world && ctx.world.userOf(s) === userId);
  social.tell = (namespace, userId, event, payload) => {
    for (const s of social.socketsOf(namespace, userId)) s.emit(event, payload);
  };
  social.findUser = (b) => {
    if (b.userId !== undefined) return state.accounts.get(Number(b.userId)) || null;
    const name = String(b.username || b.email || '').toLowerCase();
    return [...state.accounts.values()].find((a) => a.username.toLowerCase() === name || a.email === name) || null;
  };
  // Filled in by the presence module.
  social.statusOf = (id) => (social.bots.has(id) ? social.bots.get(id).status : 'OFFLINE');
  social.announce = () => {};

  const seed = () => {
    const demo = state.findAccount('demo');
    if (!demo) return;
    const day = 24 * 3600 * 1000;
    PEOPLE.forEach((p, i) => {
      const a = state.createAccount({ username: p.username, email: `${p.username.toLowerCase()}@bots.brelvano.test`, password: `Bot-${i}-${Date.now()}x` });
      Object.assign(a, { avatar: p.avatar, level: p.level, gamesPlayed: p.games[0], gamesWon: p.games[1], createdAt: new Date(Date.UTC(2025, i, 3 + i, 15)).toISOString() });
      social.bots.set(a.id, { status: p.status });
      if (p.friend) social.befriend(demo.id, a.id);
      const at = new Date(Date.now() - (i + 1) * day).toISOString();
      if (p.asks) social.requests.push({ id: social.nextRequest++, requesterId: a.id, addresseeId: demo.id, createdAt: at, status: 'PENDING' });
      if (p.asked) social.requests.push({ id: social.nextRequest++, requesterId: demo.id, addresseeId: a.id, createdAt: at, status: 'PENDING' });
    });
  };

  const baseReset = state.reset;
  state.reset = () => {
    baseReset();
    social.clock.cancelAll();
    Object.assign(social.config, DEFAULTS);
    social.friendships.clear();
    social.requests.length = 0;
    social.nextRequest = 1;
    social.bots.clear();
    if (state.options.seedDemo) seed();
  };
  if (state.options.seedDemo) seed();

  control('social/config', (b) => {
    for (const k of Object.keys(DEFAULTS)) if (b[k] !== undefined) social.config[k] = Number(b[k]);
    return { config: social.config };
  });
  control('social/user', (b) => {
    const a = social.findUser(b);
    if (!a) throw new Error('no such account');
    return { userId: a.id, status: social.statusOf(a.id) };
  });
  control('social/friends', (b) => {
    const a = social.findUser(b);
    if (!a) throw new Error('no such account');
    return { friends: social.friendsOf(a.id).map((id) => social.person(id).username) };
  });

  const friendOf = (id) => {
    const p = social.person(id);
    const status = social.statusOf(id);
    return { ...p, status, online: status !== 'OFFLINE' };
  };

  app.get('/api/friends', ctx.auth, (req, res) => res.json(social.friendsOf(req.account.id).map(friendOf)));

  app.get('/api/friends/search', ctx.auth, (req, res) => {
    const text = String(req.query.search || '').trim().toLowerCase();
    if ([...text].length < 3) return res.status(400).json({ message: 'Escribe al menos 3 letras.' });
    const me = req.account.id;
    const hits = [...state.accounts.values()]
      .filter((a) => a.id !== me && a.status !== 'PENDING' && a.username.toLowerCase().includes(text))
      .slice(0, 20)
      .map((a) => {
        const hit = social.person(a.id);
        const sent = social.pending(me, a.id);
        const got = social.pending(a.id, me);
        if (social.areFriends(me, a.id)) hit.relationship = 'FRIEND';
        else if (sent) Object.assign(hit, { relationship: 'PENDING_SENT', requestId: sent.id });
        else if (got) Object.assign(hit, { relationship: 'PENDING_RECEIVED', requestId: got.id });
        return hit;
      });
    return res.json(hits);
  });

  app.get('/api/friends/:id/profile', ctx.auth, (req, res) => {
    const a = /^\d+$/.test(req.params.id) ? state.accounts.get(Number(req.params.id)) : null;
    if (!a) return res.status(404).json({ message: 'Ese jugador no existe.' });
    const played = a.gamesPlayed || 0;
    const won = a.gamesWon || 0;
    return res.json({
      id: a.id,
      username: a.username,
      avatar: a.avatar,
      level: a.level || 1,
      memberSince: a.createdAt || null,
      gamesPlayed: played,
      gamesWon: won,
      gamesLost: Math.max(0, played - won),
      winRate: played ? (100 * won) / played : 0,
    });
  });

  app.delete('/api/friends/:id', ctx.auth, (req, res) => {
    const me = req.account.id;
    const other = Number(req.params.id);
    if (!social.areFriends(me, other)) return res.status(404).json({ message: 'Ese jugador no está en tu lista.' });
    social.unfriend(me, other);
    social.tell('/friends', other, 'friend:removed', { userId: me });
    social.tell('/friends', me, 'friend:removed', { userId: other });
    return res.json({ message: 'Amigo eliminado.' });
  });

  return social;
}

module.exports = { install, PEOPLE, DEFAULTS };
