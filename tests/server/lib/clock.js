'use strict';
// The world's clock: real time sped up by `scale` (tests run matches fast), with timers that
// can all be cancelled at a reset.

function createClock(scale = 1) {
  let rate = scale;
  let base = 0;
  let wallStart = Date.now();
  const timers = new Set();
  const clock = {
    now: () => base + (Date.now() - wallStart) * rate,
    get scale() {
      return rate;
    },
    setScale(value) {
      base = clock.now();
      wallStart = Date.now();
      rate = Math.max(0.01, Number(value) || 1);
    },
    // Runs fn after ms of world time; returns a handle for cancel.
    after(ms, fn) {
      const handle = setTimeout(() => {
        timers.delete(handle);
        fn();
      }, Math.max(0, ms) / rate);
      // The listening server keeps the process alive; world timers alone never do.
      handle.unref();
      timers.add(handle);
      return handle;
    },
    cancel(handle) {
      if (!handle) return;
      clearTimeout(handle);
      timers.delete(handle);
    },
    cancelAll() {
      for (const h of timers) clearTimeout(h);
      timers.clear();
    },
  };
  return clock;
}

module.exports = { createClock };
