'use strict';
// A raw WebSocket server on a port of its own, for what socket.io will not produce:
// malformed packets, binary frames, a close in the middle of the handshake, silence.
// A test scripts it with POST /_control/raw/script and reads what it saw with
// POST /_control/raw/log.
//
// Script fields (all optional):
//   handshake: "normal" | "hang" (never answer the upgrade) | "close" (half an answer, then
//              the TCP connection is cut)
//   open:      the Engine.IO open packet text, sent first (null: none)
//   accept:    answer each namespace join "40/ns,{...}" with an acceptance
//   steps:     sent once all five joins are accepted (or right after the open packet when
//              accept is off): {text, repeat} (the text, repeat times over), {binary} (a UTF-8
//              text sent as a binary frame),
//              {wait: ms}, {close: code}, {destroy: true}, {announce: N} (the header of a text
//              frame of N bytes, then its bytes at 64 KiB every 20 ms: 3 MiB a second),
//              {stop_reading: true} (this server reads nothing more from the connection),
//              {fragments: [texts]} (one text message sent in those pieces, a ping between
//              each), {ping: text}, {bytes: hex} (written to the socket as they are)
//   ping_ms:   send "2" every ping_ms milliseconds
//
// A client event 42<ns>,["blast",{"count":N,"event":E,"payload":P}] on any connection is
// answered with N events E carrying P on that namespace, written straight to the socket in
// large pieces so that the reading client, not this server, sets the pace (benchmarks).
const http = require('http');
const https = require('https');
const { WebSocketServer } = require('ws');

const NAMESPACE_COUNT = 5;

function install(ctx) {
  const { app, server } = ctx;
  const raw = {
    script: { handshake: 'normal', open: null, accept: false, steps: [] },
    log: { connections: 0, handshakes: 0, received: [], closes: [] },
    port: 0,
    ready: null,
  };
  const wss = new WebSocketServer({ noServer: true, maxPayload: 8 * 1024 * 1024 });
  const httpServer = http.createServer((_req, res) => {
    res.writeHead(404);
    res.end();
  });
  const sockets = new Set();
  httpServer.on('connection', (s) => {
    sockets.add(s);
    s.on('close', () => sockets.delete(s));
  });

  const onUpgrade = (req, socket, head) => {
    raw.log.handshakes += 1;
    const script = raw.script;
    socket.on('error', () => {});
    if (script.handshake === 'hang') return;
    if (script.handshake === 'close') {
      socket.write('HTTP/1.1 101 Switching Protocols\r\nUpgrade: websocket\r\n');
      setTimeout(() => socket.destroy(), 20);
      return;
    }
    wss.handleUpgrade(req, socket, head, (ws) => run(ws, script));
  };
  httpServer.on('upgrade', onUpgrade);
  let tlsServer = null;

  function run(ws, script) {
    raw.log.connections += 1;
    const received = [];
    raw.log.received.push(received);
    let accepted = 0;
    let ping = null;
    let stepsStarted = false;
    const timers = [];
    ws.on('error', () => {});
    ws.on('close', (code) => {
      raw.log.closes.push(code);
      if (ping) clearInterval(ping);
      for (const t of timers) clearTimeout(t);
    });

    const runSteps = () => {
      if (stepsStarted) return;
      stepsStarted = true;
      let delay = 0;
      for (const step of script.steps || []) {
        if (step.wait) {
          delay += Number(step.wait);
          continue;
        }
        timers.push(
          setTimeout(() => {
            if (ws.readyState !== ws.OPEN) return;
            if (step.text !== undefined) ws.send(String(step.text).repeat(step.repeat || 1), { binary: false });
            else if (step.binary !== undefined) ws.send(Buffer.from(String(step.binary), 'utf8'), { binary: true });
            else if (step.close !== undefined) ws.close(Number(step.close));
            else if (step.destroy) ws.terminate();
            else if (step.announce !== undefined) announce(ws._socket, Number(step.announce), timers);
            else if (step.stop_reading) ws._socket.pause();
            else if (step.fragments) sendFragments(ws, step.fragments.map(String));
            else if (step.ping !== undefined) ws.ping(String(step.ping));
            else if (step.bytes !== undefined) ws._socket.write(Buffer.from(String(step.bytes), 'hex'));
          }, delay),
        );
      }
    };

    ws.on('pong', (data) => received.push(`<pong ${data.toString('utf8')}>`));
    ws.on('message', (data, isBinary) => {
      const text = isBinary ? `<binary ${data.length}>` : data.toString('utf8');
      if (text.includes(',["blast",')) return blast(ws, text);
      received.push(text);
      if (script.accept && text.startsWith('40/')) {
        const comma = text.indexOf(',');
        const ns = comma < 0 ? text.slice(2) : text.slice(2, comma);
        ws.send(`40${ns},{"sid":"raw${accepted}"}`);
        accepted += 1;
        if (accepted === NAMESPACE_COUNT) runSteps();
      }
    });

    if (script.open !== null && script.open !== undefined) ws.send(String(script.open));
    if (script.ping_ms) ping = setInterval(() => ws.readyState === ws.OPEN && ws.send('2'), Number(script.ping_ms));
    if (!script.accept) runSteps();
  }

  // One text message in pieces, a ping between each piece.
  function sendFragments(ws, parts) {
    parts.forEach((part, i) => {
      ws.send(part, { binary: false, fin: i === parts.length - 1 });
      if (i < parts.length - 1) ws.ping(`between ${i}`);
    });
  }

  // The header of one unmasked text frame of n bytes.
  function header(n) {
    let head;
    if (n < 126) head = Buffer.from([0x81, n]);
    else if (n < 65536) head = Buffer.from([0x81, 126, n >> 8, n & 255]);
    else {
      head = Buffer.alloc(10);
      head[0] = 0x81;
      head[1] = 127;
      head.writeBigUInt64BE(BigInt(n), 2);
    }
    return head;
  }

  // A frame announced at n bytes whose bytes then come slowly, until the peer goes.
  function announce(socket, n, timers) {
    socket.write(header(n));
    const piece = Buffer.alloc(65536, 0x78);
    let left = n;
    const more = () => {
      if (left <= 0 || socket.destroyed) return;
      const k = Math.min(left, piece.length);
      left -= k;
      socket.write(piece.subarray(0, k));
      timers.push(setTimeout(more, 20));
    };
    more();
  }

  // One unmasked text frame as a server writes it.
  function frame(text) {
    const payload = Buffer.from(text, 'utf8');
    return Buffer.concat([header(payload.length), payload]);
  }

  function blast(ws, text) {
    const comma = text.indexOf(',');
    const ns = text.slice(2, comma);
    let body;
    try {
      body = JSON.parse(text.slice(comma + 1))[1] || {};
    } catch (_e) {
      return;
    }
    const one = frame(`42${ns},${JSON.stringify([body.event || 'blast', body.payload || {}])}`);
    let left = Math.max(0, Math.min(Number(body.count) || 0, 10000000));
    const perChunk = Math.max(1, Math.floor((4 << 20) / one.length));
    const socket = ws._socket;
    const writeSome = () => {
      while (left > 0) {
        const k = Math.min(left, perChunk);
        left -= k;
        const chunk = Buffer.allocUnsafe(one.length * k);
        for (let i = 0; i < k; i += 1) one.copy(chunk, i * one.length);
        if (!socket.write(chunk)) return socket.once('drain', writeSome);
      }
      return undefined;
    };
    writeSome();
  }

  raw.ready = new Promise((resolve) => {
    httpServer.listen(0, '127.0.0.1', () => {
      raw.port = httpServer.address().port;
      resolve();
    });
  });
  server.on('close', () => {
    for (const s of sockets) s.destroy();
    httpServer.close();
    if (tlsServer) tlsServer.close();
  });

  // The same server over TLS, with the certificate and key given (PEM texts); answers its port.
  app.post('/_control/raw/tls', (req, res) => {
    const body = req.body || {};
    if (tlsServer) tlsServer.close();
    tlsServer = https.createServer({ cert: body.cert, key: body.key }, (_req, r) => {
      r.writeHead(404);
      r.end();
    });
    tlsServer.on('upgrade', onUpgrade);
    tlsServer.on('connection', (s) => {
      sockets.add(s);
      s.on('close', () => sockets.delete(s));
    });
    tlsServer.on('tlsClientError', () => {});
    tlsServer.listen(0, '127.0.0.1', () => res.json({ port: tlsServer.address().port }));
  });

  app.post('/_control/raw/script', async (req, res) => {
    await raw.ready;
    const body = req.body || {};
    raw.script = {
      handshake: body.handshake || 'normal',
      open: body.open === undefined ? null : body.open,
      accept: Boolean(body.accept),
      steps: Array.isArray(body.steps) ? body.steps : [],
      ping_ms: body.ping_ms || 0,
    };
    raw.log = { connections: 0, handshakes: 0, received: [], closes: [] };
    // A new script starts from no connection at all.
    for (const ws of wss.clients) ws.terminate();
    for (const s of sockets) s.destroy();
    res.json({ port: raw.port });
  });
  app.post('/_control/raw/send', (req, res) => {
    const body = req.body || {};
    let n = 0;
    for (const ws of wss.clients) {
      if (ws.readyState !== ws.OPEN) continue;
      if (body.binary !== undefined) ws.send(Buffer.from(String(body.binary), 'utf8'), { binary: true });
      else ws.send(String(body.text));
      n += 1;
    }
    res.json({ sent: n });
  });
  app.post('/_control/raw/log', async (_req, res) => {
    await raw.ready;
    res.json({ ...raw.log, port: raw.port, open: wss.clients.size });
  });
}

module.exports = { install };
