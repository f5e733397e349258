'use strict';
// Cuts a simulated shot into the chunks of the shot stream and sends them in real time: each
// chunk leaves a little before the moment it covers (the lead), so the client's playback never
// runs dry on a good link. A test may drop or delay chunks of the next shot.
const MAX_CHUNK_BYTES = 900 * 1024; // under the client's 1 MiB message limit

// The chunks of a shot: frames and events grouped by windows of `windowMs`.
function chunksOf(sim, shotId, windowMs = 250) {
  const duration = sim.durationMs;
  const count = Math.max(1, Math.ceil(duration / windowMs));
  const chunks = [];
  for (let i = 0; i < count; i += 1) {
    const from = (i * windowMs) / 1000;
    const to = i === count - 1 ? Infinity : ((i + 1) * windowMs) / 1000;
    const inside = (t) => (i === 0 ? t < to : t >= from && t < to);
    chunks.push({
      shotId,
      frames: sim.frames.filter(([t]) => inside(t)),
      events: sim.events.filter((e) => inside(e.t)),
      simTimeMs: Math.min(duration, (i + 1) * windowMs),
      final: i === count - 1,
    });
  }
  // A window too large for one message is split in halves until each fits.
  const out = [];
  const push = (c) => {
    if (c.frames.length > 1 && JSON.stringify(c).length > MAX_CHUNK_BYTES) {
      const half = Math.floor(c.frames.length / 2);
      const cut = c.frames[half][0];
      push({ ...c, frames: c.frames.slice(0, half), events: c.events.filter((e) => e.t < cut), simTimeMs: Math.round(cut * 1000), final: false });
      push({ ...c, frames: c.frames.slice(half), events: c.events.filter((e) => e.t >= cut) });
      return;
    }
    out.push(c);
  };
  chunks.forEach(push);
  return out;
}

// Sends the chunks of a shot through send(chunk) on the clock. faults: {drop: [index...],
// delayMs: {index: ms}}. Returns a handle: sentChunks(), elapsedMs(), cancel().
function streamShot({ sim, shotId, clock, send, leadMs = 300, windowMs = 250, faults = {} }) {
  const chunks = chunksOf(sim, shotId, windowMs);
  const started = clock.now();
  const sent = [];
  const timers = [];
  const drop = new Set((faults.drop || []).map(Number));
  const delays = faults.delayMs || {};
  chunks.forEach((chunk, i) => {
    const windowStart = i === 0 ? 0 : chunks[i - 1].simTimeMs;
    const due = Math.max(0, windowStart - leadMs) + (Number(delays[i]) || 0);
    const go = () => {
      sent.push(chunk);
      if (!drop.has(i)) send(chunk);
    };
    if (due <= 0) go();
    else timers.push(clock.after(due, go));
  });
  return {
    chunks,
    sentChunks: () => sent.slice(),
    elapsedMs: () => Math.min(sim.durationMs, clock.now() - started),
    cancel: () => timers.forEach((t) => clock.cancel(t)),
  };
}

module.exports = { chunksOf, streamShot, MAX_CHUNK_BYTES };
