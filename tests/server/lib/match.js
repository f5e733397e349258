'use strict';
// One match room on "/game": two seats, the eight-ball game, the sequence of states, the shot
// clock, the streamed shots, presence with a reconnection grace, chat, the finish with its money,
// experience and figures, and the rematch. Players act through the room's operations (a socket's
// events, or the computer rival), each naming its user id.
const { Game } = require('./eight_ball');
const { canPlace, posesAt, TABLE } = require('./physics');
const { streamShot } = require('./shot_stream');

// How a game lost on the eight reads for the winner and for the loser.
const FINISH_TEXTS = {
  EIGHT_BALL_EARLY: ['A tu rival se le cayó la 8 antes de tiempo.', 'Perdiste: la 8 cayó antes de tiempo.'],
  EIGHT_BALL_WRONG_POCKET: ['A tu rival se le cayó la 8 en otra tronera.', 'Perdiste: la 8 cayó en otra tronera.'],
  CUE_BALL_POCKETED: ['A tu rival se le cayó la blanca con la 8.', 'Perdiste: la blanca cayó con la 8.'],
  NO_BALL_HIT: ['Tu rival embocó la 8 con falta.', 'Perdiste: la 8 cayó con falta.'],
  WRONG_BALL_FIRST: ['Tu rival embocó la 8 con falta.', 'Perdiste: la 8 cayó con falta.'],
  NO_RAIL_CONTACT: ['Tu rival embocó la 8 con falta.', 'Perdiste: la 8 cayó con falta.'],
};

const ERRORS = {
  notYourTurn: 'No es tu turno.',
  shotInFlight: 'Espera a que termine el tiro.',
  badShot: 'El tiro no es válido.',
  badCueBall: 'No puedes dejar la blanca ahí.',
  callEight: 'Elige la tronera donde caerá la 8.',
  over: 'La partida ya terminó.',
  chatEmpty: 'Escribe un mensaje.',
  chatLong: 'El mensaje es demasiado largo.',
  noRematch: 'La revancha ya no está disponible.',
  noMoney: 'No tienes saldo suficiente para la revancha.',
};

const num = (v) => (typeof v === 'number' && Number.isFinite(v) ? v : NaN);

class Room {
  // world: the shared services (clock, rng, config, wallets, emit helpers); seats: two player
  // records {userId, name, avatar, level, look, cue, rival}; venue: the table's Venue with
  // `stakeId`; breaker: the seat that breaks.
  constructor(world, { id, seats, venue, breaker = 0 }) {
    this.world = world;
    this.id = String(id);
    this.seats = seats;
    this.venue = venue;
    this.game = new Game({ rng: world.rng, breaker });
    this.seq = 0;
    this.phase = seats[1] ? 'AIMING' : 'WAITING_PLAYERS';
    this.shotId = 0;
    this.sockets = new Map(); // userId -> Set(socket)
    this.connected = new Set(seats.filter((s) => s && s.rival).map((s) => s.userId));
    this.graceTimers = new Map();
    this.turnTimer = null;
    this.turnEnds = 0;
    this.inFlight = null; // {shotId, sim, stream, started, layout}
    this.finished = null; // the GameFinished record once over
    this.rematch = null; // {from, status, until, timer}
    this.chatId = 0;
    this.gameId = null;
    this.rivalMode = world.config.rivalMode || 'auto';
    this.stats = new Map();
    this.startedAt = new Date().toISOString();
    this.shotLog = []; // {number, userId, pocketed, foul} per shot, for the history
    this.tournamentId = null; // set by the tournaments module for a bracket's match
  }

  seatOf(userId) {
    return this.seats.findIndex((s) => s && s.userId === Number(userId));
  }

  other(userId) {
    const i = this.seatOf(userId);
    return i < 0 ? null : this.seats[1 - i];
  }

  get over() {
    return Boolean(this.finished);
  }

  // ---- what the clients read ----

  player(seat) {
    const s = this.seats[seat];
    if (!s) return { userId: null, name: '', avatar: null, level: 1, look: null, cue: null, group: null, assignedBalls: [], pocketedBalls: [] };
    const group = this.game.groups[seat];
    return {
      userId: s.userId,
      name: s.name,
      avatar: s.avatar || null,
      level: s.level || 1,
      look: s.look || null,
      cue: s.cue || null,
      group,
      assignedBalls: this.game.assignedBalls(seat),
      pocketedBalls: this.game.pocketedBalls(seat),
    };
  }

  state() {
    const g = this.game;
    const shooter = this.seats[g.turn];
    const aiming = this.phase === 'AIMING';
    return {
      roomId: this.id,
      seq: this.seq,
      phase: this.phase,
      currentPlayerId: this.phase === 'WAITING_PLAYERS' || this.over ? null : shooter ? shooter.userId : null,
      shotNumber: g.shotNumber,
      legalBalls: aiming ? g.legalBalls() : [],
      ballPositions: g.balls.map((b) => ({ ballNumber: b.n, x: b.x, y: b.y, pocketed: b.pocketed, ...(b.q ? { q: b.q } : {}) })),
      player1: this.player(0),
      player2: this.player(1),
      venue: this.venue,
      shotTimeMs: this.world.config.shotTimeMs,
      remainingMs: aiming && this.turnTimer ? Math.max(0, Math.round(this.turnEnds - this.world.clock.now())) : null,
      mustDeclareEight: g.mustDeclareEight(),
      ballInHand: g.ballInHand,
      behindHeadString: g.ballInHand && g.behindHeadString,
      abandonMode: 'DEFEAT',
      tournamentId: this.tournamentId || null,
    };
  }

  // ---- sending ----

  emitTo(userId, event, payload) {
    const set = this.sockets.get(Number(userId));
    if (set) for (const socket of set) socket.emit(event, { roomId: this.id, ...payload });
    const seat = this.seats[this.seatOf(userId)];
    if (seat && seat.rival && seat.driver) seat.driver.receive(event, { roomId: this.id, ...payload });
  }

  emitAll(event, payload) {
    for (const s of this.seats) if (s) this.emitTo(s.userId, event, payload);
  }

  emitOther(userId, event, payload) {
    const o = this.other(userId);
    if (o) this.emitTo(o.userId, event, payload);
  }

  bump() {
    this.seq += 1;
  }

  broadcastState() {
    this.bump();
    this.emitAll('game:state', { state: this.state() });
  }

  // ---- the turn ----

  start() {
    this.bump();
    this.beginTurn();
  }

  beginTurn() {
    if (this.over || this.phase === 'WAITING_PLAYERS') return;
    this.phase = 'AIMING';
    const limit = this.world.config.shotTimeMs;
    this.world.clock.cancel(this.turnTimer);
    this.turnEnds = this.world.clock.now() + limit;
    this.turnTimer = this.world.clock.after(limit, () => this.timeout());
    this.emitAll('game:shot_timer', { remainingMs: limit, limitSeconds: Math.max(1, Math.round(limit / 1000)) });
    const shooter = this.seats[this.game.turn];
    if (shooter && shooter.rival && shooter.driver) shooter.driver.turn();
  }

  timeout() {
    if (this.over || this.phase !== 'AIMING') return;
    this.turnTimer = null;
    const shooter = this.seats[this.game.turn];
    this.stat(shooter.userId).fouls += 1;
    this.game.timeout();
    this.shotLog.push({ number: this.shotLog.length + 1, userId: shooter.userId, pocketed: [], foul: 'SHOT_TIMEOUT' });
    this.emitAll('game:shot_timeout', { userId: shooter.userId });
    this.bump();
    const state = this.state();
    this.emitAll('game:state', { state });
    this.beginTurn();
  }

  stat(userId) {
    if (!this.stats.has(userId)) this.stats.set(userId, { shots: 0, pocketed: 0, fouls: 0 });
    return this.stats.get(userId);
  }

  // ---- operations of the seats; each returns an error text, or null when done ----

  join(userId, socket) {
    const seat = this.seatOf(userId);
    if (seat < 0) return { message: 'No juegas en esta mesa.', code: 'NOT_A_PLAYER', gameId: null };
    if (this.over) return { message: ERRORS.over, code: 'GAME_FINISHED', gameId: this.gameId };
    if (socket) {
      if (!this.sockets.has(Number(userId))) this.sockets.set(Number(userId), new Set());
      this.sockets.get(Number(userId)).add(socket);
    }
    const back = !this.connected.has(Number(userId));
    this.connected.add(Number(userId));
    const grace = this.graceTimers.get(Number(userId));
    if (grace) {
      this.world.clock.cancel(grace);
      this.graceTimers.delete(Number(userId));
    }
    const other = this.other(userId);
    const payload = {
      state: this.state(),
      opponentConnected: Boolean(other && this.connected.has(other.userId)),
      shot: null,
    };
    if (this.inFlight) {
      const f = this.inFlight;
      const elapsedMs = Math.round(f.stream.elapsedMs());
      payload.shot = { shotId: f.shotId, durationMs: f.sim.durationMs, elapsedMs, balls: posesAt(f.sim, f.layout, elapsedMs / 1000) };
    }
    if (socket) socket.emit('game:joined', { roomId: this.id, ...payload });
    if (this.inFlight && socket) {
      // The rest of the shot in flight: every chunk already out that reaches past the join.
      const f = this.inFlight;
      for (const c of f.stream.sentChunks()) if (c.simTimeMs > payload.shot.elapsedMs) socket.emit('game:physics', { roomId: this.id, ...c });
    }
    if (back && other) this.emitTo(other.userId, 'game:player_joined', { userId: Number(userId) });
    if (other && other.rival && other.driver && other.driver.waiting && this.phase === 'AIMING' && this.seats[this.game.turn] === other) other.driver.turn();
    return null;
  }

  leaveSocket(userId, socket) {
    const set = this.sockets.get(Number(userId));
    if (!set) return;
    set.delete(socket);
    if (set.size) return;
    this.sockets.delete(Number(userId));
    this.drop(userId);
  }

  // The seat lost its link: the rival is told, and the seat has the grace to come back.
  drop(userId) {
    if (!this.connected.has(Number(userId))) return;
    this.connected.delete(Number(userId));
    if (this.over) return;
    const graceMs = this.world.config.graceMs;
    this.emitOther(userId, 'game:player_disconnected', { userId: Number(userId), reconnectGraceMs: graceMs });
    this.graceTimers.set(
      Number(userId),
      this.world.clock.after(graceMs, () => {
        this.graceTimers.delete(Number(userId));
        if (!this.connected.has(Number(userId)) && !this.over) {
          this.finish(1 - this.seatOf(userId), { reason: 'ABANDONED', loserGone: true });
        }
      }),
    );
  }

  aim(userId, data) {
    if (this.over || this.phase !== 'AIMING' || this.seatOf(userId) !== this.game.turn) return null;
    const out = { angle: num(data.angle) || 0, power: Math.max(0, Math.min(2, num(data.power) || 0)), holding: data.holding === true };
    if (Number.isFinite(num(data.x)) && Number.isFinite(num(data.y))) Object.assign(out, { x: data.x, y: data.y });
    this.emitOther(userId, 'game:aim', out);
    return null;
  }

  placeCue(userId, data) {
    if (this.over) return ERRORS.over;
    if (this.phase !== 'AIMING' || this.seatOf(userId) !== this.game.turn) return ERRORS.notYourTurn;
    if (!this.game.placeCue(num(data.x), num(data.y))) return ERRORS.badCueBall;
    this.bump();
    this.emitAll('game:cue_ball_placed', { seq: this.seq, x: data.x, y: data.y });
    return null;
  }

  shoot(userId, data) {
    if (this.over) return ERRORS.over;
    if (this.phase === 'SHOT') return ERRORS.shotInFlight;
    if (this.phase !== 'AIMING' || this.seatOf(userId) !== this.game.turn) return ERRORS.notYourTurn;
    const dir = data.direction || {};
    const dx = num(dir.x);
    const dy = num(dir.y);
    const power = num(data.power);
    if (!Number.isFinite(dx) || !Number.isFinite(dy) || Math.hypot(dx, dy) < 1e-6 || !(power > 0) || power > TABLE.MAX_POWER + 1e-9) return ERRORS.badShot;
    const g = this.game;
    let call = data.declaredEightPocket;
    if (g.mustDeclareEight()) {
      if (!Number.isInteger(call) || call < 0 || call > 5) return ERRORS.callEight;
    } else call = null;
    if (g.ballInHand && data.cueBall && typeof data.cueBall === 'object') {
      const cx = num(data.cueBall.x);
      const cy = num(data.cueBall.y);
      const cue = g.ball(0);
      if (cx !== cue.x || cy !== cue.y) {
        if (!canPlace(g.balls, cx, cy, { behindHead: g.behindHeadString })) return ERRORS.badCueBall;
        Object.assign(cue, { x: cx, y: cy, pocketed: false });
      }
    }
    const effect = data.effect && typeof data.effect === 'object' ? { x: num(data.effect.x) || 0, y: num(data.effect.y) || 0 } : { x: 0, y: 0 };
    const shot = { direction: { x: dx / Math.hypot(dx, dy), y: dy / Math.hypot(dx, dy) }, power, effect, declaredEightPocket: call };

    this.world.clock.cancel(this.turnTimer);
    this.turnTimer = null;
    const layout = g.balls.map((b) => ({ ...b, q: b.q ? b.q.slice() : [0, 0, 0, 1] }));
    const cueBall = { x: g.ball(0).x, y: g.ball(0).y };
    const shooter = this.seats[g.turn];
    const { sim, outcome } = g.play(shot);
    const st = this.stat(shooter.userId);
    st.shots += 1;
    st.pocketed += outcome.pocketed.filter((n) => n !== 0).length;
    if (outcome.foul) st.fouls += 1;
    this.shotLog.push({ number: this.shotLog.length + 1, userId: shooter.userId, pocketed: outcome.pocketed.slice(), foul: outcome.foulType || null });

    this.shotId += 1;
    this.phase = 'SHOT';
    this.bump();
    this.emitAll('game:shot_started', {
      seq: this.seq,
      shotId: this.shotId,
      cueBall,
      direction: shot.direction,
      power,
      effect,
      declaredEightPocket: call,
      durationMs: sim.durationMs,
    });
    const shotId = this.shotId;
    const faults = this.world.takeFaults();
    const stream = streamShot({
      sim,
      shotId,
      clock: this.world.clock,
      leadMs: this.world.config.leadMs,
      windowMs: this.world.config.chunkMs,
      faults,
      send: (chunk) => this.emitAll('game:physics', chunk),
    });
    this.inFlight = { shotId, sim, stream, layout, outcome, shooter };
    const timer = this.world.clock.after(sim.durationMs, () => this.shotDone(shotId));
    this.inFlight.timer = timer;
    return null;
  }

  shotDone(shotId) {
    const f = this.inFlight;
    if (!f || f.shotId !== shotId) return;
    this.inFlight = null;
    if (this.over) return;
    const { outcome, shooter } = f;
    const g = this.game;
    if (g.over) this.phase = 'FINISHED';
    else this.phase = 'AIMING';
    this.bump();
    this.emitAll('game:shot_result', {
      result: { foul: outcome.foul, foulType: outcome.foulType, message: outcome.message, assignedGroup: outcome.assignedGroup },
      shooterId: shooter.userId,
      state: this.state(),
    });
    if (g.over) this.finish(g.winner, { reason: g.reason });
    else this.beginTurn();
  }

  requestState(userId) {
    if (this.seatOf(userId) < 0) return null;
    this.emitTo(userId, 'game:state', { state: this.state() });
    return null;
  }

  chat(userId, data) {
    const clientId = typeof data.clientId === 'string' ? data.clientId : '';
    const text = typeof data.text === 'string' ? data.text : '';
    const refuse = (message) => this.emitTo(userId, 'game:chat_error', { clientId, message });
    if (!text.trim()) return refuse(ERRORS.chatEmpty);
    if ([...text].length > 200) return refuse(ERRORS.chatLong);
    this.chatId += 1;
    this.emitAll('game:chat', { id: `${this.id}-${this.chatId}`, userId: Number(userId), text, clientId });
    return null;
  }

  leave(userId) {
    const seat = this.seatOf(userId);
    if (seat < 0 || this.over) return null;
    if (this.phase === 'WAITING_PLAYERS') this.finish(null, { cancelled: true, reason: 'CANCELLED' });
    else this.finish(1 - seat, { reason: 'ABANDONED', leaver: Number(userId) });
    return null;
  }

  // ---- the end ----

  // winnerSeat: 0 or 1, or null when cancelled.
  finish(winnerSeat, { cancelled = false, reason = '', leaver = null, loserGone = false } = {}) {
    if (this.over) return;
    this.world.clock.cancel(this.turnTimer);
    this.turnTimer = null;
    if (this.inFlight) {
      this.inFlight.stream.cancel();
      this.world.clock.cancel(this.inFlight.timer);
      this.inFlight = null;
    }
    for (const t of this.graceTimers.values()) this.world.clock.cancel(t);
    this.graceTimers.clear();
    this.phase = 'FINISHED';
    const winner = cancelled || winnerSeat === null ? null : this.seats[winnerSeat];
    const loser = winner ? this.seats[1 - winnerSeat] : null;
    const money = this.world.settle(this, { winner, loser, cancelled });
    const rewards = cancelled ? [] : this.seats.filter(Boolean).map((s) => this.world.reward(s, s === winner));
    const stats = {};
    for (const s of this.seats) if (s) stats[String(s.userId)] = { ...this.stat(s.userId) };
    this.gameId = this.world.recordGame(this, { winner, cancelled, reason });
    this.bump();
    const base = {
      state: this.state(),
      cancelled,
      winnerId: winner ? winner.userId : null,
      penalty: null,
      settlement: money,
      rewards,
      stats,
      canRematch: !cancelled && !leaver && !loserGone,
      gameId: this.gameId,
    };
    this.finished = base;
    for (const s of this.seats) {
      if (!s) continue;
      this.emitTo(s.userId, 'game:finished', { ...base, message: this.finishText(s, winner, { cancelled, reason, leaver }) });
    }
    this.world.ended(this);
  }

  finishText(seat, winner, { cancelled, reason, leaver }) {
    if (cancelled) return 'La partida se canceló y se devolvieron las entradas.';
    const won = Boolean(winner) && winner.userId === seat.userId;
    if (reason === 'ABANDONED') {
      if (leaver === seat.userId) return 'Abandonaste la partida.';
      return won ? 'Tu rival abandonó la partida.' : 'No volviste a tiempo a la partida.';
    }
    if (reason === 'EIGHT_BALL') return won ? 'Embocaste la 8 en la tronera cantada.' : `${winner.name} embocó la 8.`;
    const [mine, theirs] = FINISH_TEXTS[reason] || ['Ganaste la partida.', 'Perdiste la partida.'];
    return won ? mine : theirs;
  }

  // ---- rematch ----

  rematchStatus(userId) {
    const r = this.rematch;
    const remainingMs = r && r.status === 'PENDING' ? Math.max(0, Math.round(r.until - this.world.clock.now())) : 0;
    const mine = r && r.from === Number(userId);
    const rivalName = (this.other(userId) || {}).name || 'Tu rival';
    const messages = {
      PENDING: mine ? 'Esperando la respuesta de tu rival…' : `${rivalName} quiere la revancha.`,
      EXPIRED: 'La revancha no tuvo respuesta.',
      CANCELLED: mine ? 'Cancelaste la revancha.' : `${rivalName} retiró la revancha.`,
      DECLINED: mine ? `${rivalName} rechazó la revancha.` : 'Rechazaste la revancha.',
      ACCEPTED: 'Revancha aceptada. Abriendo la mesa…',
    };
    return {
      status: r.status,
      canAccept: r.status === 'PENDING' && !mine,
      canCancel: r.status === 'PENDING' && mine,
      canDecline: r.status === 'PENDING' && !mine,
      remainingMs,
      message: messages[r.status] || '',
    };
  }

  sendRematch() {
    for (const s of this.seats) if (s) this.emitTo(s.userId, 'game:rematch_status', this.rematchStatus(s.userId));
  }

  rematchAction(userId, action) {
    const seat = this.seatOf(userId);
    if (seat < 0) return ERRORS.noRematch;
    if (!this.finished || !this.finished.canRematch || this.world.rooms.get(this.nextRoomId)) return ERRORS.noRematch;
    const r = this.rematch;
    const pending = r && r.status === 'PENDING';
    const clear = () => this.world.clock.cancel(r && r.timer);
    if (action === 'request' || action === 'accept') {
      if (pending && r.from !== Number(userId)) return this.acceptRematch();
      if (action === 'accept') return ERRORS.noRematch;
      if (pending) return null;
      const problem = this.world.canPay(this.seats[seat], this.venue);
      if (problem) return ERRORS.noMoney;
      const ms = this.world.config.rematchMs;
      this.rematch = { from: Number(userId), status: 'PENDING', until: this.world.clock.now() + ms };
      this.rematch.timer = this.world.clock.after(ms, () => {
        if (this.rematch && this.rematch.status === 'PENDING') {
          this.rematch.status = 'EXPIRED';
          this.sendRematch();
        }
      });
      this.sendRematch();
      return null;
    }
    if (!pending) return ERRORS.noRematch;
    if (action === 'decline' && r.from !== Number(userId)) {
      clear();
      r.status = 'DECLINED';
      this.sendRematch();
      return null;
    }
    if (action === 'cancel' && r.from === Number(userId)) {
      clear();
      r.status = 'CANCELLED';
      this.sendRematch();
      return null;
    }
    return ERRORS.noRematch;
  }

  acceptRematch() {
    const r = this.rematch;
    for (const s of this.seats) if (this.world.canPay(s, this.venue)) return ERRORS.noMoney;
    this.world.clock.cancel(r.timer);
    r.status = 'ACCEPTED';
    this.sendRematch();
    const breaker = this.seatOf(r.from) === 0 ? 1 : 0;
    const next = this.world.openRoom({ seats: this.seats.map((s) => ({ ...s, driver: undefined })), venue: this.venue, breaker, charge: true });
    next.origin = 'REMATCH';
    this.nextRoomId = next.id;
    this.emitAll('game:rematch_started', { newRoomId: next.id });
    return null;
  }
}

module.exports = { Room, ERRORS };
