'use strict';
const test = require('node:test');
const assert = require('node:assert/strict');
const { startWorld, next, named } = require('./world_client');
const { TABLE } = require('../lib/physics');

// A room where the rival breaks, with the player joined on "/game".
async function againstRival(w) {
  await w.control('world/config', { timeScale: 5, rivalThinkMs: 100, rivalAimMs: 500 });
  const p = await w.player('pablo');
  const { roomId, state } = await w.control('world/room', { seats: ['rival', p.id], stakeId: 1 });
  p.game = await w.open('/game', p.token);
  p.game.emit('game:join', { roomId });
  await next(p.game, 'game:joined');
  return { p, roomId, rivalId: state.player1.userId };
}

test('the rival streams its aim, then breaks', { timeout: 30000 }, async () => {
  const w = await startWorld();
  try {
    const { p, rivalId } = await againstRival(w);
    const started = await next(p.game, 'game:shot_started');
    const aims = named(p.game, 'game:aim');
    assert.ok(aims.length >= 3, `${aims.length} aim messages before the shot`);
    const last = aims[aims.length - 1];
    assert.ok(Math.abs(last.angle - Math.atan2(started.direction.y, started.direction.x)) < 1e-6, 'the last aim is the shot line');
    assert.ok(aims.every((a) => a.power >= 0 && a.power <= 2 && typeof a.x === 'number'));
    assert.ok(started.power > 1.5, 'a firm break');
    assert.ok(started.cueBall.x <= TABLE.HEAD_STRING_X, 'from behind the head string');
    const result = await next(p.game, 'game:shot_result');
    assert.equal(result.shooterId, rivalId);
  } finally {
    await w.close();
  }
});

test('the rival can be told to miss, to play safe or to pot', { timeout: 60000 }, async () => {
  const w = await startWorld();
  try {
    const { p, roomId, rivalId } = await againstRival(w);
    await next(p.game, 'game:shot_result');
    // The rival to shoot at a solid lined up with the corner, the stripes far away.
    const pocket = TABLE.POCKETS[2];
    const ball = { x: 0.95, y: 0.4 };
    const l = Math.hypot(pocket.x - ball.x, pocket.y - ball.y);
    const cue = { x: ball.x - ((pocket.x - ball.x) / l) * 0.4, y: ball.y - ((pocket.y - ball.y) / l) * 0.4 };
    const layout = [{ n: 0, ...cue }, { n: 3, ...ball }, { n: 12, x: -0.9, y: -0.4 }, { n: 8, x: -0.2, y: -0.45 }];
    for (let n = 1; n <= 15; n += 1) if (![3, 8, 12].includes(n)) layout.push({ n, pocketed: true, x: 0, y: 0 });
    const cases = [
      { mode: 'miss', check: (r) => assert.equal(r.result.foulType, 'NO_BALL_HIT') },
      { mode: 'pass', check: (r) => assert.deepEqual([r.result.foul, r.state.currentPlayerId], [false, p.id]) },
      { mode: 'pot', check: (r) => assert.ok(r.state.ballPositions.find((b) => b.ballNumber === 3).pocketed) },
    ];
    for (const c of cases) {
      await w.control('world/rival', { mode: c.mode, roomId });
      const result = next(p.game, 'game:shot_result');
      await w.control('world/place', { roomId, balls: layout, turn: rivalId, groups: { [rivalId]: 'SOLID', [p.id]: 'STRIPE' }, shotNumber: 3, ballInHand: false });
      const r = await result;
      assert.equal(r.shooterId, rivalId, c.mode);
      c.check(r);
    }
  } finally {
    await w.close();
  }
});
