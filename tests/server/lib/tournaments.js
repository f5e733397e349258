'use strict';
// Tournaments: categories and their rooms, registration and withdrawal over HTTP, the live
// lists on "/game-table" ("tournament:watch" answered by "tournament:rooms" or
// "tournament:room", "tournament:categories" on every change), computer players who fill a
// room a person waits in, the draw, single-elimination rounds whose matches with a person in
// them are played on the game world (lib/match.js), the champion's prize and the notices.
// Tests steer it through /_control/tournaments/ (see tests/server/README.md).

const { createRng } = require('./rng');

const DEFAULTS = Object.freeze({
  fillStepMs: 2500, // while a person waits in a room, a computer player sits down this often; -1: never
  readyMs: 5000, // a match with both sides known starts this long after
  botMatchMs: 20000, // a match of two computer players lasts this long
});

// The categories offered and the computer players already seated in their first room.
const CATEGORIES = [
  { id: 1, name: 'Copa de bienvenida', design: 'classic_club', amount: 0, currency: 'COINS', prize: 0, commission: 0, seats: 4, minLevel: 1, seeded: 1 },
  { id: 2, name: 'Copa de fichas', design: 'emerald_lounge', amount: 200, currency: 'COINS', prize: 1440, commission: 160, seats: 8, minLevel: 1, seeded: 5, running: true },
  { id: 3, name: 'Copa de pesos', design: 'classic_club', amount: 5000, currency: 'COP', prize: 36000, commission: 4000, seats: 8, minLevel: 1, seeded: 2 },
  { id: 4, name: 'Copa de maestros', design: 'emerald_lounge', amount: 1000, currency: 'COINS', prize: 14400, commission: 1600, seats: 16, minLevel: 5, seeded: 9 },
];

const BOTS = ['Valentina', 'Camilo', 'Mateo', 'Sofía', 'Julián', 'Mariana', 'Santiago', 'Luciana', 'Andrés', 'Isabela', 'Tomás', 'Gabriela', 'Samuel', 'Daniela', 'Emilio', 'Paula', 'Martín', 'Renata', 'Nicolás', 'Antonia'];
const ROUND_NAMES = ['Final', 'Semifinal', 'Cuartos de final', 'Octavos de final', 'Dieciseisavos'];

const modalityOf = (c) => (Number(c.amount) === 0 ? 'FREE' : c.currency === 'COP' ? 'REAL_MONEY' : 'VIRTUAL_COINS');
const roundsOf = (seats) => Math.max(1, Math.ceil(Math.log2(Math.max(2, seats))));
const roundName = (round, rounds) => ROUND_NAMES[rounds - round] || `Ronda ${round}`;
const active = (p) => p.status === 'REGISTERED' || p.status === 'ACTIVE';

function install(ctx) {
  const { app, io, state, world } = ctx;
  const nsp = io.of('/game-table');
  const config = { ...DEFAULTS };
  // Its own random source, so the draws leave the seeded racks of the world alone.
  const t = { rooms: new Map(), nextRoom: 101, nextBot: 0, roomCount: new Map(), rng: createRng(7) };
  ctx.tournaments = t;

  const now = () => world.clock.now();
  const category = (id) => CATEGORIES.find((c) => c.id === Number(id)) || null;
  const after = (ms, fn) => world.clock.after(ms, fn);

  // ---- records ----

  const side = (p) => (p ? { id: p.id, username: p.username, avatar: p.avatar } : null);
  const match = (m) => ({
    round: m.round,
    position: m.position,
    player1: side(m.p1),
    player2: side(m.p2),
    winnerId: m.winnerId,
    status: m.status,
    roundName: m.roundName,
    startsInMs: m.status === 'READY' ? Math.max(0, Math.round(m.startsAt - now())) : null,
  });
  const detail = (room) => {
    const c = category(room.categoryId);
    const champion = room.participants.find((p) => p.status === 'CHAMPION');
    return {
      id: room.id,
      name: room.name,
      categoryName: c.name,
      status: room.status,
      amount: c.amount,
      currency: c.currency,
      prize: c.prize,
      commission: c.commission,
      modality: modalityOf(c),
      players: room.participants.length,
      seats: c.seats,
      minLevel: c.minLevel,
      rounds: roundsOf(c.seats),
      startedAt: room.startedAt,
      finishedAt: room.finishedAt,
      participants: room.participants.map(({ id, seat, username, avatar, level, status }) => ({ id, seat, username, avatar, level, status })),
      matches: room.matches.map(match),
      champion: champion ? { username: champion.username, avatar: champion.avatar } : null,
    };
  };
  const summary = (room) => {
    const c = category(room.categoryId);
    return { id: room.id, name: room.name, players: room.participants.length, seats: c.seats, status: room.status, startedAt: room.startedAt, modality: modalityOf(c), amount: c.amount, currency: c.currency };
  };
  const roomsOf = (categoryId) => [...t.rooms.values()].filter((r) => r.categoryId === Number(categoryId) && (r.status === 'OPEN' || r.status === 'RUNNING')).map(summary);
  const categories = () =>
    CATEGORIES.map((c) => {
      const rooms = [...t.rooms.values()].filter((r) => r.categoryId === c.id);
      const open = rooms.filter((r) => r.status === 'OPEN');
      const registered = open.reduce((n, r) => n + r.participants.length, 0);
      return {
        id: c.id,
        name: c.name,
        design: c.design,
        status: registered > 0 ? 'FILLING' : 'OPEN',
        registered,
        seats: c.seats,
        runningRooms: rooms.filter((r) => r.status === 'RUNNING').length,
        freeSeats: open.reduce((n, r) => n + c.seats - r.participants.length, 0),
        amount: c.amount,
        currency: c.currency,
        prize: c.prize,
        modality: modalityOf(c),
      };
    });

  // ---- telling the clients ----

  const toUser = (userId, event, payload) => {
    for (const socket of nsp.sockets.values()) if (world.userOf(socket) === userId) socket.emit(event, payload);
  };
  const changed = (room) => {
    const d = detail(room);
    const rooms = roomsOf(room.categoryId);
    const cats = categories();
    for (const socket of nsp.sockets.values()) {
      const w = socket.data.tournamentWatch || {};
      if (w.tournamentId === room.id) socket.emit('tournament:room', d);
      if (w.categoryId === room.categoryId) socket.emit('tournament:rooms', { categoryId: room.categoryId, rooms });
      if (state.accounts.has(world.userOf(socket))) socket.emit('tournament:categories', { categories: cats });
    }
  };
  const notify = (room, userId, notice) => {
    if (!room.participants.some((p) => p.id === userId && p.bot)) toUser(userId, 'tournament:notice', notice);
  };

  // ---- rooms and players ----

  const openRoom = (categoryId) => {
    const id = t.nextRoom;
    t.nextRoom += 1;
    const n = (t.roomCount.get(categoryId) || 0) + 1;
    t.roomCount.set(categoryId, n);
    const room = { id, categoryId, name: `Sala ${n}`, status: 'OPEN', participants: [], matches: [], startedAt: null, finishedAt: null, fillTimer: null };
    t.rooms.set(id, room);
    return room;
  };
  const bot = () => {
    const i = t.nextBot;
    t.nextBot += 1;
    return { id: 800001 + i, username: BOTS[i % BOTS.length] + (i >= BOTS.length ? ` ${Math.floor(i / BOTS.length) + 1}` : ''), avatar: `avatar_0${(i % 5) + 1}`, level: 2 + (i % 8), bot: true };
  };
  const freeSeat = (room) => {
    const seats = category(room.categoryId).seats;
    for (let s = 1; s <= seats; s += 1) if (!room.participants.some((p) => p.seat === s)) return s;
    return 0;
  };
  const seat = (room, player) => {
    room.participants.push({ ...player, seat: freeSeat(room), status: 'REGISTERED', registeredAt: new Date().toISOString() });
    if (room.participants.length >= category(room.categoryId).seats) start(room);
  };
  const openRoomOf = (categoryId, except) =>
    [...t.rooms.values()].find((r) => r.categoryId === categoryId && r.status === 'OPEN' && r.id !== except && freeSeat(r)) || openRoom(categoryId);
  const roomOf = (userId) =>
    [...t.rooms.values()].filter((r) => (r.status === 'OPEN' || r.status === 'RUNNING') && r.participants.some((p) => p.id === userId && active(p))).pop() || null;
  t.activeOf = (userId) => {
    const room = roomOf(userId);
    return room ? detail(room) : null;
  };

  // While a person waits in an open room, computer players sit down one by one.
  const fill = (room) => {
    world.clock.cancel(room.fillTimer);
    room.fillTimer = null;
    if (room.status !== 'OPEN' || config.fillStepMs < 0 || !room.participants.some((p) => !p.bot)) return;
    room.fillTimer = after(config.fillStepMs, () => {
      room.fillTimer = null;
      if (room.status !== 'OPEN') return;
      seat(room, bot());
      changed(room);
      fill(room);
    });
  };

  // ---- play ----

  const participant = (room, id) => room.participants.find((p) => p.id === id) || null;

  // The room is full: the draw, every match of the bracket (the later ones without sides),
  // and a fresh open room for the category.
  function start(room) {
    world.clock.cancel(room.fillTimer);
    room.fillTimer = null;
    const c = category(room.categoryId);
    const rounds = roundsOf(c.seats);
    room.status = 'RUNNING';
    room.startedAt = new Date().toISOString();
    room.participants.forEach((p) => (p.status = 'ACTIVE'));
    for (let r = 1; r <= rounds; r += 1) {
      for (let pos = 1; pos <= 2 ** (rounds - r); pos += 1) {
        room.matches.push({ round: r, position: pos, p1: null, p2: null, winnerId: null, status: 'WAITING', roundName: roundName(r, rounds), startsAt: 0, timer: null, gameRoomId: null });
      }
    }
    // With a seat count short of a power of two, the first slots rest and go straight on.
    const drawn = t.rng.shuffle(room.participants.slice());
    const slots = 2 ** rounds;
    const rests = slots - drawn.length;
    let next = 0;
    for (let pos = 1; pos <= slots / 2; pos += 1) {
      const m = room.matches.find((x) => x.round === 1 && x.position === pos);
      m.p1 = drawn[next++] || null;
      if (pos > rests) m.p2 = drawn[next++] || null;
    }
    for (const p of room.participants) notify(room, p.id, { type: 'STARTED', tournamentId: room.id });
    for (const m of room.matches.filter((x) => x.round === 1)) {
      if (m.p1 && !m.p2) decide(room, m, m.p1.id, false);
      else ready(room, m);
    }
    openRoomOf(room.categoryId, room.id);
    changed(room);
  }

  function ready(room, m) {
    m.status = 'READY';
    m.startsAt = now() + config.readyMs;
    m.timer = after(config.readyMs, () => play(room, m));
  }

  function play(room, m) {
    m.timer = null;
    if (room.status !== 'RUNNING') return;
    m.status = 'PLAYING';
    if (m.p1.bot && m.p2.bot) {
      m.timer = after(config.botMatchMs, () => decide(room, m, t.rng.next() < 0.5 ? m.p1.id : m.p2.id));
    } else {
      const seatOf = (p) => (p.bot ? { ...world.newRival(), userId: p.id, name: p.username, avatar: p.avatar, level: p.level } : world.playerOf(p.id));
      const venue = { name: `${category(room.categoryId).name}, ${room.name}`, entry: 0, prize: 0, commission: 0, currency: 'COINS', modality: 'FREE', design: category(room.categoryId).design, tournament: true };
      const game = world.openRoom({ seats: [seatOf(m.p1), seatOf(m.p2)], venue, breaker: 0, charge: false });
      game.tournamentId = room.id;
      m.gameRoomId = game.id;
      for (const p of [m.p1, m.p2]) notify(room, p.id, { type: 'MATCH', roomId: game.id, tournamentId: room.id });
    }
    changed(room);
  }

  // A match is won: the loser is out, the winner moves on, or the final crowns the champion.
  function decide(room, m, winnerId, tell = true) {
    world.clock.cancel(m.timer);
    m.timer = null;
    m.winnerId = winnerId;
    m.status = 'DONE';
    const loser = m.p1 && m.p1.id === winnerId ? m.p2 : m.p1;
    if (loser) participant(room, loser.id).status = 'ELIMINATED';
    const winner = participant(room, winnerId);
    const rounds = roundsOf(category(room.categoryId).seats);
    if (m.round >= rounds) {
      const c = category(room.categoryId);
      room.status = 'FINISHED';
      room.finishedAt = new Date().toISOString();
      winner.status = 'CHAMPION';
      if (!winner.bot && c.prize > 0) world.refund(winner.id, { entry: c.prize, currency: c.currency });
      notify(room, winner.id, { type: 'CHAMPION', tournamentId: room.id, prize: c.prize, currency: c.currency });
    } else {
      const next = room.matches.find((x) => x.round === m.round + 1 && x.position === Math.ceil(m.position / 2));
      if (m.position % 2 === 1) next.p1 = winner;
      else next.p2 = winner;
      if (next.p1 && next.p2) ready(room, next);
    }
    if (tell) changed(room);
  }

  // A game of the world ended: a tournament match is decided, or replayed when cancelled.
  const baseEnded = world.ended;
  world.ended = (game) => {
    baseEnded(game);
    if (!game.tournamentId) return;
    const room = t.rooms.get(game.tournamentId);
    const m = room && room.matches.find((x) => x.gameRoomId === game.id && x.status === 'PLAYING');
    if (!m) return;
    if (game.finished && game.finished.winnerId) decide(room, m, game.finished.winnerId);
    else {
      ready(room, m);
      changed(room);
    }
  };

  // Everything back to the seeded rooms: one open room per category with a few computer
  // players, and one room of the coin cup already being played by computer players.
  const seed = () => {
    for (const c of CATEGORIES) {
      if (c.running) {
        const r = openRoom(c.id);
        for (let i = 0; i < c.seats; i += 1) r.participants.push({ ...bot(), seat: i + 1, status: 'REGISTERED' });
        start(r);
        const first = [...t.rooms.values()].find((x) => x.categoryId === c.id && x.status === 'OPEN');
        for (let i = 0; i < c.seeded; i += 1) seat(first, bot());
      } else {
        const r = openRoom(c.id);
        for (let i = 0; i < c.seeded; i += 1) seat(r, bot());
      }
    }
  };
  // With --seed-demo, three rooms the demo player already went through, so their history rows
  // open a real room: a coin cup they won, a welcome cup they left in the semifinal and a coin
  // cup cancelled before its draw. Their ids stay below the live rooms' and their names apart.
  const seedPast = () => {
    const demo = state.findAccount('demo@brelvano.test');
    if (!demo) return;
    const ago = (minutes) => new Date(Date.now() - minutes * 60 * 1000).toISOString();
    const me = { id: demo.id, username: demo.username, avatar: demo.avatar, level: demo.level || 1, bot: false };
    let nextBot = 0;
    const rival = () => {
      const i = nextBot++;
      return { id: 800900 + i, username: BOTS[(i + 3) % BOTS.length], avatar: `avatar_0${(i % 5) + 1}`, level: 2 + (i % 8), bot: true };
    };
    // A finished bracket: `lose` is the round the demo player loses in (none: champion).
    const played = (id, categoryId, minutes, lose) => {
      const c = category(categoryId);
      const rounds = roundsOf(c.seats);
      const people = [me, ...Array.from({ length: c.seats - 1 }, rival)];
      const room = { id, categoryId, name: `Sala ${id}`, status: 'FINISHED', participants: [], matches: [], startedAt: ago(minutes - 5), finishedAt: ago(minutes - 40), fillTimer: null };
      people.forEach((p, i) => room.participants.push({ ...p, seat: i + 1, status: 'ELIMINATED', registeredAt: ago(minutes) }));
      let alive = room.participants.slice();
      for (let r = 1; r <= rounds; r += 1) {
        const next = [];
        for (let pos = 1; pos <= alive.length / 2; pos += 1) {
          const [p1, p2] = [alive[2 * pos - 2], alive[2 * pos - 1]];
          const mine = p1.id === me.id || p2.id === me.id;
          const winner = mine ? (r === lose ? (p1.id === me.id ? p2 : p1) : participant(room, me.id)) : p1;
          room.matches.push({ round: r, position: pos, p1, p2, winnerId: winner.id, status: 'DONE', roundName: roundName(r, rounds), startsAt: 0, timer: null, gameRoomId: null });
          next.push(winner);
        }
        alive = next;
      }
      alive[0].status = 'CHAMPION';
      t.rooms.set(id, room);
    };
    played(7, 1, 60 * 45, 1);
    played(9, 2, 60 * 20, null);
    const cancelled = { id: 12, categoryId: 2, name: 'Sala 12', status: 'CANCELLED', participants: [], matches: [], startedAt: null, finishedAt: ago(20), fillTimer: null };
    cancelled.participants.push({ ...me, seat: 1, status: 'REGISTERED', registeredAt: ago(30) }, { ...rival(), seat: 2, status: 'REGISTERED', registeredAt: ago(28) });
    t.rooms.set(12, cancelled);
  };
  const reset = () => {
    for (const r of t.rooms.values()) {
      world.clock.cancel(r.fillTimer);
      for (const m of r.matches) world.clock.cancel(m.timer);
    }
    t.rooms.clear();
    t.nextRoom = 101;
    t.nextBot = 0;
    t.roomCount.clear();
    t.rng.reseed(7);
    Object.assign(config, DEFAULTS);
    seed();
    if (state.options.seedDemo) seedPast();
  };
  const baseReset = state.reset;
  state.reset = () => {
    baseReset();
    reset();
  };
  seed();
  if (state.options.seedDemo) seedPast();

  // ---- HTTP ----

  const bearer = (req) => {
    const h = req.get('authorization') || '';
    return h.startsWith('Bearer ') ? h.slice(7) : '';
  };
  const signedIn = (req, res) => {
    const account = state.userForToken(bearer(req));
    if (!account) res.status(401).json({ message: 'Tu sesión no es válida.' });
    return account;
  };
  const idOf = (text) => (/^\d+$/.test(String(text)) ? Number(text) : 0);

  app.get('/api/tournaments/categories', (req, res) => {
    if (!signedIn(req, res)) return;
    res.json({ categories: categories() });
  });
  app.get('/api/tournaments/categories/:id/rooms', (req, res) => {
    if (!signedIn(req, res)) return;
    if (!category(idOf(req.params.id))) return res.status(404).json({ message: 'Esa categoría no existe.' });
    return res.json({ rooms: roomsOf(idOf(req.params.id)) });
  });
  app.get('/api/tournaments/:id', (req, res, next) => {
    if (!idOf(req.params.id)) return next();
    if (!signedIn(req, res)) return null;
    const room = t.rooms.get(idOf(req.params.id));
    if (!room) return res.status(404).json({ message: 'Ese torneo no existe.' });
    return res.json(detail(room));
  });

  // Why the account may not register in the room, or null.
  const refusal = (account, room) => {
    const c = category(room.categoryId);
    const mine = roomOf(account.id);
    if (mine && mine.id === room.id) return [409, 'Ya estás inscrito en esta sala.'];
    if (mine) return [409, `Ya estás en ${mine.name} de ${category(mine.categoryId).name}.`];
    if (c.currency === 'COP' && c.amount > 0 && !state.mode.realMoney) return [403, 'No disponible en modo DEMO'];
    if ((account.level || 1) < c.minLevel) return [403, `Desde nivel ${c.minLevel}`];
    if (world.canPay({ userId: account.id }, { entry: c.amount, currency: c.currency })) return [402, 'No tienes saldo suficiente para inscribirte.'];
    return null;
  };

  app.post('/api/tournaments/:id/register', (req, res) => {
    const account = signedIn(req, res);
    if (!account) return null;
    let room = t.rooms.get(idOf(req.params.id));
    if (!room) return res.status(404).json({ message: 'Ese torneo no existe.' });
    const problem = refusal(account, room);
    if (problem) return res.status(problem[0]).json({ message: problem[1] });
    let movedFrom = null;
    if (room.status !== 'OPEN' || !freeSeat(room)) {
      movedFrom = room.id;
      room = openRoomOf(room.categoryId, room.id);
    }
    const c = category(room.categoryId);
    world.charge(account.id, { entry: c.amount, currency: c.currency });
    seat(room, { id: account.id, username: account.username, avatar: account.avatar, level: account.level || 1, bot: false });
    fill(room);
    changed(room);
    return res.json({ ...detail(room), movedFrom });
  });

  app.post('/api/tournaments/:id/leave', (req, res) => {
    const account = signedIn(req, res);
    if (!account) return null;
    const room = t.rooms.get(idOf(req.params.id));
    if (!room) return res.status(404).json({ message: 'Ese torneo no existe.' });
    const mine = room.participants.find((p) => p.id === account.id);
    if (!mine) return res.status(409).json({ message: 'No estás inscrito en esta sala.' });
    if (room.status !== 'OPEN') return res.status(409).json({ message: 'El torneo ya empezó: la inscripción no se devuelve.' });
    room.participants = room.participants.filter((p) => p !== mine);
    const c = category(room.categoryId);
    world.refund(account.id, { entry: c.amount, currency: c.currency });
    fill(room);
    changed(room);
    return res.json(detail(room));
  });

  // ---- "/game-table" ----

  nsp.on('connection', (socket) => {
    socket.on('tournament:watch', (data) => {
      const d = data && typeof data === 'object' ? data : {};
      if (d.tournamentId !== undefined) {
        socket.data.tournamentWatch = { tournamentId: Number(d.tournamentId) };
        const room = t.rooms.get(Number(d.tournamentId));
        if (room) socket.emit('tournament:room', detail(room));
      } else if (d.categoryId !== undefined) {
        socket.data.tournamentWatch = { categoryId: Number(d.categoryId) };
        if (category(d.categoryId)) socket.emit('tournament:rooms', { categoryId: Number(d.categoryId), rooms: roomsOf(d.categoryId) });
      }
    });
  });

  // ---- control ----

  const control = (path, fn) =>
    app.post(`/_control/tournaments/${path}`, (req, res) => {
      try {
        res.json(fn(req.body || {}) || { ok: true });
      } catch (err) {
        res.status(400).json({ error: String(err.message || err) });
      }
    });
  const roomFor = (b) => {
    const room = t.rooms.get(Number(b.tournamentId));
    if (!room) throw new Error('no such tournament');
    return room;
  };
  control('config', (b) => {
    for (const key of Object.keys(DEFAULTS)) if (b[key] !== undefined) config[key] = Number(b[key]);
    return { config };
  });
  control('rooms', () => ({ rooms: [...t.rooms.values()].map(detail) }));
  control('fill', (b) => {
    const room = roomFor(b);
    while (room.status === 'OPEN') seat(room, bot());
    changed(room);
    return detail(room);
  });
  control('cancel', (b) => {
    const room = roomFor(b);
    if (room.status === 'FINISHED' || room.status === 'CANCELLED') throw new Error('the tournament is over');
    const c = category(room.categoryId);
    const refund = room.status === 'OPEN' ? c.amount : 0;
    world.clock.cancel(room.fillTimer);
    for (const m of room.matches) world.clock.cancel(m.timer);
    room.status = 'CANCELLED';
    room.finishedAt = new Date().toISOString();
    for (const p of room.participants) {
      if (p.bot) continue;
      if (refund) world.refund(p.id, { entry: refund, currency: c.currency });
      notify(room, p.id, { type: 'CANCELLED', tournamentId: room.id, amount: refund, currency: c.currency });
    }
    if (![...t.rooms.values()].some((r) => r.categoryId === c.id && r.status === 'OPEN')) openRoom(c.id);
    changed(room);
    return detail(room);
  });
  control('categories', () => ({ categories: categories() }));
  return t;
}

module.exports = { install, DEFAULTS, CATEGORIES };
