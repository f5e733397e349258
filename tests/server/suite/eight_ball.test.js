'use strict';
const test = require('node:test');
const assert = require('node:assert/strict');
const { Game } = require('../lib/eight_ball');
const { createRng } = require('../lib/rng');
const { TABLE } = require('../lib/physics');

const R = TABLE.BALL_RADIUS;
// A game past the break with only the listed balls on the table.
function position(list, { groups = [null, null], shotNumber = 5 } = {}) {
  const g = new Game({ rng: createRng(1) });
  g.arrange(g.balls.map((b) => ({ n: b.n, pocketed: true, x: 0, y: 0 })));
  g.arrange(list);
  Object.assign(g, { groups, shotNumber, ballInHand: false, behindHeadString: false });
  return g;
}
// Straight along +x from the cue ball.
const along = (power, effect = { x: 0, y: 0 }, extra = {}) => ({ direction: { x: 1, y: 0 }, power, effect, declaredEightPocket: null, ...extra });
// A ball lined up with the right-hand corner pocket, 0.25 out.
const line = (() => {
  const p = TABLE.POCKETS[4];
  const e = { x: 0.9, y: -0.35 };
  const l = Math.hypot(p.x * 0.985 - e.x, p.y * 0.965 - e.y);
  const d = { x: (p.x * 0.985 - e.x) / l, y: (p.y * 0.965 - e.y) / l };
  return { e, d, cue: { x: e.x - d.x * 0.2, y: e.y - d.y * 0.2 } };
})();
const pot = (n, extra = {}) => ({ balls: [{ n: 0, ...line.cue }, { n, ...line.e }], shot: { direction: line.d, power: 0.7, effect: { x: 0, y: -1 }, declaredEightPocket: null, ...extra } });

test('the rack puts the eight in the middle, a solid and a stripe on the back corners', () => {
  const g = new Game({ rng: createRng(5) });
  const at = (n) => g.ball(n);
  assert.deepEqual([at(0).x, at(0).y], [TABLE.HEAD_SPOT.x, 0]);
  assert.equal(g.balls.filter((b) => b.n > 0 && Math.abs(b.x - TABLE.FOOT_SPOT.x) < 1e-9).length, 1, 'one apex ball on the foot spot');
  const back = g.balls.filter((b) => b.x > 0.77).map((b) => b.n);
  const corners = g.balls.filter((b) => b.x > 0.77 && Math.abs(Math.abs(b.y) - 4 * (R + 0.00012)) < 1e-6).map((b) => b.n).sort((x, y) => x - y);
  assert.equal(back.length, 5);
  assert.ok(corners[0] < 8 && corners[1] > 8, `corners ${corners}`);
  assert.ok(Math.abs(at(8).x - (TABLE.FOOT_SPOT.x + 2 * Math.sqrt(3) * (R + 0.00012))) < 1e-9 && Math.abs(at(8).y) < 1e-9);
});

test('each kind of shot is judged: fouls, turns, groups and the end on the eight', () => {
  const cases = [
    { name: 'a legal pot on an open table takes the group and keeps the turn', ...pot(3), expect: { foulType: null, assignedGroup: 'SOLID', turn: 0, groups: ['SOLID', 'STRIPE'] } },
    { name: 'a miss passes the turn without ball in hand', balls: [{ n: 0, x: -0.8, y: 0 }, { n: 2, x: -0.2, y: 0 }, { n: 9, x: 0.9, y: 0.4 }], shot: along(0.8), expect: { foulType: null, turn: 1, ballInHand: false } },
    { name: 'touching no ball', balls: [{ n: 0, x: 0, y: 0 }, { n: 2, x: 0, y: 0.4 }], shot: along(0.3), expect: { foulType: 'NO_BALL_HIT', turn: 1, ballInHand: true } },
    { name: 'the wrong group first', balls: [{ n: 0, x: -0.5, y: 0 }, { n: 10, x: -0.3, y: 0 }, { n: 2, x: 0.5, y: 0.3 }], groups: ['SOLID', 'STRIPE'], shot: along(0.5), expect: { foulType: 'WRONG_BALL_FIRST', turn: 1, ballInHand: true } },
    { name: 'the eight first on an open table', balls: [{ n: 0, x: -0.5, y: 0 }, { n: 8, x: -0.3, y: 0 }, { n: 2, x: 0.5, y: 0.3 }], shot: along(0.5), expect: { foulType: 'WRONG_BALL_FIRST', turn: 1 } },
    { name: 'no rail after the contact', balls: [{ n: 0, x: -0.5, y: 0 }, { n: 3, x: -0.3, y: 0 }], shot: along(0.12), expect: { foulType: 'NO_RAIL_CONTACT', turn: 1, ballInHand: true } },
    { name: 'a scratch returns the cue ball for the rival', ...pot(3, { effect: { x: 0, y: 1 }, power: 1 }), expect: { foulType: 'CUE_BALL_POCKETED', turn: 1, ballInHand: true, cueUp: true } },
    { name: 'the eight before the group is cleared loses', ...pot(8, { declaredEightPocket: 4 }), extraBalls: [{ n: 5, x: -0.9, y: 0.4 }], groups: ['SOLID', 'STRIPE'], expect: { foulType: 'WRONG_BALL_FIRST', winner: 1, reason: 'EIGHT_BALL_EARLY' } },
    { name: 'the eight in another pocket than the called one loses', ...pot(8, { declaredEightPocket: 0 }), groups: ['SOLID', 'STRIPE'], expect: { foulType: 'EIGHT_BALL_WRONG_POCKET', winner: 1 } },
    { name: 'the eight with a scratch loses', ...pot(8, { declaredEightPocket: 4, effect: { x: 0, y: 1 }, power: 1 }), groups: ['SOLID', 'STRIPE'], expect: { foulType: 'CUE_BALL_POCKETED', winner: 1 } },
    { name: 'the eight in the called pocket wins', ...pot(8, { declaredEightPocket: 4 }), groups: ['SOLID', 'STRIPE'], expect: { foulType: null, winner: 0 } },
  ];
  for (const c of cases) {
    const g = position([...c.balls, ...(c.extraBalls || [])], { groups: c.groups || [null, null] });
    const { outcome } = g.play(c.shot);
    const e = c.expect;
    assert.equal(outcome.foulType, e.foulType, c.name);
    assert.equal(outcome.foul, Boolean(e.foulType), c.name);
    if (e.assignedGroup !== undefined) assert.equal(outcome.assignedGroup, e.assignedGroup, c.name);
    if (e.groups) assert.deepEqual(g.groups, e.groups, c.name);
    if (e.winner !== undefined) assert.deepEqual([g.over, g.winner], [true, e.winner], c.name);
    else assert.equal(g.over, false, c.name);
    if (e.turn !== undefined) assert.equal(g.turn, e.turn, c.name);
    if (e.ballInHand !== undefined) assert.equal(g.ballInHand, e.ballInHand, c.name);
    if (e.reason) assert.equal(g.reason, e.reason, c.name);
    if (e.cueUp) assert.equal(g.ball(0).pocketed, false, c.name);
  }
});

test('the legal balls and the call of the eight follow the groups', () => {
  const g = position([{ n: 0, x: -0.5, y: 0 }, { n: 8, x: 0, y: 0 }, { n: 4, x: 0.3, y: 0 }, { n: 12, x: 0.5, y: 0.2 }]);
  assert.deepEqual(g.legalBalls(), [4, 12]);
  g.groups = ['SOLID', 'STRIPE'];
  assert.deepEqual([g.legalBalls(0), g.mustDeclareEight(0)], [[4], false]);
  g.arrange([{ n: 4, pocketed: true }]);
  assert.deepEqual([g.legalBalls(0), g.mustDeclareEight(0)], [[8], true]);
  assert.deepEqual([g.legalBalls(1), g.mustDeclareEight(1)], [[12], false]);
});

test('a break that pots nothing and reaches too few rails is a foul; the eight on the break comes back', () => {
  const soft = new Game({ rng: createRng(2) });
  const { outcome } = soft.play(along(0.45));
  assert.equal(outcome.foulType, 'ILLEGAL_BREAK');
  assert.equal(soft.turn, 1);

  const g = new Game({ rng: createRng(2) });
  g.arrange([{ n: 8, x: line.e.x, y: line.e.y }, { n: 0, x: line.cue.x, y: line.cue.y }]);
  const r = g.play({ direction: line.d, power: 0.7, effect: { x: 0, y: -1 } });
  assert.ok(r.sim.pocketed.some((p) => p.n === 8));
  assert.equal(g.over, false);
  assert.equal(g.ball(8).pocketed, false);
});
