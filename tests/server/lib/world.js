'use strict';
// The game world of the stand-in: match rooms on "/game", the tables on "/game-table", practice,
// the computer rival, and the money, experience and history of finished games. Tests steer it
// through /_control/world/ (see tests/server/README.md).
const { sessionForToken } = require('./state');
const { createRng } = require('./rng');
const { createClock } = require('./clock');
const { Room } = require('./match');
const { RivalSeat } = require('./rival');
const { GROUPS } = require('./eight_ball');
const lobbyModule = require('./lobby');
const practice = require('./practice');

const DEFAULTS = Object.freeze({
  seed: 1,
  timeScale: 1, // world time runs this many times faster than real time
  shotTimeMs: 30000,
  graceMs: 30000, // a dropped seat's time to come back
  rivalDelayMs: 4000, // a waiting player gets the computer rival after this; -1: never
  waitTimeoutMs: 120000,
  leadMs: 300, // chunks leave this much before the time they cover
  chunkMs: 250, // each chunk covers this much of the shot
  rivalThinkMs: 700,
  rivalAimMs: 1200,
  rivalMode: 'auto',
  rivalRematch: 'accept',
  rematchMs: 20000,
  leaveError: '', // when set, "table:leave" is refused with this "error" message
});

const RIVALS = [
  { name: 'Valentina', avatar: 'avatar_03', level: 4, look: { frame: 'bronze', background: 'felt', effect: 'spark' }, cue: { model: 'house' } },
  { name: 'Camilo', avatar: 'avatar_02', level: 3, look: { frame: null, background: 'felt', effect: 'spark' }, cue: { model: 'house' } },
  { name: 'Mateo', avatar: 'avatar_04', level: 6, look: null, cue: { model: 'house' } },
  { name: 'Sofía', avatar: 'avatar_05', level: 5, look: { frame: 'bronze', background: null, effect: null }, cue: { model: 'house' } },
];

function install(ctx) {
  const { app, io, state } = ctx;
  const config = { ...DEFAULTS, ...(ctx.options.seed !== undefined ? { seed: Number(ctx.options.seed) } : {}) };
  const world = {
    io,
    state,
    config,
    clock: createClock(config.timeScale),
    rng: createRng(config.seed),
    rooms: new Map(),
    games: new Map(),
    nextRoom: 1,
    nextGame: 1,
    nextRival: 0,
    faults: null,
  };
  ctx.world = world;

  world.userOf = (socket) => {
    const s = sessionForToken(state, socket.handshake.auth && socket.handshake.auth.token);
    return s ? Number(s.userId) : null;
  };

  world.playerOf = (userId) => {
    const a = state.accounts.get(userId);
    const worn = {};
    if (a) for (const item of state.storeOf(userId).items) if (item.equipped) worn[item.kind] = item.design.model;
    return {
      userId,
      name: a ? a.username : `Jugador ${userId}`,
      avatar: a ? a.avatar : 'avatar_01',
      level: a ? a.level : 1,
      look: { frame: worn.FRAME || null, background: worn.BACKGROUND || null, effect: worn.EFFECT || null },
      cue: { model: worn.CUE || 'house' },
      rival: false,
    };
  };

  world.newRival = () => {
    const base = RIVALS[world.nextRival % RIVALS.length];
    world.nextRival += 1;
    return { ...base, userId: 900000 + world.nextRival, rival: true };
  };

  world.activeRoomOf = (userId) => [...world.rooms.values()].find((r) => !r.over && r.seatOf(userId) >= 0) || null;

  // ---- money ----

  const wallet = (userId) => state.wallets.get(userId);
  const announce = (userId) => {
    for (const socket of io.of('/wallet').sockets.values()) if (world.userOf(socket) === userId) socket.emit('wallet:balance', state.walletOf(userId));
  };
  const field = (venue) => (venue.currency === 'COP' ? 'disponible' : 'coins');
  world.canPay = (seat, venue) => {
    if (!seat || seat.rival || !venue || !(venue.entry > 0)) return null;
    const w = wallet(seat.userId);
    if (!w) return null; // players made by tests without an account play on credit
    return w[field(venue)] >= venue.entry ? null : 'No tienes saldo suficiente.';
  };
  const move = (userId, venue, amount, type) => {
    const w = wallet(userId);
    if (!w || !amount) return 0;
    w[field(venue)] += amount;
    state.book(userId, venue.currency === 'COP' ? 'COP' : 'COINS', type, { balance: amount, description: venue.name || null });
    announce(userId);
    return Math.abs(amount);
  };
  world.charge = (userId, venue) => move(userId, venue, -(venue.entry || 0), 'GAME_ENTRY');
  world.refund = (userId, venue) => move(userId, venue, venue.entry || 0, 'GAME_REFUND');
  world.settle = (room, { winner, cancelled }) => {
    const v = room.venue;
    const stake = v.entry || 0;
    if (cancelled) for (const s of room.seats) if (s && !s.rival) world.refund(s.userId, v);
    if (!cancelled && winner && !winner.rival) move(winner.userId, v, v.prize || 0, 'GAME_WIN');
    return { stake, currency: v.currency, winnerProfit: Math.max(0, (v.prize || 0) - stake) };
  };

  // Experience: a win is worth more; each level asks for 100 more than the last.
  world.reward = (seat, won) => {
    const xp = won ? 60 : 25;
    const a = state.accounts.get(seat.userId);
    if (!a || seat.rival) return { userId: seat.userId, xp, levelUp: false, level: seat.level || 1, coins: 0 };
    a.gamesPlayed = (a.gamesPlayed || 0) + 1;
    if (won) a.gamesWon = (a.gamesWon || 0) + 1;
    a.levelXp += xp;
    let levelUp = false;
    let coins = 0;
    while (a.levelXp >= a.nextLevelXp) {
      a.levelXp -= a.nextLevelXp;
      a.level += 1;
      a.nextLevelXp = 100 * a.level;
      coins += 50 * a.level;
      levelUp = true;
    }
    if (coins) {
      wallet(a.id).coins += coins;
      state.book(a.id, 'COINS', 'LEVEL_REWARD', { balance: coins, description: `Nivel ${a.level}` });
      announce(a.id);
    }
    return { userId: seat.userId, xp, levelUp, level: a.level, coins };
  };

  world.recordGame = (room, { winner, cancelled, reason }) => {
    const id = world.nextGame;
    world.nextGame += 1;
    world.games.set(id, { id, roomId: room.id, players: room.seats.map((s) => s && s.userId), winnerId: winner ? winner.userId : null, cancelled, reason, shots: room.game.shotNumber, venue: room.venue });
    return id;
  };

  world.ended = () => {}; // the lobby tells the tables when a match ends

  world.openRoom = ({ seats, venue, breaker = 0, charge = false }) => {
    const id = `sala-${world.nextRoom}`;
    world.nextRoom += 1;
    if (charge) for (const s of seats) if (s && !s.rival) world.charge(s.userId, venue);
    const room = new Room(world, { id, seats, venue, breaker });
    room.rivalMode = config.rivalMode;
    for (const s of seats) if (s && s.rival) s.driver = new RivalSeat(world, room, s.userId);
    world.rooms.set(id, room);
    room.start();
    return room;
  };

  world.takeFaults = () => {
    const f = world.faults || {};
    world.faults = null;
    return f;
  };

  const lobby = lobbyModule.install(world);

  world.reset = () => {
    world.clock.cancelAll();
    Object.assign(config, DEFAULTS, ctx.options.seed !== undefined ? { seed: Number(ctx.options.seed) } : {});
    world.clock = createClock(config.timeScale);
    world.rng = createRng(config.seed);
    world.rooms.clear();
    world.games.clear();
    world.nextRoom = 1;
    world.nextGame = 1;
    world.nextRival = 0;
    world.faults = null;
    lobby.reset();
  };
  const baseReset = state.reset;
  state.reset = () => {
    baseReset();
    world.reset();
  };

  // ---- "/game" ----

  const game = io.of('/game');
  game.on('connection', (socket) => {
    const userId = world.userOf(socket);
    const joined = new Set();
    const roomFor = (data) => {
      const id = data && data.roomId !== undefined ? String(data.roomId) : [...joined].pop();
      return id !== undefined ? world.rooms.get(id) || null : null;
    };
    const on = (event, fn, errorEvent = 'game:error') =>
      socket.on(event, (data) => {
        const d = data && typeof data === 'object' ? data : {};
        const room = roomFor(d);
        if (!room || room.seatOf(userId) < 0) return;
        const error = fn(room, d);
        if (error) socket.emit(errorEvent, { roomId: room.id, message: error });
      });

    socket.on('game:join', (data) => {
      const id = data && data.roomId !== undefined ? String(data.roomId) : '';
      const room = world.rooms.get(id);
      if (!room) return socket.emit('game:join_error', { message: 'Esa mesa ya no existe.', code: 'NOT_FOUND', gameId: null });
      const refused = room.join(userId, socket);
      if (refused) return socket.emit('game:join_error', refused);
      joined.add(id);
      return null;
    });
    on('game:state', (room) => room.requestState(userId));
    on('game:aim', (room, d) => room.aim(userId, d));
    on('game:place_cue_ball', (room, d) => room.placeCue(userId, d));
    on('game:shot', (room, d) => room.shoot(userId, d));
    on('game:chat', (room, d) => room.chat(userId, d));
    on('game:leave', (room) => room.leave(userId));
    for (const action of ['request', 'accept', 'decline', 'cancel']) {
      on(`game:rematch_${action}`, (room) => room.rematchAction(userId, action), 'game:rematch_error');
    }
    socket.on('disconnect', () => {
      for (const id of joined) {
        const room = world.rooms.get(id);
        if (room) room.leaveSocket(userId, socket);
      }
    });
  });
  practice.install(world, game);

  // ---- control ----

  const control = (path, fn) =>
    app.post(`/_control/world/${path}`, (req, res) => {
      try {
        res.json(fn(req.body || {}) || { ok: true });
      } catch (err) {
        res.status(400).json({ error: String(err.message || err) });
      }
    });
  const roomOf = (b) => {
    const room = world.rooms.get(String(b.roomId)) || [...world.rooms.values()].filter((r) => !r.over).pop();
    if (!room) throw new Error('no such room');
    return room;
  };

  control('reset', () => world.reset());
  control('config', (b) => {
    for (const key of Object.keys(DEFAULTS)) if (b[key] !== undefined) config[key] = typeof DEFAULTS[key] === 'number' ? Number(b[key]) : String(b[key]);
    if (b.timeScale !== undefined) world.clock.setScale(config.timeScale);
    if (b.seed !== undefined) world.rng.reseed(config.seed);
    if (b.rivalMode !== undefined) for (const r of world.rooms.values()) r.rivalMode = config.rivalMode;
    return { config };
  });
  control('room', (b) => {
    const seats = (b.seats || []).map((s) => (s === 'rival' ? world.newRival() : world.playerOf(Number(s))));
    if (seats.length !== 2) throw new Error('two seats needed');
    const t = lobby.list.find((s) => s.stakeId === Number(b.stakeId || 1));
    const room = world.openRoom({ seats, venue: lobby.venueOf(t), breaker: Number(b.breaker) || 0, charge: Boolean(b.charge) });
    return { roomId: room.id, state: room.state() };
  });
  control('place', (b) => {
    const room = roomOf(b);
    const g = room.game;
    if (Array.isArray(b.balls)) g.arrange(b.balls);
    if (b.turn !== undefined) g.turn = room.seatOf(b.turn);
    if (b.groups) {
      for (const [userId, group] of Object.entries(b.groups)) {
        if (!GROUPS[group]) throw new Error(`unknown group ${group}`);
        g.groups[room.seatOf(Number(userId))] = group;
      }
    }
    if (b.shotNumber !== undefined) g.shotNumber = Number(b.shotNumber);
    if (b.ballInHand !== undefined) g.ballInHand = Boolean(b.ballInHand);
    if (b.behindHeadString !== undefined) g.behindHeadString = Boolean(b.behindHeadString);
    room.broadcastState();
    if (!room.inFlight) room.beginTurn();
    return { state: room.state() };
  });
  control('rival', (b) => {
    if (!['auto', 'pot', 'miss', 'pass'].includes(b.mode)) throw new Error('mode is auto, pot, miss or pass');
    if (b.roomId) roomOf(b).rivalMode = b.mode;
    else {
      config.rivalMode = b.mode;
      for (const r of world.rooms.values()) r.rivalMode = b.mode;
    }
  });
  control('end', (b) => {
    const room = roomOf(b);
    if (b.cancelled) room.finish(null, { cancelled: true, reason: 'CANCELLED' });
    else room.finish(Math.max(0, room.seatOf(Number(b.winnerId))), { reason: 'FORCED' });
    return { finished: room.finished };
  });
  control('chunks', (b) => {
    world.faults = { drop: Array.isArray(b.drop) ? b.drop : [], delayMs: b.delayMs && typeof b.delayMs === 'object' ? b.delayMs : {} };
  });
  control('disconnect', (b) => {
    const name = b.namespace || '/game';
    let n = 0;
    for (const socket of io.of(name).sockets.values()) {
      if (world.userOf(socket) === Number(b.userId)) {
        socket.disconnect(true);
        n += 1;
      }
    }
    return { disconnected: n };
  });
  control('state', (b) => ({ state: roomOf(b).state() }));
  control('rooms', () => ({
    rooms: [...world.rooms.values()].map((r) => ({ roomId: r.id, phase: r.phase, players: r.seats.map((s) => s && s.userId), over: r.over, shotNumber: r.game.shotNumber })),
  }));
  control('games', () => ({ games: [...world.games.values()] }));
  control('joins', (b) => {
    const joins = lobby.joins.slice();
    if (b.clear) lobby.joins.length = 0;
    return { joins };
  });
  return world;
}

module.exports = { install, DEFAULTS };
