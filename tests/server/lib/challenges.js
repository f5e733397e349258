'use strict';
// Challenges of the stand-in on "/game-challenge": a player invites an available friend to
// a match at one of the lobby's stakes ("game:challenge_send"); both are told
// ("game:challenge_sent", "game:challenge_received"); the invited one accepts or rejects,
// the sender may cancel, and an unanswered one expires. An accepted challenge charges both
// entries and opens a room of the game world ("game:challenge_game_start" {roomId}). A
// computer player answers after `botAnswerMs` as `botAnswer` says, and plays the match as
// the computer rival. Pending challenges are sent again as "game:challenge_pending" to a
// player who comes back.
const { createClock } = require('./clock');

const DEFAULTS = Object.freeze({
  challengeMs: 30000, // time to answer
  botAnswer: 'accept', // "accept", "reject" or "ignore"
  botAnswerMs: 1500,
});

function install(ctx) {
  const { io, state, world } = ctx;
  const social = ctx.social;
  const nsp = io.of('/game-challenge');
  const ch = { config: { ...DEFAULTS }, clock: createClock(1), list: [], nextId: 1, heard: [] };
  social.challenges = ch;

  const stakeOf = (id) => world.lobby.list.find((t) => t.stakeId === Number(id)) || null;
  const who = (id) => {
    const p = social.person(id);
    return p ? { id: p.id, username: p.username, level: p.level, avatar: p.avatar } : null;
  };
  const record = (c) => ({
    id: c.id,
    challengerId: c.challengerId,
    challengedId: c.challengedId,
    challenger: who(c.challengerId),
    challenged: who(c.challengedId),
    status: c.status,
    remainingMs: c.told !== undefined ? c.told : Math.max(0, c.expiresAt - Date.now()),
    stake: { stakeId: c.stake.stakeId, name: c.stake.name, amount: c.stake.amount, currency: c.stake.currency, modality: c.stake.modality },
  });
  const both = (c, event, payload = record(c)) => {
    social.tell('/game-challenge', c.challengerId, event, payload);
    social.tell('/game-challenge', c.challengedId, event, payload);
  };
  const end = (c, status, event) => {
    c.status = status;
    ch.clock.cancel(c.timer);
    both(c, event);
  };

  // Why `userId` may not play at stake t (the lobby's rules), or null.
  const refusal = (userId, t) => {
    if (!t) return 'Esa mesa no existe.';
    if (t.currency === 'COP' && !state.mode.realMoney) return 'No disponible en modo DEMO';
    if (t.available === false) return 'Esa sala no está disponible.';
    if (world.activeRoomOf(userId)) return 'Ya estás en una partida.';
    if (world.canPay({ userId }, world.lobby.venueOf(t))) return 'No tienes saldo suficiente.';
    return null;
  };

  const accept = (c) => {
    const t = c.stake;
    for (const id of [c.challengerId, c.challengedId]) {
      if (social.isBot(id)) continue;
      const problem = refusal(id, t);
      if (problem) return id === c.challengedId ? problem : 'Tu amigo ya no puede jugar esta partida.';
    }
    c.status = 'ACCEPTED';
    ch.clock.cancel(c.timer);
    const seat = (id) => (social.isBot(id) ? { ...world.playerOf(id), rival: true } : world.playerOf(id));
    const room = world.openRoom({ seats: [seat(c.challengerId), seat(c.challengedId)], venue: world.lobby.venueOf(t), breaker: 0, charge: true });
    both(c, 'game:challenge_game_start', { roomId: room.id, challengeId: c.id });
    return null;
  };

  const create = (from, to, stakeId, ms = ch.config.challengeMs, told = undefined) => {
    if (!social.areFriends(from, to)) return 'Solo puedes invitar a tus amigos.';
    if (social.statusOf(to) !== 'AVAILABLE') return 'Tu amigo no está disponible ahora.';
    const t = stakeOf(stakeId);
    const problem = refusal(from, t);
    if (problem) return problem;
    if (ch.list.some((c) => c.status === 'PENDING' && c.challengerId === from && c.challengedId === to)) return 'Ya invitaste a este amigo.';
    const c = { id: ch.nextId++, challengerId: from, challengedId: to, stake: t, status: 'PENDING', expiresAt: Date.now() + Number(ms), told };
    c.timer = ch.clock.after(Number(ms), () => {
      if (c.status === 'PENDING') end(c, 'EXPIRED', 'game:challenge_expired');
    });
    ch.list.push(c);
    social.tell('/game-challenge', from, 'game:challenge_sent', record(c));
    social.tell('/game-challenge', to, 'game:challenge_received', record(c));
    if (social.isBot(to) && ch.config.botAnswer !== 'ignore') {
      ch.clock.after(ch.config.botAnswerMs, () => {
        if (c.status !== 'PENDING') return;
        if (ch.config.botAnswer === 'reject') end(c, 'REJECTED', 'game:challenge_rejected');
        else {
          const problem = accept(c);
          if (problem) social.tell('/game-challenge', from, 'game:challenge_error', { message: problem });
        }
      });
    }
    return null;
  };

  const baseReset = state.reset;
  state.reset = () => {
    baseReset();
    ch.clock.cancelAll();
    Object.assign(ch.config, DEFAULTS);
    ch.list.length = 0;
    ch.heard.length = 0;
    ch.nextId = 1;
  };

  nsp.on('connection', (socket) => {
    const me = world.userOf(socket);
    const waiting = ch.list.filter((c) => c.status === 'PENDING' && c.challengedId === me);
    if (waiting.length) socket.emit('game:challenge_pending', waiting.map(record));
    const fail = (message) => socket.emit('game:challenge_error', { message });
    const find = (d) => ch.list.find((c) => c.id === Number(d && d.challengeId)) || null;
    socket.on('game:challenge_send', (d) => {
      ch.heard.push({ userId: me, event: 'game:challenge_send', payload: d });
      const problem = create(me, Number(d && d.challengedUserId), d && d.stakeId);
      if (problem) fail(problem);
    });
    for (const action of ['accept', 'reject', 'cancel']) {
      socket.on(`game:challenge_${action}`, (d) => {
        ch.heard.push({ userId: me, event: `game:challenge_${action}`, payload: d });
        const c = find(d);
        if (!c || c.status !== 'PENDING') return fail('Esta invitación ya no está disponible.');
        const mine = action === 'cancel' ? c.challengerId === me : c.challengedId === me;
        if (!mine) return fail('Esta invitación no es tuya.');
        if (action === 'reject') return end(c, 'REJECTED', 'game:challenge_rejected');
        if (action === 'cancel') return end(c, 'CANCELLED', 'game:challenge_cancelled');
        const problem = accept(c);
        if (problem) fail(problem);
        return null;
      });
    }
  });

  // A computer friend (or anyone) invites a player: {from, to} as user names or ids;
  // `remainingMs` its time, `toldMs` the time left the players are told, when different.
  ctx.control('social/challenge', (b) => {
    const from = social.findUser({ username: b.from, userId: b.fromId });
    const to = social.findUser({ username: b.to, userId: b.toId });
    if (!from || !to) throw new Error('no such account');
    if (!social.areFriends(from.id, to.id)) social.befriend(from.id, to.id);
    const told = b.toldMs !== undefined ? Number(b.toldMs) : undefined;
    const problem = create(from.id, to.id, b.stakeId || 1, b.remainingMs !== undefined ? b.remainingMs : ch.config.challengeMs, told);
    if (problem) throw new Error(problem);
    return { challenge: record(ch.list[ch.list.length - 1]) };
  });
  ctx.control('social/challenge-config', (b) => {
    if (b.challengeMs !== undefined) ch.config.challengeMs = Number(b.challengeMs);
    if (b.botAnswerMs !== undefined) ch.config.botAnswerMs = Number(b.botAnswerMs);
    if (b.botAnswer !== undefined) {
      if (!['accept', 'reject', 'ignore'].includes(b.botAnswer)) throw new Error('botAnswer is accept, reject or ignore');
      ch.config.botAnswer = b.botAnswer;
    }
    return { config: ch.config };
  });
  // Every challenge event the server heard, with its sender; `clear` empties the log.
  ctx.control('social/challenges', (b) => {
    const out = { challenges: ch.list.map(record), heard: ch.heard.slice() };
    if (b.clear) ch.heard.length = 0;
    return out;
  });
}

module.exports = { install, DEFAULTS };
