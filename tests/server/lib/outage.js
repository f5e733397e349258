'use strict';
// A server restart as a client meets it: POST /_control/outage {downMs} answers, then drops
// every realtime connection and every open HTTP connection and stops listening; after
// `downMs` (default 3000) it listens again on the same address. The world and the accounts
// are kept, as a real server keeps them in its storage, so rooms, shots in flight and
// balances carry on where they were.

function install(ctx) {
  const { app, server, io } = ctx;
  app.post('/_control/outage', (req, res) => {
    const downMs = Math.max(0, Number((req.body || {}).downMs ?? 3000));
    const address = server.address();
    res.json({ downMs });
    res.on('finish', () => {
      setImmediate(() => {
        io.disconnectSockets(true);
        for (const c of io.engine.clients ? Object.values(io.engine.clients) : []) c.close();
        server.close();
        server.closeAllConnections();
        setTimeout(() => server.listen(address.port, address.address), downMs);
      });
    });
  });
}

module.exports = { install };
