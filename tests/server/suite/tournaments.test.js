'use strict';
const test = require('node:test');
const assert = require('node:assert/strict');
const { startWorld, next } = require('./world_client');

const api = (w, token) => async (method, path, body) => {
  const res = await fetch(`${w.url}/api${path}`, {
    method,
    headers: { 'content-type': 'application/json', authorization: `Bearer ${token}` },
    body: body === undefined ? undefined : JSON.stringify(body),
  });
  return { status: res.status, data: await res.json() };
};

test('categories, rooms, registration with its charge, withdrawal with its refund', { timeout: 30000 }, async () => {
  const w = await startWorld();
  try {
    await w.control('tournaments/config', { fillStepMs: -1 });
    const p = await w.player('paula', 1000);
    const call = api(w, p.token);
    const { data: cats } = await call('GET', '/tournaments/categories');
    assert.deepEqual(cats.categories.map((c) => [c.id, c.modality, c.seats]), [[1, 'FREE', 4], [2, 'VIRTUAL_COINS', 8], [3, 'REAL_MONEY', 8], [4, 'VIRTUAL_COINS', 16]]);
    const coins = cats.categories[1];
    assert.equal(coins.runningRooms, 1, 'the seeded room played by computer players');
    assert.equal(coins.registered, 5);
    assert.equal(coins.freeSeats, 3);
    assert.equal(coins.status, 'FILLING');

    const { data: listed } = await call('GET', '/tournaments/categories/2/rooms');
    assert.deepEqual(listed.rooms.map((r) => r.status), ['RUNNING', 'OPEN']);
    const open = listed.rooms[1];

    const refusals = [
      [3, 403, 'No disponible en modo DEMO'],
      [4, 403, 'Desde nivel 5'],
    ];
    for (const [cat, status, message] of refusals) {
      const { data } = await call('GET', `/tournaments/categories/${cat}/rooms`);
      const r = await call('POST', `/tournaments/${data.rooms[0].id}/register`, {});
      assert.deepEqual([r.status, r.data.message], [status, message], `category ${cat}`);
    }
    assert.equal((await call('POST', '/tournaments/99999/register', {})).status, 404);

    const table = await w.open('/game-table', p.token);
    table.emit('tournament:watch', { categoryId: 2 });
    await next(table, 'tournament:rooms', (d) => d.categoryId === 2);

    const reg = await call('POST', `/tournaments/${open.id}/register`, {});
    assert.equal(reg.status, 200);
    assert.equal(reg.data.movedFrom, null);
    assert.equal(reg.data.players, 6);
    assert.ok(reg.data.participants.some((x) => x.id === p.id && x.status === 'REGISTERED'));
    assert.equal(w.ctx.state.wallets.get(p.id).coins, 800);
    const live = await next(table, 'tournament:rooms', (d) => d.rooms.some((r) => r.id === open.id && r.players === 6), { past: true });
    assert.equal(live.categoryId, 2);
    const { data: mine } = await call('GET', '/tournaments/active');
    assert.equal(mine.tournament.id, open.id);
    const again = await call('POST', `/tournaments/${open.id}/register`, {});
    assert.deepEqual([again.status, again.data.message], [409, 'Ya estás inscrito en esta sala.']);
    const { data: free } = await call('GET', '/tournaments/categories/1/rooms');
    const other = await call('POST', `/tournaments/${free.rooms[0].id}/register`, {});
    assert.deepEqual([other.status, other.data.message], [409, `Ya estás en ${open.name} de Copa de fichas.`]);

    const left = await call('POST', `/tournaments/${open.id}/leave`, {});
    assert.equal(left.status, 200);
    assert.equal(left.data.players, 5);
    assert.equal(w.ctx.state.wallets.get(p.id).coins, 1000);
    assert.equal((await call('GET', '/tournaments/active')).data.tournament, null);
    assert.equal((await call('POST', `/tournaments/${open.id}/leave`, {})).status, 409);

    // A registration in a room that is being played lands in the open room of the category.
    const running = listed.rooms[0];
    const moved = await call('POST', `/tournaments/${running.id}/register`, {});
    assert.equal(moved.status, 200);
    assert.equal(moved.data.movedFrom, running.id);
    assert.equal(moved.data.id, open.id);
  } finally {
    await w.close();
  }
});

test('a full room draws, plays its matches on the game world and crowns the champion', { timeout: 30000 }, async () => {
  const w = await startWorld();
  try {
    await w.control('tournaments/config', { fillStepMs: 20, readyMs: 50, botMatchMs: 50 });
    await w.control('world/config', { rivalDelayMs: -1 });
    const p = await w.player('paula', 1000);
    const call = api(w, p.token);
    const table = await w.open('/game-table', p.token);
    const { data } = await call('GET', '/tournaments/categories/1/rooms');
    const id = data.rooms[0].id;
    table.emit('tournament:watch', { tournamentId: id });
    await next(table, 'tournament:room', (d) => d.id === id);
    assert.equal((await call('POST', `/tournaments/${id}/register`, {})).status, 200);

    await next(table, 'tournament:notice', (n) => n.type === 'STARTED', { past: true });
    const drawn = await next(table, 'tournament:room', (d) => d.status === 'RUNNING', { past: true });
    assert.equal(drawn.rounds, 2);
    assert.equal(drawn.matches.length, 3);
    assert.deepEqual(drawn.matches.map((m) => [m.round, m.position, m.roundName]), [[1, 1, 'Semifinal'], [1, 2, 'Semifinal'], [2, 1, 'Final']]);
    assert.ok(drawn.matches.filter((m) => m.round === 1).every((m) => m.player1 && m.player2 && m.status === 'READY' && m.startsInMs > 0));

    for (let round = 1; round <= 2; round += 1) {
      const notice = await next(table, 'tournament:notice', (n) => n.type === 'MATCH' && !table.got.some((e) => e.done === n.roomId), { past: true });
      table.got.push({ done: notice.roomId });
      const { state } = await w.control('world/state', { roomId: notice.roomId });
      assert.equal(state.tournamentId, id);
      await w.control('world/end', { roomId: notice.roomId, winnerId: p.id });
    }
    const champion = await next(table, 'tournament:notice', (n) => n.type === 'CHAMPION', { past: true });
    assert.deepEqual({ ...champion }, { type: 'CHAMPION', tournamentId: id, prize: 0, currency: 'COINS' });
    const { data: done } = await call('GET', `/tournaments/${id}`);
    assert.equal(done.status, 'FINISHED');
    assert.equal(done.champion.username, 'paula');
    assert.ok(done.matches.every((m) => m.winnerId));
    assert.equal((await call('GET', '/tournaments/active')).data.tournament, null);
  } finally {
    await w.close();
  }
});

test('a cancelled open room gives the entries back and tells the players', { timeout: 30000 }, async () => {
  const w = await startWorld();
  try {
    await w.control('tournaments/config', { fillStepMs: -1 });
    const p = await w.player('paula', 1000);
    const call = api(w, p.token);
    const table = await w.open('/game-table', p.token);
    const { data } = await call('GET', '/tournaments/categories/2/rooms');
    const open = data.rooms.find((r) => r.status === 'OPEN');
    await call('POST', `/tournaments/${open.id}/register`, {});
    await w.control('tournaments/cancel', { tournamentId: open.id });
    assert.deepEqual(await next(table, 'tournament:notice', (n) => n.type === 'CANCELLED', { past: true }), { type: 'CANCELLED', tournamentId: open.id, amount: 200, currency: 'COINS' });
    assert.equal(w.ctx.state.wallets.get(p.id).coins, 1000);
    const { data: after } = await call('GET', '/tournaments/categories/2/rooms');
    assert.ok(after.rooms.some((r) => r.status === 'OPEN' && r.id !== open.id), 'a new room opens');
  } finally {
    await w.close();
  }
});
