'use strict';
// The one-against-one tables on "/game-table": the stake list ("tables:list" -> "tables:update"),
// taking a seat ("table:join", checked against the stake's rules and the balance), waiting for a
// rival (the computer rival sits down when nobody comes in time), leaving ("table:leave" ->
// "table:left") and the start of the match ("game:start").

// The stakes offered, in the server's order. Live fields (players, waiting) are added per list.
function stakes() {
  const soon = new Date(Date.now() + 3 * 24 * 3600 * 1000).toISOString();
  return [
    { stakeId: 1, name: 'Mesa libre', amount: 0, currency: 'COINS', prize: 0, commission: 0, commissionPercent: 0, modality: 'FREE', category: 'BEGINNER', minLevel: 1, design: 'classic_club', scene: 'royal_club', description: 'Sin entrada ni premio: para calentar el brazo.' },
    { stakeId: 2, name: 'Club de barrio', amount: 100, currency: 'COINS', prize: 180, commission: 20, commissionPercent: 10, modality: 'VIRTUAL_COINS', category: 'BEGINNER', minLevel: 1, design: 'classic_club', scene: 'royal_club', maxPlayers: 40 },
    { stakeId: 3, name: 'Salón esmeralda', amount: 500, currency: 'COINS', prize: 900, commission: 100, commissionPercent: 10, modality: 'VIRTUAL_COINS', category: 'INTERMEDIATE', minLevel: 1, design: 'emerald_lounge', scene: 'royal_club' },
    { stakeId: 4, name: 'Gran salón', amount: 5000, currency: 'COINS', prize: 9250, commission: 750, commissionPercent: 7.5, modality: 'VIRTUAL_COINS', category: 'ADVANCED', minLevel: 5, minGames: 10, design: 'classic_club' },
    { stakeId: 5, name: 'Mesa de pesos', amount: 10000, currency: 'COP', prize: 18000, commission: 2000, commissionPercent: 10, modality: 'REAL_MONEY', category: 'PROFESSIONAL', minLevel: 1, design: 'classic_club' },
    { stakeId: 6, name: 'Noche de campeones', amount: 1000, currency: 'COINS', prize: 1800, commission: 200, commissionPercent: 10, modality: 'VIRTUAL_COINS', category: 'EVENT', minLevel: 1, available: false, lockedReason: 'NOT_OPEN', opensAt: soon },
    { stakeId: 7, name: 'Mesa VIP', amount: 2000, currency: 'COINS', prize: 3600, commission: 400, commissionPercent: 10, modality: 'VIRTUAL_COINS', category: 'PREMIUM', minLevel: 1, available: false, lockedReason: 'FULL', maxPlayers: 2, players: 2 },
    // For players with a few games behind them, and one whose entry is above a fresh wallet.
    { stakeId: 8, name: 'Mesa de veteranos', amount: 300, currency: 'COINS', prize: 540, commission: 60, commissionPercent: 10, modality: 'VIRTUAL_COINS', category: 'SPECIAL', minLevel: 1, minGames: 10, design: 'emerald_lounge' },
    { stakeId: 9, name: 'Mesa de los cracks', amount: 30000, currency: 'COINS', prize: 55500, commission: 4500, commissionPercent: 7.5, modality: 'VIRTUAL_COINS', category: 'HIGH_STAKES', minLevel: 1, design: 'classic_club', scene: 'royal_club' },
  ];
}

const modalityOf = (t) => t.modality || (Number(t.amount) === 0 ? 'FREE' : t.currency === 'COP' ? 'REAL_MONEY' : 'VIRTUAL_COINS');

function install(world) {
  const { io } = world;
  const nsp = io.of('/game-table');
  const lobby = {
    list: stakes(),
    waiting: new Map(), // stakeId -> {userId, since, rivalTimer, timeoutTimer}
    joins: [], // every "table:join" payload as it arrived, with its sender, for tests
  };
  world.lobby = lobby;

  const stake = (id) => lobby.list.find((t) => t.stakeId === Number(id));
  const toUser = (userId, event, payload) => {
    for (const socket of nsp.sockets.values()) if (world.userOf(socket) === userId) socket.emit(event, payload);
  };
  const live = () =>
    lobby.list.map((t) => {
      const seated = lobby.waiting.has(t.stakeId) ? 1 : 0;
      const playing = [...world.rooms.values()].filter((r) => !r.over && r.venue.stakeId === t.stakeId).length * 2;
      return { available: true, players: seated + playing, waiting: Boolean(seated), ...t, ...(t.players !== undefined ? { players: t.players } : {}) };
    });
  lobby.tables = live;
  const broadcast = () => nsp.emit('tables:update', { tables: live() });
  world.ended = broadcast;

  const venueOf = (t) => ({ stakeId: t.stakeId, name: t.name, entry: t.amount, prize: t.prize, commission: t.commission, currency: t.currency, modality: modalityOf(t), design: t.design, scene: t.scene });
  lobby.venueOf = venueOf;
  const joined = (t, w) => ({ waiting: true, stakeId: t.stakeId, tableName: t.name, stakeAmount: t.amount, currency: t.currency, modality: modalityOf(t), waitingSince: new Date(w.since).toISOString() });

  // Why the user may not sit at stake t, or null.
  const refusal = (userId, t) => {
    if (!t) return 'Esa mesa no existe.';
    const account = world.state.accounts.get(userId);
    if (t.currency === 'COP' && !world.state.mode.realMoney) return 'No disponible en modo DEMO';
    if (t.available === false) return t.lockedReason === 'FULL' ? 'Sala llena' : t.lockedReason === 'NOT_OPEN' ? 'Esta sala todavía no abre.' : 'No disponible';
    if (account && (account.level || 1) < (t.minLevel || 1)) return `Desde nivel ${t.minLevel}`;
    if (account && (account.gamesPlayed || 0) < (t.minGames || 0)) return `Pide ${t.minGames} partidas jugadas`;
    if (world.canPay({ userId }, venueOf(t))) return 'No tienes saldo suficiente para entrar.';
    if (world.activeRoomOf(userId)) return 'Ya estás en una partida.';
    return null;
  };

  const release = (stakeId, reason) => {
    const w = lobby.waiting.get(stakeId);
    if (!w) return;
    world.clock.cancel(w.rivalTimer);
    world.clock.cancel(w.timeoutTimer);
    lobby.waiting.delete(stakeId);
    const t = stake(stakeId);
    const refund = world.refund(w.userId, venueOf(t));
    toUser(w.userId, 'table:left', { released: true, reason, amount: refund, currency: t.currency });
    broadcast();
  };

  const seatRival = (stakeId) => {
    const w = lobby.waiting.get(stakeId);
    if (!w) return;
    world.clock.cancel(w.timeoutTimer);
    lobby.waiting.delete(stakeId);
    const t = stake(stakeId);
    const room = world.openRoom({ seats: [world.playerOf(w.userId), world.newRival()], venue: venueOf(t), breaker: 0, charge: false });
    toUser(w.userId, 'game:start', { roomId: room.id });
    broadcast();
  };

  lobby.join = (userId, stakeId) => {
    const t = stake(stakeId);
    for (const [id, w] of lobby.waiting) {
      if (w.userId !== userId) continue;
      if (id === Number(stakeId)) return { event: 'table:joined', payload: joined(t, w) };
      return { event: 'error', payload: { message: 'Ya esperas rival en otra mesa.' } };
    }
    const problem = refusal(userId, t);
    if (problem) return { event: 'error', payload: { message: problem } };
    world.charge(userId, venueOf(t));
    const w = lobby.waiting.get(t.stakeId);
    if (w) {
      world.clock.cancel(w.rivalTimer);
      world.clock.cancel(w.timeoutTimer);
      lobby.waiting.delete(t.stakeId);
      const room = world.openRoom({ seats: [world.playerOf(w.userId), world.playerOf(userId)], venue: venueOf(t), breaker: 0, charge: false });
      toUser(w.userId, 'game:start', { roomId: room.id });
      broadcast();
      return { event: 'table:joined', payload: { waiting: false, roomId: room.id, stakeId: t.stakeId, tableName: t.name, stakeAmount: t.amount, currency: t.currency, modality: modalityOf(t) } };
    }
    const seat = { userId, since: Date.now() };
    lobby.waiting.set(t.stakeId, seat);
    const { rivalDelayMs, waitTimeoutMs } = world.config;
    if (rivalDelayMs >= 0) seat.rivalTimer = world.clock.after(rivalDelayMs, () => seatRival(t.stakeId));
    seat.timeoutTimer = world.clock.after(waitTimeoutMs, () => release(t.stakeId, 'TIMEOUT'));
    broadcast();
    return { event: 'table:joined', payload: joined(t, seat) };
  };

  lobby.leave = (userId) => {
    for (const [id, w] of lobby.waiting) if (w.userId === userId) return release(id, 'LEFT');
    toUser(userId, 'table:left', { released: false, reason: 'LEFT', amount: 0, currency: 'COINS' });
    return null;
  };

  lobby.reset = () => {
    for (const w of lobby.waiting.values()) {
      world.clock.cancel(w.rivalTimer);
      world.clock.cancel(w.timeoutTimer);
    }
    lobby.waiting.clear();
    lobby.joins.length = 0;
    lobby.list = stakes();
  };

  // A change of the server's mode gives every waiting seat back.
  world.state.events.on('mode:changed', (mode) => {
    for (const id of [...lobby.waiting.keys()]) release(id, mode.mode === 'DEMO' ? 'DEMO_MODE' : 'MODE_CHANGED');
  });

  nsp.on('connection', (socket) => {
    const userId = world.userOf(socket);
    // Every player with an account who comes in is told the live list at once, as the game
    // server does (links opened on bare test tokens get only what a test sends them).
    if (world.state.accounts.has(userId)) socket.emit('tables:update', { tables: live() });
    // Back after a reconnection: where the player was.
    for (const [id, w] of lobby.waiting) {
      if (w.userId === userId) socket.emit('table:reconnected', joined(stake(id), w));
    }
    const room = world.activeRoomOf(userId);
    if (room) socket.emit('table:reconnected', { waiting: false, roomId: room.id });

    socket.on('tables:list', () => socket.emit('tables:update', { tables: live() }));
    socket.on('table:join', (data) => {
      lobby.joins.push({ userId, payload: data === undefined ? null : data });
      const out = lobby.join(userId, data && data.stakeId);
      if (out) socket.emit(out.event, out.payload);
    });
    socket.on('table:leave', () => {
      if (world.config.leaveError) socket.emit('error', { message: world.config.leaveError });
      else lobby.leave(userId);
    });
  });
  return lobby;
}

module.exports = { install, stakes, modalityOf };
