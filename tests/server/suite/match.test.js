'use strict';
const test = require('node:test');
const assert = require('node:assert/strict');
const { startWorld, next, named } = require('./world_client');
const { plan } = require('../lib/rival');
const { createRng } = require('../lib/rng');
const { TABLE } = require('../lib/physics');

// Two players seated in a room made through the control endpoint, both joined on "/game".
async function seated(w, { stakeId = 2, coins = 1000 } = {}) {
  const a = await w.player('ana', coins);
  const b = await w.player('beto', coins);
  const { roomId } = await w.control('world/room', { seats: [a.id, b.id], stakeId, charge: true });
  a.game = await w.open('/game', a.token);
  b.game = await w.open('/game', b.token);
  const joinedA = next(a.game, 'game:joined');
  const joinedB = next(b.game, 'game:joined');
  a.game.emit('game:join', { roomId });
  b.game.emit('game:join', { roomId });
  return { a, b, roomId, joined: [await joinedA, await joinedB] };
}

// The straight pot of the eight into pocket 2 with draw, so the cue ball stays up.
const EIGHT_POT = (() => {
  const p = TABLE.POCKETS[2];
  const e = { x: 1.0, y: 0.45 };
  const ux = p.x * 0.985 - e.x;
  const uy = p.y * 0.965 - e.y;
  const l = Math.hypot(ux, uy);
  const d = { x: ux / l, y: uy / l };
  return { eight: e, cue: { x: e.x - d.x * 0.15, y: e.y - d.y * 0.15 }, direction: d };
})();

const onlyEightLeft = (a, b, cue) => {
  const balls = [{ n: 0, ...cue }, { n: 8, ...EIGHT_POT.eight }];
  for (let n = 1; n <= 15; n += 1) if (n !== 8) balls.push({ n, pocketed: n !== 9, x: n === 9 ? -0.9 : 0, y: n === 9 ? -0.4 : 0 });
  return { balls, turn: a.id, groups: { [a.id]: 'SOLID', [b.id]: 'STRIPE' }, shotNumber: 12, ballInHand: false };
};

test('a match between two scripted seats runs from the break to a win on the eight', { timeout: 120000 }, async () => {
  const w = await startWorld();
  try {
    await w.control('world/config', { timeScale: 40, shotTimeMs: 600000 });
    const { a, b, roomId, joined } = await seated(w);
    const first = joined[0].state;
    assert.equal(first.phase, 'AIMING');
    assert.equal(first.shotNumber, 0);
    assert.equal(first.currentPlayerId, a.id);
    assert.equal(first.ballInHand, true);
    assert.equal(first.behindHeadString, true);
    assert.equal(first.ballPositions.length, 16);
    assert.deepEqual(first.venue, { stakeId: 2, name: 'Club de barrio', entry: 100, prize: 180, commission: 20, currency: 'COINS', modality: 'VIRTUAL_COINS', design: 'classic_club', scene: 'royal_club' });
    assert.equal(w.ctx.state.wallets.get(a.id).coins, 900, 'the entry is taken when the match opens');

    const room = w.ctx.world.rooms.get(roomId);
    const rng = createRng(3);
    const seats = { [a.id]: a, [b.id]: b };
    let seq = -1;
    let finished = null;
    for (let shot = 0; shot < 80 && !finished; shot += 1) {
      const shooter = seats[room.state().currentPlayerId];
      const choice = plan(room.game, rng, 'pot');
      const started = next(shooter.game, 'game:shot_started');
      shooter.game.emit('game:shot', choice);
      const s = await started;
      assert.ok(s.seq > seq, 'every shot raises the sequence');
      const r = await next(shooter.game, 'game:shot_result', (p) => p.state.seq > s.seq, { past: true });
      seq = r.state.seq;
      assert.equal(r.shooterId, shooter.id);
      if (r.state.phase === 'FINISHED') finished = await next(a.game, 'game:finished', () => true, { past: true });
      else if (r.result.foul) {
        assert.notEqual(r.state.currentPlayerId, shooter.id, 'a foul passes the turn');
        assert.equal(r.state.ballInHand, true, 'with ball in hand');
      }
    }
    assert.ok(finished, 'the match ends');
    const winner = finished.winnerId === a.id ? a : b;
    const loser = winner === a ? b : a;
    const last = named(winner.game, 'game:shot_result').pop();
    assert.equal(finished.cancelled, false);
    assert.ok(last.state.ballPositions.find((p) => p.ballNumber === 8).pocketed, 'the eight is down');
    assert.deepEqual(finished.settlement, { stake: 100, currency: 'COINS', winnerProfit: 80 });
    assert.equal(w.ctx.state.wallets.get(winner.id).coins, 1080);
    assert.equal(w.ctx.state.wallets.get(loser.id).coins, 900);
    assert.deepEqual(finished.rewards.map((r) => [r.userId, r.xp]).sort(), [[a.id, a === winner ? 60 : 25], [b.id, b === winner ? 60 : 25]].sort());
    const stats = finished.stats[String(winner.id)];
    assert.ok(stats.shots > 0 && stats.pocketed > 0);
    assert.equal(finished.canRematch, true);
    assert.equal(typeof finished.gameId, 'number');
    // Joining a finished room is refused with its game.
    a.game.emit('game:join', { roomId });
    const refused = await next(a.game, 'game:join_error');
    assert.deepEqual(refused, { message: 'La partida ya terminó.', code: 'GAME_FINISHED', gameId: finished.gameId });
  } finally {
    await w.close();
  }
});

test('fouls give the rival ball in hand, and a scratch on the eight loses', { timeout: 30000 }, async () => {
  const w = await startWorld();
  try {
    await w.control('world/config', { timeScale: 20 });
    const { a, b, roomId } = await seated(w, { stakeId: 1 });
    // No ball hit: the cue ball is sent away from every ball.
    await w.control('world/place', { roomId, ...onlyEightLeft(a, b, { x: -0.6, y: 0 }) });
    const result = next(b.game, 'game:shot_result');
    a.game.emit('game:shot', { direction: { x: -1, y: 0 }, power: 0.2, effect: { x: 0, y: 0 }, declaredEightPocket: 2 });
    const foul = await result;
    assert.deepEqual(foul.result, { foul: true, foulType: 'NO_BALL_HIT', message: 'La blanca no tocó ninguna bola.', assignedGroup: null });
    assert.equal(foul.state.currentPlayerId, b.id);
    assert.equal(foul.state.ballInHand, true);
    assert.equal(foul.state.behindHeadString, false);
    // The rival may put the cue ball anywhere free, but not on a ball.
    b.game.emit('game:place_cue_ball', { x: EIGHT_POT.eight.x, y: EIGHT_POT.eight.y });
    assert.equal((await next(b.game, 'game:error')).message, 'No puedes dejar la blanca ahí.');
    b.game.emit('game:place_cue_ball', { x: 0.2, y: 0.1 });
    const placed = await next(a.game, 'game:cue_ball_placed');
    assert.ok(placed.seq > foul.state.seq);

    // A player on the eight who pots it and follows it in loses.
    await w.control('world/place', { roomId, ...onlyEightLeft(a, b, { x: 1.0 - EIGHT_POT.direction.x * 0.3, y: 0.45 - EIGHT_POT.direction.y * 0.3 }) });
    const state = (await w.control('world/state', { roomId })).state;
    assert.equal(state.mustDeclareEight, true);
    a.game.emit('game:shot', { direction: EIGHT_POT.direction, power: 0.8, effect: { x: 0, y: 1 }, declaredEightPocket: null });
    assert.equal((await next(a.game, 'game:error')).message, 'Elige la tronera donde caerá la 8.', 'the eight must be called');
    const finished = next(b.game, 'game:finished');
    a.game.emit('game:shot', { direction: EIGHT_POT.direction, power: 0.8, effect: { x: 0, y: 1 }, declaredEightPocket: 2 });
    const end = await finished;
    assert.equal(end.winnerId, b.id);
    assert.equal(end.message, 'A tu rival se le cayó la blanca con la 8.');
    assert.equal((await next(a.game, 'game:finished', () => true, { past: true })).message, 'Perdiste: la blanca cayó con la 8.');
    assert.equal(named(a.game, 'game:shot_result').pop().result.foulType, 'CUE_BALL_POCKETED');
    assert.deepEqual(end.settlement, { stake: 0, currency: 'COINS', winnerProfit: 0 });
  } finally {
    await w.close();
  }
});

test('a called eight in its pocket wins, and the winner is told so', async () => {
  const w = await startWorld();
  try {
    await w.control('world/config', { timeScale: 20 });
    const { a, b, roomId } = await seated(w, { stakeId: 1 });
    await w.control('world/place', { roomId, ...onlyEightLeft(a, b, EIGHT_POT.cue) });
    const mine = next(a.game, 'game:finished');
    const theirs = next(b.game, 'game:finished');
    a.game.emit('game:shot', { direction: EIGHT_POT.direction, power: 0.8, effect: { x: 0, y: -1 }, declaredEightPocket: 2 });
    const [won, lost] = await Promise.all([mine, theirs]);
    assert.equal(won.winnerId, a.id);
    assert.equal(won.message, 'Embocaste la 8 en la tronera cantada.');
    assert.equal(lost.message, 'ana embocó la 8.');
  } finally {
    await w.close();
  }
});

test('the shot stream comes in order, in its units, in real time and under the size limit', { timeout: 30000 }, async () => {
  const w = await startWorld();
  try {
    const { a, b } = await seated(w, { stakeId: 1 });
    const started = next(b.game, 'game:shot_started');
    const result = next(b.game, 'game:shot_result');
    a.game.emit('game:shot', { direction: { x: 1, y: 0.02 }, power: 2, effect: { x: 0, y: 0 }, declaredEightPocket: null, cueBall: { x: -0.6, y: 0.1 } });
    const s = await started;
    const t0 = Date.now();
    assert.deepEqual(s.cueBall, { x: -0.6, y: 0.1 }, 'the cue ball is struck where the shooter put it');
    assert.equal(s.power, 2);
    assert.ok(s.durationMs > 1000 && Number.isInteger(s.durationMs), 'the duration is in whole milliseconds');
    await result;
    const arrived = b.game.got.filter((e) => e.event === 'game:physics');
    const chunks = arrived.map((e) => e.payload);
    assert.ok(chunks.length > 3);
    assert.ok(chunks.every((c) => c.shotId === s.shotId));
    assert.deepEqual(chunks.map((c) => c.final), chunks.map((_, i) => i === chunks.length - 1));
    assert.equal(chunks[chunks.length - 1].simTimeMs, s.durationMs);
    let lastT = -1;
    let lastSim = 0;
    let lastEvent = -1;
    for (const c of chunks) {
      assert.ok(JSON.stringify(c).length < 1024 * 1024);
      assert.ok(c.simTimeMs > lastSim);
      lastSim = c.simTimeMs;
      for (const [t, balls] of c.frames) {
        assert.ok(t > lastT && t <= c.simTimeMs / 1000 + 1e-9, 'frame times are seconds within the chunk');
        lastT = t;
        for (const p of balls) assert.equal(p.length, 10);
      }
      for (const e of c.events) {
        assert.ok(e.t >= lastEvent && e.t <= s.durationMs / 1000);
        lastEvent = e.t;
      }
    }
    const frames = chunks.flatMap((c) => c.frames);
    assert.equal(frames[0][0], 0);
    assert.equal(frames[0][1].length, 16, 'the first frame lists every ball');
    assert.ok(Math.abs(frames[1][0] - 1 / 60) < 1e-3, 'frames come 60 times a second');
    const events = chunks.flatMap((c) => c.events);
    assert.equal(events[0].type, 'strike');
    assert.ok(events.some((e) => e.type === 'ball' && e.a === 0));
    assert.ok(events.every((e) => ['strike', 'ball', 'cushion', 'pocket'].includes(e.type)));
    // Sent in real time with a small lead: the last chunk leaves close to the end, not at once.
    const lastAt = arrived[arrived.length - 1].at - t0;
    assert.ok(lastAt > s.durationMs - 300 - 250 - 200, `last chunk after ${lastAt} ms of ${s.durationMs}`);
    assert.ok(arrived[0].at - t0 < 200, 'the first chunk leaves at once');
  } finally {
    await w.close();
  }
});

test('a seat that re-joins mid-shot gets the shot in flight and the rest of its stream', { timeout: 30000 }, async () => {
  const w = await startWorld();
  try {
    const { a, b, roomId } = await seated(w, { stakeId: 1 });
    const started = next(a.game, 'game:shot_started');
    a.game.emit('game:shot', { direction: { x: 1, y: 0.01 }, power: 2, effect: { x: 0, y: 0 }, declaredEightPocket: null, cueBall: { x: -0.6, y: 0 } });
    const s = await started;
    await new Promise((r) => setTimeout(r, 900));
    const gone = next(a.game, 'game:player_disconnected');
    b.game.close();
    assert.deepEqual(await gone, { roomId, userId: b.id, reconnectGraceMs: 30000 });
    const again = await w.open('/game', b.token);
    const back = next(a.game, 'game:player_joined');
    const joined = next(again, 'game:joined');
    again.emit('game:join', { roomId });
    const j = await joined;
    assert.equal((await back).userId, b.id);
    assert.equal(j.opponentConnected, true);
    assert.equal(j.state.phase, 'SHOT');
    assert.equal(j.shot.shotId, s.shotId);
    assert.equal(j.shot.durationMs, s.durationMs);
    assert.ok(j.shot.elapsedMs >= 800 && j.shot.elapsedMs < s.durationMs, `elapsed ${j.shot.elapsedMs}`);
    assert.equal(j.shot.balls.length, 16);
    await next(again, 'game:shot_result');
    const chunks = named(again, 'game:physics');
    assert.ok(chunks.length > 0);
    assert.ok(chunks[0].frames.some(([t]) => t >= j.shot.elapsedMs / 1000 - 0.3), 'the resent chunks reach past the join point');
    assert.equal(chunks.filter((c) => c.final).length, 1);
  } finally {
    await w.close();
  }
});

test('chat reaches both seats, refusals name the message, and the clock runs out', { timeout: 30000 }, async () => {
  const w = await startWorld();
  try {
    await w.control('world/config', { shotTimeMs: 1500 });
    const { a, b } = await seated(w, { stakeId: 1 });
    const heard = next(b.game, 'game:chat');
    const echoed = next(a.game, 'game:chat');
    a.game.emit('game:chat', { text: ' ¡Hola, Beto! ', clientId: '10-1' });
    const [there, here] = await Promise.all([heard, echoed]);
    assert.deepEqual(there, here);
    assert.equal(there.text, ' ¡Hola, Beto! ');
    assert.equal(there.userId, a.id);
    assert.equal(there.clientId, '10-1');
    for (const [text, message] of [['   ', 'Escribe un mensaje.'], ['x'.repeat(201), 'El mensaje es demasiado largo.']]) {
      a.game.emit('game:chat', { text, clientId: '10-2' });
      assert.deepEqual(await next(a.game, 'game:chat_error'), { roomId: there.roomId, clientId: '10-2', message });
    }
    const timeout = await next(b.game, 'game:shot_timeout', () => true, { past: true });
    assert.equal(timeout.userId, a.id);
    const after = await next(b.game, 'game:state', () => true, { past: true });
    assert.equal(after.state.currentPlayerId, b.id);
    assert.equal(after.state.ballInHand, true);
    const timer = await next(b.game, 'game:shot_timer', () => true, { past: true });
    assert.deepEqual([timer.remainingMs, timer.limitSeconds], [1500, 2]);
  } finally {
    await w.close();
  }
});

test('a dropped seat that does not come back loses; leaving loses at once', { timeout: 30000 }, async () => {
  const w = await startWorld();
  try {
    await w.control('world/config', { graceMs: 300 });
    const first = await seated(w, { stakeId: 1 });
    assert.deepEqual(await w.control('world/disconnect', { userId: first.b.id }), { disconnected: 1 });
    const end = await next(first.a.game, 'game:finished');
    assert.equal(end.winnerId, first.a.id);
    assert.equal(end.message, 'Tu rival abandonó la partida.');
    assert.equal(end.canRematch, false);

    const c = await w.player('carla');
    const { roomId } = await w.control('world/room', { seats: [first.a.id, c.id], stakeId: 1 });
    const cs = await w.open('/game', c.token);
    cs.emit('game:join', { roomId });
    await next(cs, 'game:joined');
    cs.emit('game:leave', {});
    const left = await next(cs, 'game:finished');
    assert.equal(left.winnerId, first.a.id);
    assert.equal(left.message, 'Abandonaste la partida.');
  } finally {
    await w.close();
  }
});

test('a rematch is asked, answered by the rival, and opens a new room', { timeout: 30000 }, async () => {
  const w = await startWorld();
  try {
    await w.control('world/config', { rivalThinkMs: 50 });
    const a = await w.player('ana');
    const { roomId } = await w.control('world/room', { seats: [a.id, 'rival'], stakeId: 2 });
    a.game = await w.open('/game', a.token);
    a.game.emit('game:join', { roomId });
    const joined = await next(a.game, 'game:joined');
    assert.equal(joined.state.player2.name, 'Valentina');
    await w.control('world/end', { roomId, winnerId: a.id });
    const end = await next(a.game, 'game:finished', () => true, { past: true });
    assert.equal(end.winnerId, a.id);
    a.game.emit('game:rematch_request', { roomId });
    const pending = await next(a.game, 'game:rematch_status');
    assert.deepEqual({ ...pending, remainingMs: 0 }, { roomId, status: 'PENDING', canAccept: false, canCancel: true, canDecline: false, remainingMs: 0, message: 'Esperando la respuesta de tu rival…' });
    const started = await next(a.game, 'game:rematch_started');
    assert.notEqual(started.newRoomId, roomId);
    const rooms = (await w.control('world/rooms')).rooms;
    assert.deepEqual(rooms.find((r) => r.roomId === started.newRoomId).players[0], a.id);
    a.game.emit('game:rematch_request', { roomId });
    assert.equal((await next(a.game, 'game:rematch_error')).message, 'La revancha ya no está disponible.');
  } finally {
    await w.close();
  }
});

test('a dropped chunk leaves a gap that a re-join fills', { timeout: 30000 }, async () => {
  const w = await startWorld();
  try {
    const { a, b, roomId } = await seated(w, { stakeId: 1 });
    await w.control('world/chunks', { drop: [1] });
    const result = next(b.game, 'game:shot_result');
    a.game.emit('game:shot', { direction: { x: 1, y: 0 }, power: 1.2, effect: { x: 0, y: 0 }, declaredEightPocket: null, cueBall: { x: -0.6, y: 0.35 } });
    await result;
    const seen = named(b.game, 'game:physics').map((c) => c.simTimeMs);
    assert.equal(seen[0], 250);
    assert.equal(seen[1], 750, 'the second chunk never came');
    b.game.emit('game:state', {});
    const state = await next(b.game, 'game:state');
    assert.equal(state.roomId, roomId);
    assert.equal(state.state.currentPlayerId, b.id, 'the rival is in turn after a shot that touched nothing');
  } finally {
    await w.close();
  }
});
