'use strict';
// Plays a whole rival-against-rival game of eight-ball from a seed and prints it shot by shot.
// Usage: node tests/server/tools/demo_match.js [--seed=N] [--mode=auto|pot]
const { Game } = require('../lib/eight_ball');
const { plan } = require('../lib/rival');
const { createRng } = require('../lib/rng');

const arg = (name, fallback) => {
  const hit = process.argv.find((a) => a.startsWith(`--${name}=`));
  return hit ? hit.slice(name.length + 3) : fallback;
};
const seed = Number(arg('seed', '1'));
const mode = arg('mode', 'auto');
const rng = createRng(seed);
const game = new Game({ rng });
const names = ['Rival A', 'Rival B'];
const GROUP = { SOLID: 'lisas', STRIPE: 'rayadas' };
const started = Date.now();
let simulated = 0;

console.log(`seed ${seed}: ${names[0]} breaks`);
while (!game.over && game.shotNumber < 200) {
  const seat = game.turn;
  const shot = plan(game, rng, mode);
  if (shot.cueBall) game.placeCue(shot.cueBall.x, shot.cueBall.y);
  const { sim, outcome } = game.play(shot);
  simulated += sim.durationMs;
  const pots = outcome.pocketed.filter((n) => n !== 0);
  const parts = [
    `#${String(game.shotNumber).padStart(2)} ${names[seat]}`,
    `power ${shot.power.toFixed(2)}`,
    `first ${sim.firstHit === null ? '-' : sim.firstHit}`,
    pots.length ? `pots ${pots.join(',')}` : 'no pot',
  ];
  if (shot.declaredEightPocket !== null && shot.declaredEightPocket !== undefined) parts.push(`calls the 8 in pocket ${shot.declaredEightPocket}`);
  if (outcome.foul) parts.push(`FOUL ${outcome.foulType}`);
  if (outcome.assignedGroup) parts.push(`takes ${GROUP[outcome.assignedGroup]}`);
  parts.push(`${(sim.durationMs / 1000).toFixed(1)} s`);
  console.log(parts.join(' | '));
}
if (game.over) {
  const left = (s) => (game.groups[s] ? game.onTable(game.groups[s] === 'SOLID' ? [1, 2, 3, 4, 5, 6, 7] : [9, 10, 11, 12, 13, 14, 15]).length : 7);
  console.log(`winner: ${names[game.winner]} (${game.reason}); balls left: ${names[0]} ${left(0)}, ${names[1]} ${left(1)}`);
} else console.log('no winner within 200 shots');
console.log(`stats: ${names.map((n, s) => `${n} ${JSON.stringify(game.stats[s])}`).join(', ')}`);
console.log(`simulated ${(simulated / 1000).toFixed(1)} s of play in ${Date.now() - started} ms`);
