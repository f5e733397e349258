'use strict';
// A 2D simulation of the pool table in its own frame (x along the table, y across, z up; metres
// and seconds). Balls slide and roll on the cloth (sliding friction turns spin into roll, then
// rolling resistance slows them), collide with each other and with the cushions with restitution,
// and drop when their centre passes over a pocket's hole. The simulation runs at a fixed step;
// poses are sampled 60 times a second for the shot stream.

const TABLE = Object.freeze({
  HALF_WIDTH: 1.12,
  HALF_HEIGHT: 0.56,
  BALL_RADIUS: 0.031,
  HEAD_STRING_X: -0.56,
  FOOT_SPOT: Object.freeze({ x: 0.56, y: 0 }),
  HEAD_SPOT: Object.freeze({ x: -0.56, y: 0 }),
  CORNER_MOUTH: 0.095,
  SIDE_MOUTH: 0.07,
  MAX_POWER: 2.0,
  POCKETS: Object.freeze([
    Object.freeze({ x: 0, y: 0.61, r: 0.056 }),
    Object.freeze({ x: 0, y: -0.61, r: 0.056 }),
    Object.freeze({ x: 1.155, y: 0.595, r: 0.073 }),
    Object.freeze({ x: -1.155, y: 0.595, r: 0.073 }),
    Object.freeze({ x: 1.155, y: -0.595, r: 0.073 }),
    Object.freeze({ x: -1.155, y: -0.595, r: 0.073 }),
  ]),
});

const MODEL = Object.freeze({
  g: 9.81,
  slide: 0.2, // sliding friction coefficient, ball on cloth
  roll: 0.012, // rolling resistance coefficient
  spin: 0.011, // friction that stops spin about the vertical axis
  ballRestitution: 0.94,
  cushionRestitution: 0.78,
  cushionFriction: 0.2,
  speedPerPower: 2.5, // cue ball speed (m/s) per unit of wire power
  tipOffset: 0.5, // the spin point's unit disc spans this fraction of the radius
  step: 1 / 1200,
  fps: 60,
  maxSeconds: 60,
  rest: 0.004, // below this speed (m/s) a rolling ball stops
  eventSpeed: 0.01, // contacts softer than this are not reported
});

const R = TABLE.BALL_RADIUS;
const LIMIT_X = TABLE.HALF_WIDTH - R;
const LIMIT_Y = TABLE.HALF_HEIGHT - R;
const CONTACT = 2 * R + 0.0005; // centres this close count as touching

// Cushion noses (rail) and pocket jaws, as segments; a ball collides with a segment's nearest
// point, so the ends of the rails behave as the knuckles of the pockets.
function buildCushions() {
  const list = [];
  const seg = (ax, ay, bx, by, rail) => list.push({ ax, ay, bx, by, rail });
  const xEnd = TABLE.HALF_WIDTH - TABLE.CORNER_MOUTH;
  const yEnd = TABLE.HALF_HEIGHT - TABLE.CORNER_MOUTH;
  for (const sy of [1, -1]) {
    const y = sy * TABLE.HALF_HEIGHT;
    seg(-xEnd, y, -TABLE.SIDE_MOUTH, y, true);
    seg(TABLE.SIDE_MOUTH, y, xEnd, y, true);
    for (const sx of [1, -1]) seg(sx * TABLE.SIDE_MOUTH, y, sx * 0.064, sy * 0.66, false);
  }
  for (const sx of [1, -1]) seg(sx * TABLE.HALF_WIDTH, -yEnd, sx * TABLE.HALF_WIDTH, yEnd, true);
  for (const sx of [1, -1]) {
    for (const sy of [1, -1]) {
      seg(sx * xEnd, sy * TABLE.HALF_HEIGHT, sx * (xEnd + 0.08), sy * (TABLE.HALF_HEIGHT + 0.08), false);
      seg(sx * TABLE.HALF_WIDTH, sy * yEnd, sx * (TABLE.HALF_WIDTH + 0.08), sy * (yEnd + 0.08), false);
    }
  }
  return list.map((s) => {
    const dx = s.bx - s.ax;
    const dy = s.by - s.ay;
    return { ...s, dx, dy, len2: dx * dx + dy * dy };
  });
}
const CUSHIONS = buildCushions();

const round = (v, digits) => {
  const k = 10 ** digits;
  return Math.round(v * k) / k || 0;
};

function nearestPocket(x, y) {
  let best = 0;
  let bestD = Infinity;
  TABLE.POCKETS.forEach((p, i) => {
    const d = Math.hypot(p.x - x, p.y - y);
    if (d < bestD) {
      bestD = d;
      best = i;
    }
  });
  return best;
}

// Whether a ball centre may stand here at rest: on the cloth and clear of every other ball.
function canPlace(balls, x, y, { behindHead = false, ignore = 0 } = {}) {
  if (!Number.isFinite(x) || !Number.isFinite(y)) return false;
  if (Math.abs(x) > LIMIT_X || Math.abs(y) > LIMIT_Y) return false;
  if (behindHead && x > TABLE.HEAD_STRING_X) return false;
  for (const b of balls) {
    if (b.n === ignore || b.pocketed) continue;
    if (Math.hypot(b.x - x, b.y - y) < 2.02 * R) return false;
  }
  return true;
}

// The free spot nearest to (x, y) on the cloth, searched on rings around it.
function freeSpot(balls, x, y, options = {}) {
  const clampX = (v) => Math.max(-LIMIT_X + 0.001, Math.min(options.behindHead ? TABLE.HEAD_STRING_X - 0.001 : LIMIT_X - 0.001, v));
  const clampY = (v) => Math.max(-LIMIT_Y + 0.001, Math.min(LIMIT_Y - 0.001, v));
  const x0 = clampX(x);
  const y0 = clampY(y);
  if (canPlace(balls, x0, y0, options)) return { x: x0, y: y0 };
  for (let ring = 1; ring < 200; ring += 1) {
    const r = ring * R * 0.5;
    const steps = 8 * ring;
    for (let k = 0; k < steps; k += 1) {
      const a = (2 * Math.PI * k) / steps;
      const px = clampX(x0 + r * Math.cos(a));
      const py = clampY(y0 + r * Math.sin(a));
      if (canPlace(balls, px, py, options)) return { x: px, y: py };
    }
  }
  return { x: x0, y: y0 };
}

function quatMul(a, b) {
  return [
    a[3] * b[0] + a[0] * b[3] + a[1] * b[2] - a[2] * b[1],
    a[3] * b[1] - a[0] * b[2] + a[1] * b[3] + a[2] * b[0],
    a[3] * b[2] + a[0] * b[1] - a[1] * b[0] + a[2] * b[3],
    a[3] * b[3] - a[0] * b[0] - a[1] * b[1] - a[2] * b[2],
  ];
}

// Kinetic energy of one ball per unit mass: translation plus rotation (I = 2/5 m R^2).
function energyOf(b) {
  return 0.5 * (b.vx * b.vx + b.vy * b.vy) + 0.2 * R * R * (b.wx * b.wx + b.wy * b.wy + b.wz * b.wz);
}

// The speed and spins the cue gives the cue ball. effect.x is side (right is positive),
// effect.y follow (positive) or draw (negative), both in the unit disc.
function strike(shot) {
  const dir = shot.direction || {};
  let dx = Number(dir.x) || 0;
  let dy = Number(dir.y) || 0;
  const len = Math.hypot(dx, dy);
  if (len < 1e-9) {
    dx = 1;
    dy = 0;
  } else {
    dx /= len;
    dy /= len;
  }
  const power = Math.max(0, Math.min(TABLE.MAX_POWER, Number(shot.power) || 0));
  const effect = shot.effect || {};
  let ex = Number(effect.x) || 0;
  let ey = Number(effect.y) || 0;
  const el = Math.hypot(ex, ey);
  if (el > 1) {
    ex /= el;
    ey /= el;
  }
  const v = power * MODEL.speedPerPower;
  // A tip offset b above centre gives w = 5 v b / (2 R^2) about the axis that rolls forward.
  const k = (5 * v * MODEL.tipOffset) / (2 * R);
  return {
    vx: v * dx,
    vy: v * dy,
    wx: -dy * k * ey,
    wy: dx * k * ey,
    wz: -k * ex,
    speed: v,
  };
}

// Runs one shot. balls: [{n, x, y, pocketed, q}], shot: {direction, power, effect}.
// Returns the frames ([t, [PackedBall...]], 60 per second, each listing the balls whose pose
// changed), the events, the duration, the final layout and what the rules need to judge it.
function simulate(layout, shot, options = {}) {
  const balls = layout.map((b) => ({
    n: b.n,
    x: Number(b.x) || 0,
    y: Number(b.y) || 0,
    pocketed: Boolean(b.pocketed),
    q: Array.isArray(b.q) && b.q.length === 4 ? b.q.slice() : [0, 0, 0, 1],
    vx: 0,
    vy: 0,
    wx: 0,
    wy: 0,
    wz: 0,
    moving: false,
    sent: null,
  }));
  const live = () => balls.filter((b) => !b.pocketed);
  const cue = balls.find((b) => b.n === 0);
  const events = [];
  const result = {
    firstHit: null, // number of the first object ball the cue ball touched
    pocketed: [], // [{n, pocket, t}] in order
    railsAfterHit: new Set(), // balls that touched a rail after the first contact
    railBalls: new Set(), // object balls that touched a rail at any time
    cueRailBeforeHit: false,
  };
  const energies = options.energy ? [] : null;
  const dt = MODEL.step;
  const perFrame = Math.round(1 / (MODEL.fps * dt));
  const frames = [];
  const packed = (b) => [
    b.n,
    round(b.x, 5),
    round(b.y, 5),
    round(b.vx, 3),
    round(b.vy, 3),
    round(b.q[0], 4),
    round(b.q[1], 4),
    round(b.q[2], 4),
    round(b.q[3], 4),
    b.pocketed,
  ];
  // Adds poses to the frame at time `at` (merged when the last frame has that time).
  const addFrame = (at, list) => {
    const prev = frames[frames.length - 1];
    if (prev && prev[0] === at) {
      const fresh = new Set(list.map((p) => p[0]));
      prev[1] = [...prev[1].filter((p) => !fresh.has(p[0])), ...list];
    } else frames.push([at, list]);
  };
  let sampled = 0; // time of the previous sample
  const emitFrame = (t, all) => {
    const list = [];
    const held = []; // resting poses repeated at the previous sample, so a ball that starts
    // moving is not drawn creeping toward its first moving pose since it last stood still
    const before = round(sampled, 3);
    sampled = t;
    for (const b of balls) {
      if (b.sent && b.sent[9]) continue;
      const p = packed(b);
      const s = b.sent;
      const same = s && s.every((v, i) => v === p[i] || i === 3 || i === 4);
      if (all || !same) {
        if (b.pocketed && (!s || s[9])) continue;
        if (s && b.sentAt < before) held.push(s);
        list.push(p);
        b.sent = p;
        b.sentAt = round(t, 3);
      }
    }
    if (held.length) addFrame(before, held);
    if (all || list.length) addFrame(round(t, 3), list);
  };
  const event = (e) => {
    if (e.type !== 'pocket' && e.type !== 'strike' && e.speed < MODEL.eventSpeed) return;
    events.push({ ...e, t: round(e.t, 4), x: round(e.x, 4), y: round(e.y, 4), speed: round(e.speed, 3) });
  };

  // The strike.
  if (cue && !cue.pocketed) {
    const s = strike(shot);
    Object.assign(cue, { vx: s.vx, vy: s.vy, wx: s.wx, wy: s.wy, wz: s.wz, moving: s.speed > 0 });
    event({ type: 'strike', t: 0, x: cue.x, y: cue.y, a: 0, speed: s.speed });
  }
  emitFrame(0, true);

  const g = MODEL.g;
  const slideRate = 3.5 * MODEL.slide * g; // how fast the contact point's slip dies
  const spinDecel = (5 * MODEL.spin * g) / (2 * R);
  let t = 0;
  let step = 0;
  let order = 12345;
  const maxSteps = Math.round(MODEL.maxSeconds / dt);

  const pocketBall = (b, index, time) => {
    const p = TABLE.POCKETS[index];
    const speed = Math.hypot(b.vx, b.vy);
    Object.assign(b, { pocketed: true, x: p.x, y: p.y, vx: 0, vy: 0, wx: 0, wy: 0, wz: 0, moving: false });
    result.pocketed.push({ n: b.n, pocket: index, t: time });
    event({ type: 'pocket', t: time, x: p.x, y: p.y, a: b.n, pocket: index, speed });
  };

  while (step < maxSteps) {
    const moving = balls.filter((b) => b.moving && !b.pocketed);
    if (!moving.length) break;
    step += 1;
    t = step * dt;

    // Cloth friction.
    for (const b of moving) {
      const ux = b.vx - R * b.wy;
      const uy = b.vy + R * b.wx;
      const slip = Math.hypot(ux, uy);
      if (slip > 1e-6) {
        const h = Math.min(dt, slip / slideRate);
        const ax = (-MODEL.slide * g * ux) / slip;
        const ay = (-MODEL.slide * g * uy) / slip;
        b.vx += ax * h;
        b.vy += ay * h;
        const k = (5 * MODEL.slide * g) / (2 * R * slip);
        b.wx += -uy * k * h;
        b.wy += ux * k * h;
        if (h < dt) {
          // Pure rolling from here: the spin follows the motion exactly.
          b.wx = -b.vy / R;
          b.wy = b.vx / R;
        }
      } else {
        const v = Math.hypot(b.vx, b.vy);
        const nv = Math.max(0, v - MODEL.roll * g * dt);
        const f = v > 0 ? nv / v : 0;
        b.vx *= f;
        b.vy *= f;
        b.wx = -b.vy / R;
        b.wy = b.vx / R;
      }
      if (b.wz) b.wz = Math.sign(b.wz) * Math.max(0, Math.abs(b.wz) - spinDecel * dt);
      const v = Math.hypot(b.vx, b.vy);
      const slipNow = Math.hypot(b.vx - R * b.wy, b.vy + R * b.wx);
      if (v < MODEL.rest && slipNow < 0.01) {
        Object.assign(b, { vx: 0, vy: 0, wx: 0, wy: 0, wz: 0, moving: false });
      }
    }

    // Motion and turning.
    for (const b of moving) {
      b.x += b.vx * dt;
      b.y += b.vy * dt;
      if (b.wx || b.wy || b.wz) {
        const dq = quatMul([b.wx, b.wy, b.wz, 0], b.q);
        for (let i = 0; i < 4; i += 1) b.q[i] += 0.5 * dq[i] * dt;
        const l = Math.hypot(b.q[0], b.q[1], b.q[2], b.q[3]);
        for (let i = 0; i < 4; i += 1) b.q[i] /= l;
      }
    }

    // Cushions and jaws.
    for (const b of moving) {
      if (!b.moving) continue;
      if (Math.abs(b.x) < LIMIT_X - 0.01 && Math.abs(b.y) < LIMIT_Y - 0.01) continue;
      for (const c of CUSHIONS) {
        let s = ((b.x - c.ax) * c.dx + (b.y - c.ay) * c.dy) / c.len2;
        s = Math.max(0, Math.min(1, s));
        const px = c.ax + s * c.dx;
        const py = c.ay + s * c.dy;
        const ddx = b.x - px;
        const ddy = b.y - py;
        const d = Math.hypot(ddx, ddy);
        if (d >= R || d < 1e-9) continue;
        const nx = ddx / d;
        const ny = ddy / d;
        const vn = b.vx * nx + b.vy * ny;
        b.x = px + nx * R;
        b.y = py + ny * R;
        if (vn >= 0) continue;
        // Normal bounce, then a friction impulse that eases the slip of the contact point
        // along the cushion (side spin bends the rebound), never beyond zero slip.
        const jn = -(1 + MODEL.cushionRestitution) * vn;
        b.vx += jn * nx;
        b.vy += jn * ny;
        const tx = -ny;
        const ty = nx;
        const slip = b.vx * tx + b.vy * ty - R * b.wz;
        let jt = slip / 3.5;
        const cap = MODEL.cushionFriction * jn;
        jt = Math.max(-cap, Math.min(cap, jt));
        b.vx -= jt * tx;
        b.vy -= jt * ty;
        b.wz += (2.5 * jt) / R;
        const rail = c.rail && s > 0 && s < 1;
        event({ type: 'cushion', t, x: px, y: py, a: b.n, speed: -vn, rail });
        if (b.n !== 0 && rail) result.railBalls.add(b.n);
        if (rail) {
          if (result.firstHit !== null) result.railsAfterHit.add(b.n);
          else if (b.n === 0) result.cueRailBeforeHit = true;
        }
      }
    }

    // Ball against ball. Touching pairs exchange impulses over a few passes so that a shock
    // spreads through a cluster (the rack) instead of running down one chain of contacts.
    const onTable = live();
    const contacts = [];
    for (let i = 0; i < onTable.length; i += 1) {
      const a = onTable[i];
      for (let j = i + 1; j < onTable.length; j += 1) {
        const b = onTable[j];
        if (!a.moving && !b.moving) continue;
        const dx = b.x - a.x;
        const dy = b.y - a.y;
        const d2 = dx * dx + dy * dy;
        if (d2 >= CONTACT * CONTACT) continue;
        const d = Math.sqrt(d2) || 1e-9;
        contacts.push({ a, b, nx: dx / d, ny: dy / d, d, speed: 0 });
      }
    }
    if (contacts.length) {
      for (let pass = 0; pass < 12; pass += 1) {
        const active = [];
        for (const c of contacts) {
          c.vrel = (c.a.vx - c.b.vx) * c.nx + (c.a.vy - c.b.vy) * c.ny;
          if (c.vrel <= 1e-9) continue;
          active.push(c);
        }
        const any = active.length > 0;
        // Sequential impulses (each one dissipative on its own), swept in a shuffled order so
        // that no ball's chain of contacts is favoured by its number.
        for (let i = active.length - 1; i > 0; i -= 1) {
          order = (Math.imul(order, 1103515245) + 12345) >>> 0;
          const k = order % (i + 1);
          [active[i], active[k]] = [active[k], active[i]];
        }
        for (const c of active) {
          const vrel = (c.a.vx - c.b.vx) * c.nx + (c.a.vy - c.b.vy) * c.ny;
          if (vrel <= 1e-9) continue;
          const jn = ((1 + MODEL.ballRestitution) / 2) * vrel;
          c.a.vx -= jn * c.nx;
          c.a.vy -= jn * c.ny;
          c.b.vx += jn * c.nx;
          c.b.vy += jn * c.ny;
        }
        for (const c of active) {
          c.a.moving = true;
          c.b.moving = true;
          c.speed = Math.max(c.speed, c.vrel);
        }
        if (!any) break;
        // Resting neighbours of a struck ball join the contact set.
        if (pass < 7) {
          for (const a of onTable) {
            if (!a.moving) continue;
            for (const b of onTable) {
              if (b === a || b.moving || contacts.some((c) => (c.a === a && c.b === b) || (c.a === b && c.b === a))) continue;
              const dx = b.x - a.x;
              const dy = b.y - a.y;
              const d = Math.hypot(dx, dy);
              if (d < CONTACT) contacts.push({ a, b, nx: dx / d, ny: dy / d, d, speed: 0 });
            }
          }
        }
      }
      for (const c of contacts) {
        const { a, b, nx, ny, d } = c;
        if (d < 2 * R) {
          const overlap = 2 * R - d;
          a.x -= (nx * overlap) / 2;
          a.y -= (ny * overlap) / 2;
          b.x += (nx * overlap) / 2;
          b.y += (ny * overlap) / 2;
        }
        if (c.speed <= 0) continue;
        if (result.firstHit === null && (a.n === 0 || b.n === 0)) result.firstHit = a.n === 0 ? b.n : a.n;
        event({ type: 'ball', t, x: a.x + nx * R, y: a.y + ny * R, a: a.n, b: b.n, speed: c.speed });
      }
    }

    // Pockets, and the rare ball that escapes past the jaws.
    for (const b of moving) {
      if (b.pocketed) continue;
      for (let k = 0; k < TABLE.POCKETS.length; k += 1) {
        const p = TABLE.POCKETS[k];
        if (Math.hypot(b.x - p.x, b.y - p.y) < p.r) {
          pocketBall(b, k, t);
          break;
        }
      }
      if (!b.pocketed && (Math.abs(b.x) > TABLE.HALF_WIDTH + 0.12 || Math.abs(b.y) > TABLE.HALF_HEIGHT + 0.12)) {
        pocketBall(b, nearestPocket(b.x, b.y), t);
      }
    }

    if (energies) energies.push(balls.reduce((sum, b) => sum + (b.pocketed ? 0 : energyOf(b)), 0));
    if (step % perFrame === 0) emitFrame(t, false);
  }

  // At rest: every ball stands on the cloth and clear of the others.
  for (const b of live()) {
    Object.assign(b, { vx: 0, vy: 0, wx: 0, wy: 0, wz: 0, moving: false });
    const ox = Math.abs(b.x) - LIMIT_X;
    const oy = Math.abs(b.y) - LIMIT_Y;
    if (ox > 0.012 || oy > 0.012) pocketBall(b, nearestPocket(b.x, b.y), t);
    else {
      b.x = Math.max(-LIMIT_X, Math.min(LIMIT_X, b.x));
      b.y = Math.max(-LIMIT_Y, Math.min(LIMIT_Y, b.y));
    }
  }
  for (let pass = 0; pass < 100; pass += 1) {
    let clean = true;
    const onTable = live();
    for (let i = 0; i < onTable.length; i += 1) {
      for (let j = i + 1; j < onTable.length; j += 1) {
        const a = onTable[i];
        const b = onTable[j];
        const dx = b.x - a.x;
        const dy = b.y - a.y;
        const d = Math.hypot(dx, dy);
        if (d >= 2 * R - 1e-7) continue;
        clean = false;
        const nx = d > 1e-9 ? dx / d : 1;
        const ny = d > 1e-9 ? dy / d : 0;
        const push = (2 * R - d) / 2 + 1e-6;
        a.x -= nx * push;
        a.y -= ny * push;
        b.x += nx * push;
        b.y += ny * push;
        for (const c of [a, b]) {
          c.x = Math.max(-LIMIT_X, Math.min(LIMIT_X, c.x));
          c.y = Math.max(-LIMIT_Y, Math.min(LIMIT_Y, c.y));
        }
      }
    }
    if (clean) break;
  }
  const end = Math.max(t, 1 / MODEL.fps);
  const last = Math.round((Math.ceil(end * MODEL.fps - 1e-9) / MODEL.fps) * 1000) / 1000; // whole milliseconds
  emitFrame(last, false);
  if (frames[frames.length - 1][0] !== last) frames.push([last, []]);

  return {
    frames,
    events,
    durationMs: Math.round(last * 1000),
    balls: balls.map((b) => ({
      n: b.n,
      x: round(b.x, 5),
      y: round(b.y, 5),
      pocketed: b.pocketed,
      q: b.q.map((v) => round(v, 4)),
    })),
    firstHit: result.firstHit,
    pocketed: result.pocketed,
    railsAfterHit: [...result.railsAfterHit].sort((a, b) => a - b),
    railBalls: [...result.railBalls].sort((a, b) => a - b),
    energies,
  };
}

// The poses of the balls at time t (seconds) of a simulated shot, as PackedBall lists.
function posesAt(sim, layout, t) {
  const pose = new Map(layout.map((b) => [b.n, [b.n, b.x, b.y, 0, 0, ...(b.q && b.q.length === 4 ? b.q : [0, 0, 0, 1]), Boolean(b.pocketed)]]));
  for (const [ft, list] of sim.frames) {
    if (ft > t) break;
    for (const p of list) pose.set(p[0], p);
  }
  return [...pose.values()].sort((a, b) => a[0] - b[0]);
}

// How far a ball rolls from speed v (m/s) under the rolling model alone.
function rollingDistance(v) {
  return (v * v) / (2 * MODEL.roll * MODEL.g);
}

module.exports = { TABLE, MODEL, CUSHIONS, simulate, strike, canPlace, freeSpot, nearestPocket, posesAt, rollingDistance, energyOf };
