'use strict';
const test = require('node:test');
const assert = require('node:assert/strict');
const { TABLE, MODEL, simulate, rollingDistance, canPlace } = require('../lib/physics');
const { rack } = require('../lib/eight_ball');
const { createRng } = require('../lib/rng');

const R = TABLE.BALL_RADIUS;
const shot = (x, y, power, effect = { x: 0, y: 0 }) => ({ direction: { x, y }, power, effect });

test('a lone straight shot travels as far as sliding and rolling friction allow', () => {
  for (const power of [0.1, 0.2, 0.3]) {
    const sim = simulate([{ n: 0, x: -1, y: 0 }], shot(1, 0, power));
    const v0 = power * MODEL.speedPerPower;
    const vRoll = (5 / 7) * v0; // a centre strike rolls at 5/7 of its speed once the slip is gone
    const slide = (v0 * v0 - vRoll * vRoll) / (2 * MODEL.slide * MODEL.g);
    const expected = slide + rollingDistance(vRoll);
    const travelled = sim.balls[0].x + 1;
    assert.ok(Math.abs(travelled - expected) < 0.01, `power ${power}: ${travelled} vs ${expected}`);
    assert.equal(sim.balls[0].y, 0);
  }
});

test('spin from the cue: draw comes back, follow goes on, a stun stops dead', () => {
  const cases = [
    { name: 'draw', effect: { x: 0, y: -1 }, check: (x) => x < -0.35 },
    { name: 'stun', effect: { x: 0, y: -0.4 }, check: (x) => Math.abs(x + 0.2) < 0.06 },
    { name: 'follow', effect: { x: 0, y: 1 }, check: (x) => x > -0.05 },
  ];
  for (const c of cases) {
    const sim = simulate([{ n: 0, x: -0.4, y: 0 }, { n: 1, x: -0.2 + 2 * R, y: 0 }], shot(1, 0, 0.8, c.effect));
    assert.ok(c.check(sim.balls[0].x), `${c.name}: cue ball ends at ${sim.balls[0].x}`);
    assert.equal(sim.firstHit, 1);
  }
});

test('a ball sent at a pocket drops with a pocket event; one sent at a rail comes back', () => {
  const toCorner = simulate([{ n: 0, x: 0.6, y: 0.05 }], shot(1.155 - 0.6, 0.595 - 0.05, 0.6));
  assert.equal(toCorner.balls[0].pocketed, true);
  const pocket = toCorner.events.find((e) => e.type === 'pocket');
  assert.deepEqual([pocket.a, pocket.pocket, pocket.x, pocket.y], [0, 2, 1.155, 0.595]);
  assert.deepEqual(toCorner.pocketed.map((p) => [p.n, p.pocket]), [[0, 2]]);

  const toRail = simulate([{ n: 0, x: 0.3, y: 0.2 }], shot(0, 1, 0.5));
  const hit = toRail.events.find((e) => e.type === 'cushion');
  assert.equal(hit.rail, true);
  assert.ok(Math.abs(hit.y - TABLE.HALF_HEIGHT) < 1e-9);
  assert.ok(toRail.balls[0].y < 0.4, 'it rebounds off the rail');
  assert.equal(toRail.balls[0].pocketed, false);
});

test('over random shots energy never rises, and at rest no ball overlaps or leaves the cloth', () => {
  const rng = createRng(11);
  for (let i = 0; i < 60; i += 1) {
    const balls = rack(rng);
    if (i % 2) {
      // A scattered table: every ball somewhere free on the cloth.
      for (const b of balls) b.pocketed = true;
      for (const b of balls) {
        do Object.assign(b, { x: rng.range(-1.08, 1.08), y: rng.range(-0.52, 0.52) });
        while (!canPlace(balls, b.x, b.y, { ignore: b.n }));
        b.pocketed = false;
      }
    }
    const a = rng.range(-Math.PI, Math.PI);
    const sim = simulate(balls, shot(Math.cos(a), Math.sin(a), rng.range(0.1, 2), { x: rng.range(-0.7, 0.7), y: rng.range(-0.7, 0.7) }), { energy: true });
    for (let k = 1; k < sim.energies.length; k += 1) assert.ok(sim.energies[k] <= sim.energies[k - 1] + 1e-12, `shot ${i} step ${k}`);
    const up = sim.balls.filter((b) => !b.pocketed);
    for (const b of up) assert.ok(Math.abs(b.x) <= TABLE.HALF_WIDTH - R + 1e-9 && Math.abs(b.y) <= TABLE.HALF_HEIGHT - R + 1e-9, `shot ${i} ball ${b.n}`);
    for (let p = 0; p < up.length; p += 1) {
      for (let q = p + 1; q < up.length; q += 1) assert.ok(Math.hypot(up[p].x - up[q].x, up[p].y - up[q].y) >= 2 * R - 1e-6, `shot ${i}: ${up[p].n} on ${up[q].n}`);
    }
    const times = sim.frames.map(([t]) => t);
    assert.deepEqual(times, [...times].sort((x, y) => x - y));
    assert.equal(times[times.length - 1], sim.durationMs / 1000);
  }
});

test('a ball that starts moving mid-shot holds its pose in the stream until the sample before it moves', () => {
  const sim = simulate([{ n: 0, x: -0.5, y: 0 }, { n: 1, x: 0.3, y: 0 }], shot(1, 0, 1));
  const hit = sim.events.find((e) => e.type === 'ball').t;
  const poses = sim.frames.flatMap(([t, list]) => list.filter((p) => p[0] === 1).map((p) => [t, p[1]]));
  const firstMove = poses.findIndex(([, x]) => x !== 0.3);
  const [heldAt] = poses[firstMove - 1];
  const [movedAt] = poses[firstMove];
  assert.ok(movedAt >= hit && movedAt - heldAt < 1 / 60 + 1e-3, `held at ${heldAt}, moved at ${movedAt}, hit at ${hit}`);
});
