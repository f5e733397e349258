'use strict';
// The brightness grid the scene program writes for the desktop's drawing (web_scene.cpp),
// computed the same way from a screenshot of the page's canvas.
const GRID_W = 32;
const GRID_H = 18;

function brightnessGrid(rgba, w, h) {
  const rows = [];
  for (let gy = 0; gy < GRID_H; ++gy) {
    const row = [];
    for (let gx = 0; gx < GRID_W; ++gx) {
      const x0 = Math.floor((gx * w) / GRID_W), x1 = Math.floor(((gx + 1) * w) / GRID_W);
      const y0 = Math.floor((gy * h) / GRID_H), y1 = Math.floor(((gy + 1) * h) / GRID_H);
      let sum = 0, n = 0;
      for (let y = y0; y < y1; ++y) {
        for (let x = x0; x < x1; ++x, ++n) {
          const i = (y * w + x) * 4;
          sum += 0.2126 * rgba[i] + 0.7152 * rgba[i + 1] + 0.0722 * rgba[i + 2];
        }
      }
      row.push(n ? Math.round(sum / n) : 0);
    }
    rows.push(row);
  }
  return rows;
}

function parseGrid(text) {
  return text.trim().split('\n').map((line) => line.trim().split(/\s+/).map(Number));
}

// Cells whose brightness differs by more than `tolerance` (every cell when the shapes differ).
function differingCells(a, b, tolerance) {
  if (a.length !== b.length || a.some((row, y) => row.length !== b[y].length)) return GRID_W * GRID_H;
  let n = 0;
  a.forEach((row, y) => row.forEach((v, x) => { if (Math.abs(v - b[y][x]) > tolerance) ++n; }));
  return n;
}

function formatGrid(rows) {
  return rows.map((r) => r.map((v) => String(v).padStart(3)).join(' ')).join('\n');
}

module.exports = { brightnessGrid, parseGrid, differingCells, formatGrid, GRID_W, GRID_H };
