'use strict';
// Practice on "/game": the server racks, simulates each shot from the layout the client sends and
// streams it like a match shot, then answers with the layout after it. Nothing is kept between
// shots but the stream of the shot under way, per socket.
const { rack } = require('./eight_ball');
const { TABLE, simulate, freeSpot } = require('./physics');
const { streamShot } = require('./shot_stream');

const ERRORS = {
  badLayout: 'La mesa enviada no es válida.',
  badShot: 'El tiro no es válido.',
};

const wireBall = (b) => ({ n: b.n, x: b.x, y: b.y, pocketed: Boolean(b.pocketed), ...(b.q ? { q: b.q } : {}) });

// The sixteen balls of a sent layout, or null when it is not one.
function readLayout(list) {
  if (!Array.isArray(list)) return null;
  const seen = new Map();
  for (const item of list) {
    if (!item || typeof item !== 'object') return null;
    const n = Number(item.n);
    const x = Number(item.x);
    const y = Number(item.y);
    if (!Number.isInteger(n) || n < 0 || n > 15 || seen.has(n) || !Number.isFinite(x) || !Number.isFinite(y)) return null;
    const pocketed = Boolean(item.pocketed);
    if (!pocketed && (Math.abs(x) > TABLE.HALF_WIDTH || Math.abs(y) > TABLE.HALF_HEIGHT)) return null;
    const q = Array.isArray(item.q) && item.q.length === 4 && item.q.every(Number.isFinite) ? item.q : undefined;
    seen.set(n, { n, x, y, pocketed, q });
  }
  if (seen.size !== 16 || seen.get(0).pocketed) return null;
  return [...seen.values()].sort((a, b) => a.n - b.n);
}

function install(world, nsp) {
  const sessions = new WeakMap(); // socket -> {stream, timer, shotId}

  const stop = (socket) => {
    const s = sessions.get(socket);
    if (!s) return;
    s.stream.cancel();
    world.clock.cancel(s.timer);
    sessions.delete(socket);
  };

  nsp.on('connection', (socket) => {
    socket.on('practice:rack', () => {
      stop(socket);
      socket.emit('practice:rack', { balls: rack(world.rng).map(wireBall) });
    });
    socket.on('practice:stop', () => stop(socket));
    socket.on('disconnect', () => stop(socket));
    socket.on('practice:shot', (data) => {
      const d = data && typeof data === 'object' ? data : {};
      const layout = readLayout(d.balls);
      if (!layout) return socket.emit('practice:error', { message: ERRORS.badLayout });
      const dir = d.direction || {};
      const power = Number(d.power);
      if (!Number.isFinite(Number(dir.x)) || !Number.isFinite(Number(dir.y)) || Math.hypot(dir.x, dir.y) < 1e-6 || !(power > 0) || power > TABLE.MAX_POWER) {
        return socket.emit('practice:error', { message: ERRORS.badShot });
      }
      stop(socket);
      const shotId = Number(d.shotId) || 0;
      const direction = { x: dir.x / Math.hypot(dir.x, dir.y), y: dir.y / Math.hypot(dir.x, dir.y) };
      const effect = d.effect && typeof d.effect === 'object' ? { x: Number(d.effect.x) || 0, y: Number(d.effect.y) || 0 } : { x: 0, y: 0 };
      const cue = layout[0];
      const sim = simulate(layout, { direction, power, effect });
      socket.emit('practice:shot_started', { shotId, cueBall: { x: cue.x, y: cue.y }, direction, power, effect, declaredEightPocket: null, durationMs: sim.durationMs });
      const faults = world.takeFaults();
      const stream = streamShot({ sim, shotId, clock: world.clock, leadMs: world.config.leadMs, windowMs: world.config.chunkMs, faults, send: (c) => socket.emit('practice:physics', c) });
      const timer = world.clock.after(sim.durationMs, () => {
        sessions.delete(socket);
        const balls = sim.balls.map((b) => ({ ...b }));
        const pocketed = sim.pocketed.map((p) => p.n);
        const scratched = pocketed.includes(0);
        if (scratched) Object.assign(balls[0], freeSpot(balls, TABLE.HEAD_SPOT.x, TABLE.HEAD_SPOT.y), { pocketed: false });
        const cleared = balls.every((b) => b.n === 0 || b.pocketed);
        socket.emit('practice:result', { shotId, balls: balls.map(wireBall), cleared, scratched, pocketed: pocketed.filter((n) => n !== 0) });
      });
      sessions.set(socket, { stream, timer, shotId });
      return null;
    });
  });
}

module.exports = { install, readLayout };
