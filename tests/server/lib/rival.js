'use strict';
// The computer rival: chooses a shot with ghost-ball geometry (a legal ball, a pocket, a clear
// path for both balls, the gentlest cut), adds some aiming error, and plays it through the same
// room operations a player's socket uses, streaming its aim first.
const { TABLE, simulate, canPlace } = require('./physics');

const R = TABLE.BALL_RADIUS;
const MODES = ['auto', 'pot', 'miss', 'pass'];

// Distance from point p to the segment a-b.
function segmentDistance(px, py, ax, ay, bx, by) {
  const dx = bx - ax;
  const dy = by - ay;
  const l2 = dx * dx + dy * dy || 1e-12;
  const s = Math.max(0, Math.min(1, ((px - ax) * dx + (py - ay) * dy) / l2));
  return Math.hypot(px - (ax + s * dx), py - (ay + s * dy));
}

function pathClear(balls, ax, ay, bx, by, skip) {
  return balls.every((b) => b.pocketed || skip.includes(b.n) || segmentDistance(b.x, b.y, ax, ay, bx, by) >= 2 * R);
}

// Where the rival aims into each pocket: a little inside the mouth, so cut balls enter.
const AIM_POINTS = TABLE.POCKETS.map((p, i) => (i < 2 ? { x: p.x, y: p.y * 0.94 } : { x: p.x * 0.985, y: p.y * 0.965 }));

// Candidate pots from cue position (cx, cy): sorted best first.
function candidates(balls, legal, cx, cy) {
  const out = [];
  for (const n of legal) {
    const t = balls.find((b) => b.n === n);
    if (!t || t.pocketed) continue;
    AIM_POINTS.forEach((p, pocket) => {
      const ux = p.x - t.x;
      const uy = p.y - t.y;
      const toPocket = Math.hypot(ux, uy);
      const gx = t.x - (ux / toPocket) * 2 * R;
      const gy = t.y - (uy / toPocket) * 2 * R;
      const dx = gx - cx;
      const dy = gy - cy;
      const toGhost = Math.hypot(dx, dy);
      if (toGhost < 1e-6) return;
      const cut = (dx * ux + dy * uy) / (toGhost * toPocket);
      if (cut < 0.3) return;
      if (!pathClear(balls, cx, cy, gx, gy, [0, n])) return;
      if (!pathClear(balls, t.x, t.y, p.x, p.y, [0, n])) return;
      const score = cut * cut / (0.4 + toGhost + toPocket);
      const power = Math.max(0.35, Math.min(1.7, 0.3 + (toGhost + toPocket / Math.max(cut, 0.3)) * 0.45));
      out.push({ n, pocket, direction: { x: dx / toGhost, y: dy / toGhost }, power, score });
    });
  }
  return out.sort((a, b) => b.score - a.score);
}

// A cue-ball spot for ball in hand: straight behind a legal ball on its line to a pocket.
function placement(game, rng) {
  const balls = game.balls;
  const legal = game.legalBalls();
  const spots = [];
  for (const n of legal) {
    const t = game.ball(n);
    if (t.pocketed) continue;
    AIM_POINTS.forEach((p) => {
      const ux = p.x - t.x;
      const uy = p.y - t.y;
      const l = Math.hypot(ux, uy);
      for (const back of [0.25, 0.4, 0.15]) {
        const x = t.x - (ux / l) * (2 * R + back);
        const y = t.y - (uy / l) * (2 * R + back);
        if (canPlace(balls, x, y, { behindHead: game.behindHeadString })) spots.push({ x, y, d: l + back });
      }
    });
  }
  spots.sort((a, b) => a.d - b.d);
  if (spots.length) return spots[0];
  for (let i = 0; i < 200; i += 1) {
    const x = rng.range(-1.05, game.behindHeadString ? TABLE.HEAD_STRING_X : 1.05);
    const y = rng.range(-0.5, 0.5);
    if (canPlace(balls, x, y, { behindHead: game.behindHeadString })) return { x, y };
  }
  return { x: TABLE.HEAD_SPOT.x, y: TABLE.HEAD_SPOT.y };
}

const layoutWith = (balls, cue) => balls.map((b) => (b.n === 0 && cue ? { ...b, x: cue.x, y: cue.y, pocketed: false } : b));

// Judges a trial shot the way the rules would, without touching the game.
function trial(game, layout, shot) {
  const sim = simulate(layout, shot);
  const legal = game.legalBalls();
  const potted = sim.pocketed.map((p) => p.n);
  const foul = potted.includes(0) || sim.firstHit === null || !legal.includes(sim.firstHit) || (!potted.length && !sim.railsAfterHit.length);
  const mine = game.groups[game.turn];
  const own = potted.filter((n) => n !== 0 && (n === 8 ? game.mustDeclareEight() : !mine || (mine === 'SOLID' ? n < 8 : n > 8)));
  const eightBad = potted.includes(8) && !game.mustDeclareEight();
  return { sim, foul, pots: own.length > 0 && !eightBad, eightBad, potted };
}

// The rival's next shot for the game's shooter: {direction, power, effect, declaredEightPocket,
// cueBall?}. mode: "auto" (geometry with aiming error), "pot" (searches for a shot that pots),
// "miss" (touches no ball), "pass" (a soft legal shot that pots nothing).
function plan(game, rng, mode = 'auto') {
  const cue = game.ballInHand ? placement(game, rng) : null;
  const layout = layoutWith(game.balls, cue);
  const c = layout.find((b) => b.n === 0);
  const declare = game.mustDeclareEight();
  const shot = (direction, power, extra = {}) => ({
    direction,
    power: Math.round(Math.max(0.06, Math.min(2, power)) * 1000) / 1000,
    effect: { x: 0, y: 0 },
    declaredEightPocket: null,
    ...(cue ? { cueBall: { x: cue.x, y: cue.y } } : {}),
    ...extra,
  });

  if (game.shotNumber === 0) {
    const a = Math.atan2(TABLE.FOOT_SPOT.y - c.y, TABLE.FOOT_SPOT.x - c.x) + rng.gauss(0.004);
    return shot({ x: Math.cos(a), y: Math.sin(a) }, 1.85 + rng.range(0, 0.15), { effect: { x: 0, y: -0.2 } });
  }

  const legal = game.legalBalls();
  const options = candidates(layout, legal, c.x, c.y);
  const withCall = (o) => (declare ? { declaredEightPocket: o.pocket } : {});

  if (mode === 'miss') {
    for (let i = 0; i < 24; i += 1) {
      const a = rng.range(-Math.PI, Math.PI);
      const s = shot({ x: Math.cos(a), y: Math.sin(a) }, 0.15, withCall({ pocket: 0 }));
      if (trial(game, layout, s).sim.firstHit === null) return s;
    }
  }
  if (mode === 'pass') {
    // Full and thin contacts on each legal ball, softly, until one pots nothing and fouls not.
    for (const n of legal) {
      const t = layout.find((b) => b.n === n);
      if (!t || t.pocketed) continue;
      const d = Math.hypot(t.x - c.x, t.y - c.y);
      const base = Math.atan2(t.y - c.y, t.x - c.x);
      const edge = Math.asin(Math.min(1, (2 * R) / d));
      for (const k of [0.6, -0.6, 0, 0.85, -0.85, 0.3, -0.3]) {
        for (const power of [0.35, 0.5, 0.7]) {
          const a = base + k * edge;
          const s = shot({ x: Math.cos(a), y: Math.sin(a) }, power, withCall({ pocket: 0 }));
          const r = trial(game, layout, s);
          if (!r.foul && !r.potted.length) return s;
        }
      }
    }
  }
  // The first of the best lines whose clean trial pots without a foul; "auto" then plays it
  // with some aiming and power error, "pot" plays it as found.
  const found = (() => {
    for (const o of options.slice(0, mode === 'pot' ? 8 : 4)) {
      for (const dp of mode === 'pot' ? [0, 0.2, -0.15, 0.45] : [0, 0.2]) {
        const s = shot(o.direction, o.power + dp, withCall(o));
        const r = trial(game, layout, s);
        if (r.pots && !r.foul) return { o, s };
      }
    }
    return null;
  })();
  if (found && mode === 'pot') return found.s;
  const pick = found ? { ...found.o, power: found.s.power } : options[0];
  if (pick) {
    const sigma = mode === 'pot' ? 0 : 0.006 + 0.01 * (1 - Math.min(1, pick.score));
    const a = Math.atan2(pick.direction.y, pick.direction.x) + rng.gauss(sigma);
    return shot({ x: Math.cos(a), y: Math.sin(a) }, pick.power * (1 + rng.gauss(0.05)), withCall(pick));
  }
  // Nothing pots: hit the nearest legal ball full and firm enough to reach a rail.
  let best = null;
  for (const n of legal) {
    const t = layout.find((b) => b.n === n);
    if (!t || t.pocketed) continue;
    const d = Math.hypot(t.x - c.x, t.y - c.y);
    const clear = pathClear(layout, c.x, c.y, t.x, t.y, [0, n]);
    const score = (clear ? 0 : 10) + d;
    if (!best || score < best.score) best = { t, d, score };
  }
  if (!best) return shot({ x: 1, y: 0 }, 0.8, withCall({ pocket: 0 }));
  const a = Math.atan2(best.t.y - c.y, best.t.x - c.x) + rng.gauss(0.01);
  return shot({ x: Math.cos(a), y: Math.sin(a) }, 0.9, withCall({ pocket: 2 }));
}

module.exports = { plan, candidates, placement, MODES };

// The rival in a room's seat: on its turn it thinks, streams its aim turning toward the chosen
// line, places the cue ball when it has it in hand, and shoots; it answers a rematch request.
class RivalSeat {
  constructor(world, room, userId) {
    this.world = world;
    this.room = room;
    this.userId = userId;
    this.angle = 0;
    this.timers = [];
  }

  later(ms, fn) {
    this.timers.push(this.world.clock.after(ms, fn));
  }

  stop() {
    for (const t of this.timers) this.world.clock.cancel(t);
    this.timers = [];
  }

  // A turn is still ours when nothing moved on since it began.
  stillMine(mark) {
    const r = this.room;
    return !r.over && r.phase === 'AIMING' && r.seats[r.game.turn].userId === this.userId && r.game.shotNumber === mark;
  }

  // Starts the turn; while the player has not come into the room yet, it waits for them.
  turn() {
    const room = this.room;
    const opponent = room.other(this.userId);
    if (opponent && !room.connected.has(opponent.userId)) {
      this.waiting = true;
      return;
    }
    this.waiting = false;
    const mark = room.game.shotNumber;
    const cfg = this.world.config;
    this.later(cfg.rivalThinkMs, () => {
      if (!this.stillMine(mark)) return;
      const shot = plan(room.game, this.world.rng, room.rivalMode);
      const target = Math.atan2(shot.direction.y, shot.direction.x);
      const from = this.angle;
      let turnBy = target - from;
      while (turnBy > Math.PI) turnBy -= 2 * Math.PI;
      while (turnBy < -Math.PI) turnBy += 2 * Math.PI;
      const steps = Math.max(1, Math.round(cfg.rivalAimMs / 100));
      const cue = shot.cueBall || room.game.ball(0);
      for (let i = 1; i <= steps; i += 1) {
        this.later((cfg.rivalAimMs * i) / steps, () => {
          if (!this.stillMine(mark)) return;
          const k = i / steps;
          this.angle = from + turnBy * (1 - (1 - k) * (1 - k));
          room.aim(this.userId, { angle: this.angle, power: shot.power * k, x: cue.x, y: cue.y, holding: Boolean(shot.cueBall) && k < 0.5 });
        });
      }
      this.later(cfg.rivalAimMs + 120, () => {
        if (!this.stillMine(mark)) return;
        if (shot.cueBall) room.placeCue(this.userId, shot.cueBall);
        this.angle = target;
        const err = room.shoot(this.userId, shot);
        if (err) room.shoot(this.userId, { ...shot, cueBall: undefined });
      });
    });
  }

  receive(event, payload) {
    if (event === 'game:rematch_status' && payload.canAccept) {
      const answer = this.world.config.rivalRematch === 'decline' ? 'decline' : 'accept';
      this.later(this.world.config.rivalThinkMs, () => this.room.rematchAction(this.userId, answer));
    }
  }
}

module.exports.RivalSeat = RivalSeat;
