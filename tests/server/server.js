'use strict';
// Stand-in game server for tests and local play. Listens on loopback only.
// Usage: node server.js [--port=N] [--seed-demo]
// Prints "LISTENING <port>" on its first line of output once it accepts connections.
const http = require('http');
const express = require('express');
const { Server } = require('socket.io');

function arg(name, fallback) {
  const hit = process.argv.find((a) => a.startsWith(`--${name}=`));
  return hit ? hit.slice(name.length + 3) : fallback;
}

function createServer() {
  const app = express();
  app.use(express.json({ limit: '1mb' }));
  app.get('/health', (_req, res) => res.json({ ok: true }));

  const server = http.createServer(app);
  const io = new Server(server, { serveClient: false });
  return { app, server, io };
}

if (require.main === module) {
  const port = Number(arg('port', '0'));
  const { server } = createServer();
  server.listen(port, '127.0.0.1', () => {
    process.stdout.write(`LISTENING ${server.address().port}\n`);
  });
  const stop = () => server.close(() => process.exit(0));
  process.on('SIGTERM', stop);
  process.on('SIGINT', stop);
}

module.exports = { createServer };
