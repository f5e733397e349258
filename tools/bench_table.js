// Prints the speed figures from a folder of benchmark results, each beside its goal.
// Usage: node tools/bench_table.js DIR
// DIR holds <program>.json (the library's JSON output) and <program>.log (what it printed).
// A figure that no result holds prints "—" and the table goes on.
'use strict';
const fs = require('fs');
const path = require('path');

const dir = process.argv[2] || 'build/bench-results';
let files = [];
try {
  files = fs.readdirSync(dir);
} catch {
  console.error(`no results folder ${dir}`);
}

// The run's options the library appends to a name: "BM_X/2/min_time:2.000/manual_time" -> "BM_X/2".
const OPTION = /^(min_time|min_warmup_time|iterations|repeats|threads|manual_time|real_time|process_time)(:.*)?$/;
const family = (name) => name.split('/').filter((part) => !OPTION.test(part)).join('/');

const runs = new Map();  // plain name -> result
for (const file of files.filter((f) => f.endsWith('.json'))) {
  let doc;
  try {
    doc = JSON.parse(fs.readFileSync(path.join(dir, file), 'utf8'));
  } catch {
    continue;  // a program that died part way
  }
  // "<program>.eager.json": the same benchmarks under an allocator that keeps no freed memory.
  const prefix = file.endsWith('.eager.json') ? 'eager:' : '';
  for (const b of doc.benchmarks || []) {
    if (b.error_occurred) continue;
    if (b.run_type === 'aggregate' && b.aggregate_name !== 'median') continue;
    runs.set(prefix + family(b.run_name || b.name), b);
  }
}

// Lines a program printed after its table: "play_view/floor level=2 ratio=1.83 work_ratio=1.90".
const printed = new Map();
for (const file of files.filter((f) => f.endsWith('.log'))) {
  let text = '';
  try {
    text = fs.readFileSync(path.join(dir, file), 'utf8');
  } catch {
    continue;
  }
  for (const line of text.split('\n')) {
    const m = /^(\S+\/floor) level=(\d+)\s+(.*)$/.exec(line.trim());
    if (!m) continue;
    const values = {};
    for (const pair of m[3].split(/\s+/)) {
      const [k, v] = pair.split('=');
      if (v !== undefined && Number.isFinite(Number(v))) values[k] = Number(v);
    }
    printed.set(`${m[1]} level=${m[2]}`, values);
  }
}

const MS = { ns: 1e-6, us: 1e-3, ms: 1, s: 1e3 };
const number = (v) => (typeof v === 'number' && Number.isFinite(v) ? v : undefined);
// A counter of a result ("ms": its time per iteration in milliseconds).
// A result by its plain name, else the first of that family with other arguments
// ("BM_RealtimeSmallEvents/200000" finds "BM_RealtimeSmallEvents/100000" when that is what ran).
const result = (name) => {
  if (runs.has(name)) return runs.get(name);
  const base = name.split('/')[0];
  for (const [n, b] of runs) if (n === base || n.startsWith(base + '/')) return b;
  return undefined;
};
const field = (name, key) => {
  const b = result(name);
  if (!b) return undefined;
  // A ratio counter may carry what it is measured against ("ratio_vs_js").
  if (key === 'ratio' && number(b.ratio) === undefined) {
    const other = Object.keys(b).find((k) => k.startsWith('ratio') && number(b[k]) !== undefined);
    return other ? b[other] : undefined;
  }
  if (key === 'ms') return number(b.real_time) === undefined ? undefined : b.real_time * (MS[b.time_unit] || 1);
  if (key === 'label') return b.label || undefined;
  return number(b[key]);
};

const rows = [];
const shown = (v, unit) => {
  if (v === undefined) return '—';
  if (typeof v !== 'number') return String(v);
  const digits = Math.abs(v) < 10 ? 2 : 1;
  return v.toFixed(digits) + unit;
};
// met: a test of the value, or null for a figure shown for reference.
const row = (figure, value, goal, met, unit = '') => {
  const verdict = value === undefined ? '—' : met === null ? '' : met(value) ? 'yes' : 'NO';
  rows.push([figure, shown(value, unit), goal, verdict]);
};
const atMost = (limit) => (v) => v <= limit;
const atLeast = (limit) => (v) => v >= limit;

// The view against the floor: the printed line, else the result's counter.
const LEVEL_GOALS = [1.2, 1.5, 2.0];
for (const [view, bench] of [['play_view', 'BM_PlayViewFrame'], ['menu_view', 'BM_MenuViewFrame']]) {
  for (let level = 2; level >= 0; --level) {
    const line = printed.get(`${view}/floor level=${level}`);
    const ratio = line && line.ratio !== undefined ? line.ratio : field(`${bench}/${level}`, 'ratio');
    const limit = LEVEL_GOALS[level];
    row(`${view}/floor level=${level}`, ratio, `≤ ${limit}×`, atMost(limit), '×');
  }
  // Each level cheaper than the one above.
  const r = [0, 1, 2].map((level) => {
    const line = printed.get(`${view}/floor level=${level}`);
    return line && line.ratio !== undefined ? line.ratio : field(`${bench}/${level}`, 'ratio');
  });
  const steps = r.every((v) => v !== undefined) ? `${r[0].toFixed(2)} < ${r[1].toFixed(2)} < ${r[2].toFixed(2)}` : undefined;
  row(`${view}: each level cheaper`, steps, 'level 0 < 1 < 2', () => r[0] < r[1] && r[1] < r[2]);
}

row('core share, 2 ms frame, paced', field('BM_PacedTwoMillisecondFrame', 'core_share'), '≈ 2/16.7 = 0.12 (≤ 0.15)',
    atMost(0.15));
row('core share, 2 ms frame, unpaced', field('BM_UnpacedTwoMillisecondFrame', 'core_share'), '(before pacing)', null);
row('launch to first frame', field('BM_LaunchToFirstFrame', 'first_frame_s'), '≤ 0.4 s', atMost(0.4), ' s');
row('launch, no cached programs', field('BM_LaunchToFirstFrame', 'cold_first_frame_s'), '(first launch)', null, ' s');
row('launch to home screen', field('BM_LaunchToFirstFrame', 'home_s'), '(reference: server round trip included)', null, ' s');
row('resident memory, home', field('BM_LaunchToFirstFrame', 'home_resident_mb'), '≤ 160 MB', atMost(160), ' MB');
row('peak resident memory, home', field('BM_LaunchToFirstFrame', 'home_peak_mb'), '(reference)', null, ' MB');
row('record 200 plates', field('BM_RecordPlates', 'ms'), '≤ 2.5 ms', atMost(2.5), ' ms');
row('record 300 controls', field('BM_RecordScreen', 'ms'), '≤ 1.4 ms', atMost(1.4), ' ms');
row('record 200 plates, eager allocator', field('eager:BM_RecordPlates', 'ms'), '≤ 2.5 ms', atMost(2.5), ' ms');
row('record 300 controls, eager allocator', field('eager:BM_RecordScreen', 'ms'), '≤ 1.4 ms', atMost(1.4), ' ms');
row('realtime shot chunks / JS client', field('BM_RealtimePhysicsChunks/50000', 'ratio'), '≥ 1.5×', atLeast(1.5), '×');
row('realtime small events / JS client', field('BM_RealtimeSmallEvents/200000', 'ratio'), '≥ 1.5×', atLeast(1.5), '×');
row('HTTP / curl loop', field('BM_ClientOverRawCurl', 'ratio'), '≤ 1.05×', atMost(1.05), '×');

// Warm builds: royal_gold's, and the slowest of all (a missed cache stands out).
const warmGoal = 0.1;
row('royal_gold warm build', field('table_warm/royal_gold', 'ms'), `≤ ${warmGoal} ms (cache hit)`, atMost(warmGoal), ' ms');
let slowestWarm;
let slowestCold;
for (const [name, b] of runs) {
  const ms = b.real_time * (MS[b.time_unit] || 1);
  if (name.startsWith('table_warm/') && (!slowestWarm || ms > slowestWarm.ms)) slowestWarm = { id: name.slice(11), ms };
  if (name.startsWith('table_cold/') && (!slowestCold || ms > slowestCold.ms)) slowestCold = { id: name.slice(11), ms };
}
row('slowest warm build', slowestWarm && `${slowestWarm.id} ${slowestWarm.ms.toFixed(2)} ms`, `≤ ${warmGoal} ms`,
    () => slowestWarm.ms <= warmGoal);
// The design the cold pass names against the slowest measured one by one. Designs within 10 %
// of each other are a tie on a busy machine; naming either is right.
const named = field('table_slowest_cold', 'label');
const namedMs = named && field(`table_cold/${named}`, 'ms');
row('slowest cold design named', named && slowestCold && `${named} (slowest measured: ${slowestCold.id})`,
    '= the slowest (±10 %)', () => named === slowestCold.id || (namedMs !== undefined && namedMs >= 0.9 * slowestCold.ms));

const head = ['figure', 'measured', 'goal', 'met'];
const width = head.map((h, i) => Math.max(h.length, ...rows.map((r) => String(r[i]).length)));
const line = (r) => r.map((c, i) => String(c).padEnd(width[i])).join('  ').trimEnd();
console.log(line(head));
console.log(width.map((w) => '-'.repeat(w)).join('  '));
for (const r of rows) console.log(line(r));
