'use strict';
// The same cell grid the scene program computes for the desktop's drawing (web_scene.cpp).
const GRID_W = 32;
const GRID_H = 18;

function sceneGrid(rgba, w, h, background) {
  const bg = background.map((c) => Math.floor(c * 255 + 0.5));
  let out = '';
  for (let gy = 0; gy < GRID_H; ++gy) {
    for (let gx = 0; gx < GRID_W; ++gx) {
      const x0 = Math.floor((gx * w) / GRID_W), x1 = Math.floor(((gx + 1) * w) / GRID_W);
      const y0 = Math.floor((gy * h) / GRID_H), y1 = Math.floor(((gy + 1) * h) / GRID_H);
      let lit = 0, all = 0;
      for (let y = y0; y < y1; ++y) {
        for (let x = x0; x < x1; ++x, ++all) {
          const i = (y * w + x) * 4;
          let d = 0;
          for (let c = 0; c < 3; ++c) d += Math.abs(rgba[i + c] - bg[c]);
          if (d > 24) ++lit;
        }
      }
      out += all > 0 && lit * 2 > all ? '#' : '.';
    }
    out += '\n';
  }
  return out;
}

// How many cells differ between two grids of the same shape (every cell when they do not).
function gridDifference(a, b) {
  if (a.length !== b.length) return Math.max(a.length, b.length);
  let n = 0;
  for (let i = 0; i < a.length; ++i) if (a[i] !== b[i]) ++n;
  return n;
}

module.exports = { sceneGrid, gridDifference, GRID_W, GRID_H };
