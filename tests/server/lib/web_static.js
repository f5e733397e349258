'use strict';
// Serves the browser build (brelvano.html and its .js, .wasm and .data) from the folder
// given by --web-root=DIR, so the page's origin is this server and the client talks to it
// without any cross-origin set-up. "/" opens the client.
const path = require('path');
const fs = require('fs');
const express = require('express');

function webRoot() {
  const hit = process.argv.find((a) => a.startsWith('--web-root='));
  return hit ? path.resolve(hit.slice('--web-root='.length)) : null;
}

function install(ctx) {
  const root = (ctx.options && ctx.options.webRoot) || webRoot();
  if (!root) return;
  if (!fs.existsSync(root)) throw new Error(`web root ${root} does not exist`);
  const files = express.static(root, {
    index: 'brelvano.html',
    dotfiles: 'ignore',
    fallthrough: true,
    // A rebuilt page must never be mixed with a cached half of the last one.
    setHeaders: (res) => res.setHeader('Cache-Control', 'no-store'),
  });
  ctx.app.use((req, res, next) => {
    if (req.path.startsWith('/api') || req.path.startsWith('/_control') || req.path.startsWith('/socket.io')) {
      return next();
    }
    return files(req, res, next);
  });
}

module.exports = { install };
