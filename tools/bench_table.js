// Prints the speed figures from a folder of benchmark results (JSON), each with its goal.
// Usage: node tools/bench_table.js DIR
'use strict';
const fs = require('fs');
const path = require('path');

const dir = process.argv[2];
const runs = new Map();  // benchmark name -> its result
for (const file of fs.readdirSync(dir).filter((f) => f.endsWith('.json'))) {
  let doc;
  try {
    doc = JSON.parse(fs.readFileSync(path.join(dir, file), 'utf8'));
  } catch {
    continue;  // a program that died part way
  }
  for (const b of doc.benchmarks || []) {
    if (b.run_type === 'aggregate' && b.aggregate_name !== 'median') continue;
    runs.set(b.run_name || b.name, b);
  }
}

const MS = { ns: 1e-6, us: 1e-3, ms: 1, s: 1e3 };
const ms = (b) => b.real_time * (MS[b.time_unit] || 1);
const field = (name, key) => {
  const b = runs.get(name);
  if (!b) return undefined;
  return key === 'ms' ? ms(b) : b[key];
};

const rows = [];
const row = (figure, value, goal, met, unit = '') => {
  const shown = value === undefined ? 'no figure' : typeof value === 'number' ? value.toFixed(value < 10 ? 2 : 1) + unit : value;
  rows.push([figure, shown, goal, value === undefined ? '?' : met(value) ? 'yes' : 'NO']);
};
const atMost = (limit) => (v) => v <= limit;
const atLeast = (limit) => (v) => v >= limit;

const LEVEL_GOALS = [1.2, 1.5, 2.0];
for (const [view, bench] of [['play_view', 'BM_PlayViewFrame'], ['menu_view', 'BM_MenuViewFrame']]) {
  for (let level = 2; level >= 0; --level) {
    const limit = LEVEL_GOALS[level];
    row(`${view}/floor level=${level}`, field(`${bench}/${level}`, 'ratio'), `≤ ${limit}×`, atMost(limit), '×');
  }
}
row('core share, 2 ms frame, paced', field('BM_PacedTwoMillisecondFrame', 'core_share'), '≈ 0.12 (≤ 0.15)', atMost(0.15));
row('core share, 2 ms frame, unpaced', field('BM_UnpacedTwoMillisecondFrame', 'core_share'), '(reference)', () => true);
row('record 200 plates', field('BM_RecordPlates', 'ms'), '≤ 2.5 ms', atMost(2.5), ' ms');
row('record 300 controls', field('BM_RecordScreen', 'ms'), '≤ 1.4 ms', atMost(1.4), ' ms');
row('realtime shot chunks', field('BM_RealtimePhysicsChunks/50000', 'ratio'), '≥ 1.5× JS client', atLeast(1.5), '×');
row('realtime small events', field('BM_RealtimeSmallEvents/200000', 'ratio'), '≥ 1.5× JS client', atLeast(1.5), '×');
row('HTTP over curl loop', field('BM_ClientOverRawCurl', 'ratio'), '≤ 1.05×', atMost(1.05), '×');
row('royal_gold warm build', field('table_warm/royal_gold', 'ms'), '≤ 0.1 ms (cache hit)', atMost(0.1), ' ms');

// The slowest cold build, as measured one by one, against the design the summary names.
let slowest;
for (const [name, b] of runs) {
  if (name.startsWith('table_cold/') && (!slowest || ms(b) > ms(slowest))) slowest = b;
}
const named = runs.get('table_slowest_cold');
if (slowest && named) {
  const id = slowest.name.slice('table_cold/'.length);
  row('slowest cold design named', named.label || '', `= ${id}`, (v) => v === id);
} else {
  row('slowest cold design named', undefined, 'the slowest', () => false);
}
rows.push(['launch to first frame', 'no bench', '≤ 0.4 s', '?']);
rows.push(['resident memory, home', 'no bench', '≤ 160 MB', '?']);

const head = ['figure', 'measured', 'goal', 'met'];
const width = head.map((h, i) => Math.max(h.length, ...rows.map((r) => String(r[i]).length)));
const line = (r) => r.map((c, i) => String(c).padEnd(width[i])).join('  ');
console.log(line(head));
console.log(width.map((w) => '-'.repeat(w)).join('  '));
for (const r of rows) console.log(line(r));
