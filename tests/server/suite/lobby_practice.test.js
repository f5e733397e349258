'use strict';
const test = require('node:test');
const assert = require('node:assert/strict');
const { startWorld, next } = require('./world_client');

test('the table list, the entry checks, the wait and the rival sitting down', { timeout: 30000 }, async () => {
  const w = await startWorld();
  try {
    await w.control('world/config', { rivalDelayMs: 300 });
    const p = await w.player('paula', 300);
    const table = await w.open('/game-table', p.token);
    table.emit('tables:list', {});
    const { tables } = await next(table, 'tables:update');
    assert.deepEqual(tables.map((t) => t.stakeId), [1, 2, 3, 4, 5, 6, 7, 8, 9]);
    assert.ok(tables.every((t) => typeof t.available === 'boolean' && t.players >= 0 && typeof t.waiting === 'boolean'));

    const refusals = [
      [3, 'No tienes saldo suficiente para entrar.'],
      [4, 'Desde nivel 5'],
      [5, 'No disponible en modo DEMO'],
      [6, 'Esta sala todavía no abre.'],
      [7, 'Sala llena'],
      [99, 'Esa mesa no existe.'],
    ];
    for (const [stakeId, message] of refusals) {
      table.emit('table:join', { stakeId });
      assert.deepEqual(await next(table, 'error'), { message }, `stake ${stakeId}`);
    }
    assert.equal(w.ctx.state.wallets.get(p.id).coins, 300);

    table.emit('table:join', { stakeId: 2 });
    const seat = await next(table, 'table:joined');
    assert.deepEqual({ ...seat, waitingSince: typeof seat.waitingSince }, { waiting: true, stakeId: 2, tableName: 'Club de barrio', stakeAmount: 100, currency: 'COINS', modality: 'VIRTUAL_COINS', waitingSince: 'string' });
    assert.equal(w.ctx.state.wallets.get(p.id).coins, 200, 'the entry is held while waiting');
    table.emit('table:leave', {});
    assert.deepEqual(await next(table, 'table:left'), { released: true, reason: 'LEFT', amount: 100, currency: 'COINS' });
    assert.equal(w.ctx.state.wallets.get(p.id).coins, 300);

    table.emit('table:join', { stakeId: 2 });
    await next(table, 'table:joined');
    await w.control('mode', { mode: 'PRODUCTION', realMoney: true });
    const left = await next(table, 'table:left', (d) => d.reason !== 'LEFT', { past: true });
    assert.deepEqual(left, { released: true, reason: 'MODE_CHANGED', amount: 100, currency: 'COINS' });

    table.emit('table:join', { stakeId: 2 });
    await next(table, 'table:joined');
    const start = await next(table, 'game:start');
    const game = await w.open('/game', p.token);
    game.emit('game:join', { roomId: start.roomId });
    const joined = await next(game, 'game:joined');
    assert.equal(joined.state.player1.userId, p.id);
    assert.equal(joined.state.player2.name, 'Valentina');
    assert.equal(joined.opponentConnected, true);
    assert.equal(joined.state.venue.name, 'Club de barrio');
  } finally {
    await w.close();
  }
});

test('two players at one stake meet: the second is seated at once and the first told to start', async () => {
  const w = await startWorld();
  try {
    await w.control('world/config', { rivalDelayMs: -1 });
    const a = await w.player('ana');
    const b = await w.player('beto');
    const ta = await w.open('/game-table', a.token);
    const tb = await w.open('/game-table', b.token);
    ta.emit('table:join', { stakeId: 1 });
    await next(ta, 'table:joined');
    tb.emit('table:join', { stakeId: 1 });
    const [joined, start] = await Promise.all([next(tb, 'table:joined'), next(ta, 'game:start')]);
    assert.equal(joined.waiting, false);
    assert.equal(joined.roomId, start.roomId);
  } finally {
    await w.close();
  }
});

test('practice racks, plays a shot on the same table and answers with the layout after it', { timeout: 30000 }, async () => {
  const w = await startWorld();
  try {
    await w.control('world/config', { timeScale: 10 });
    const p = await w.player('pia');
    const game = await w.open('/game', p.token);
    game.emit('practice:rack', {});
    const { balls } = await next(game, 'practice:rack');
    assert.equal(balls.length, 16);
    assert.ok(balls.every((b) => !b.pocketed));

    game.emit('practice:shot', { shotId: 1, balls: balls.slice(1), direction: { x: 1, y: 0 }, power: 1, effect: { x: 0, y: 0 } });
    assert.equal((await next(game, 'practice:error')).message, 'La mesa enviada no es válida.');

    const layout = balls.map((b) => (b.n === 0 ? { ...b, x: -0.7, y: 0.02 } : b));
    const started = next(game, 'practice:shot_started');
    const chunk = next(game, 'practice:physics');
    const result = next(game, 'practice:result');
    game.emit('practice:shot', { shotId: 4, balls: layout, direction: { x: 1, y: 0 }, power: 2, effect: { x: 0, y: 0 } });
    const s = await started;
    assert.deepEqual([s.shotId, s.cueBall, s.power], [4, { x: -0.7, y: 0.02 }, 2]);
    assert.equal((await chunk).shotId, 4);
    const r = await result;
    assert.equal(r.shotId, 4);
    assert.equal(r.balls.length, 16);
    assert.equal(r.balls.find((b) => b.n === 0).pocketed, false, 'a scratched cue ball is back on the table');
    assert.deepEqual(r.pocketed, r.balls.filter((b) => b.n > 0 && b.pocketed).map((b) => b.n).sort((x, y) => x - y).filter((n) => r.pocketed.includes(n)));
    assert.equal(r.cleared, false);
    assert.ok(r.balls.some((b, i) => b.x !== layout[i].x), 'the balls moved');
  } finally {
    await w.close();
  }
});
