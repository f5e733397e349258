'use strict';
// Sanity figures of the simulated table over many random shots: energy never rising, no ball
// overlapping another or off the cloth at rest, and a straight shot's travel against the model.
// Usage: node tests/server/tools/physics_sanity.js [--shots=1000] [--seed=1]
const { TABLE, MODEL, simulate, rollingDistance, canPlace } = require('../lib/physics');
const { rack } = require('../lib/eight_ball');
const { createRng } = require('../lib/rng');

const arg = (name, fallback) => {
  const hit = process.argv.find((a) => a.startsWith(`--${name}=`));
  return Number(hit ? hit.slice(name.length + 3) : fallback);
};
const shots = arg('shots', 1000);
const rng = createRng(arg('seed', 1));
const R = TABLE.BALL_RADIUS;

console.log('straight shot, lone cue ball from x = -1.05 (metres, stops short of the far rail):');
console.log('  power  speed   expected  travelled  error');
for (const power of [0.1, 0.2, 0.3, 0.35]) {
  const v0 = power * MODEL.speedPerPower;
  const vRoll = (5 / 7) * v0;
  const expected = (v0 * v0 - vRoll * vRoll) / (2 * MODEL.slide * MODEL.g) + rollingDistance(vRoll);
  const sim = simulate([{ n: 0, x: -1.05, y: 0 }], { direction: { x: 1, y: 0 }, power, effect: { x: 0, y: 0 } });
  const travelled = sim.balls[0].x + 1.05;
  console.log(`  ${power.toFixed(2)}   ${v0.toFixed(2)}    ${expected.toFixed(4)}    ${travelled.toFixed(4)}   ${(travelled - expected).toFixed(4)}`);
}

let rises = 0;
let steps = 0;
let overlaps = 0;
let offCloth = 0;
let worstOverlap = 0;
let simulated = 0;
let potted = 0;
const started = Date.now();
for (let i = 0; i < shots; i += 1) {
  const balls = rack(rng);
  if (i % 2) {
    for (const b of balls) b.pocketed = true;
    for (const b of balls) {
      do Object.assign(b, { x: rng.range(-1.08, 1.08), y: rng.range(-0.52, 0.52) });
      while (!canPlace(balls, b.x, b.y, { ignore: b.n }));
      b.pocketed = false;
    }
  }
  const a = rng.range(-Math.PI, Math.PI);
  const sim = simulate(balls, { direction: { x: Math.cos(a), y: Math.sin(a) }, power: rng.range(0.06, 2), effect: { x: rng.range(-0.8, 0.8), y: rng.range(-0.8, 0.8) } }, { energy: true });
  simulated += sim.durationMs;
  potted += sim.pocketed.length;
  for (let k = 1; k < sim.energies.length; k += 1) {
    steps += 1;
    if (sim.energies[k] > sim.energies[k - 1] + 1e-12) rises += 1;
  }
  const up = sim.balls.filter((b) => !b.pocketed);
  for (const b of up) if (Math.abs(b.x) > TABLE.HALF_WIDTH - R + 1e-9 || Math.abs(b.y) > TABLE.HALF_HEIGHT - R + 1e-9) offCloth += 1;
  for (let p = 0; p < up.length; p += 1) {
    for (let q = p + 1; q < up.length; q += 1) {
      const gap = 2 * R - Math.hypot(up[p].x - up[q].x, up[p].y - up[q].y);
      if (gap > 1e-6) overlaps += 1;
      worstOverlap = Math.max(worstOverlap, gap);
    }
  }
}
const wall = Date.now() - started;
console.log(`\n${shots} random shots (racks and scattered tables, random power and spin):`);
console.log(`  steps checked for energy: ${steps}, steps where energy rose: ${rises}`);
console.log(`  overlapping pairs at rest: ${overlaps} (largest overlap ${Math.max(0, worstOverlap).toExponential(2)} m)`);
console.log(`  balls at rest off the cloth: ${offCloth}`);
console.log(`  balls potted: ${potted}`);
console.log(`  simulated ${(simulated / 1000).toFixed(0)} s of play in ${(wall / 1000).toFixed(1)} s (${(simulated / wall).toFixed(0)}x real time)`);

const breakRack = rack(createRng(1));
const t0 = process.hrtime.bigint();
const brk = simulate(breakRack, { direction: { x: 1, y: 0.005 }, power: 2, effect: { x: 0, y: 0 } });
const ms = Number(process.hrtime.bigint() - t0) / 1e6;
console.log(`  a full-power break: ${brk.durationMs} ms of play simulated in ${ms.toFixed(0)} ms`);
