'use strict';
// A small seeded random source, so a seeded world plays the same match every time.

function createRng(seed = 1) {
  let s = (Number(seed) >>> 0) || 0x9e3779b9;
  const next = () => {
    // mulberry32
    s = (s + 0x6d2b79f5) >>> 0;
    let t = s;
    t = Math.imul(t ^ (t >>> 15), t | 1);
    t ^= t + Math.imul(t ^ (t >>> 7), t | 61);
    return ((t ^ (t >>> 14)) >>> 0) / 4294967296;
  };
  const rng = {
    next,
    range: (lo, hi) => lo + (hi - lo) * next(),
    int: (n) => Math.floor(next() * n),
    // Normal deviate (Box-Muller), for aiming error.
    gauss: (sigma = 1) => {
      const u = Math.max(next(), 1e-12);
      return sigma * Math.sqrt(-2 * Math.log(u)) * Math.cos(2 * Math.PI * next());
    },
    shuffle: (list) => {
      for (let i = list.length - 1; i > 0; i -= 1) {
        const j = Math.floor(next() * (i + 1));
        [list[i], list[j]] = [list[j], list[i]];
      }
      return list;
    },
    reseed: (value) => {
      s = (Number(value) >>> 0) || 0x9e3779b9;
    },
  };
  return rng;
}

module.exports = { createRng };
