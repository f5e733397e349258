'use strict';
// The official JavaScript client's side of the realtime benchmark. Joins "/game" on the
// stand-in's raw server, warms up, prints "READY", then for each line "go" on its input asks
// for `count` events and prints the rate of that round (events per second, from the request
// to the last event handled).
// Usage: node realtime_js_client.js URL TOKEN COUNT PAYLOAD_JSON [EVENT]
const path = require('path');
const readline = require('readline');
const { io } = require(require.resolve('socket.io-client', { paths: [path.join(__dirname, '../tests/server')] }));

const [url, token, countText, payloadText, eventName = 'bench'] = process.argv.slice(2);
const count = Number(countText);
const payload = JSON.parse(payloadText);
const WARM_UP = 2;

const socket = io(`${url}/game`, { transports: ['websocket'], auth: { token }, reconnection: false });
let got = 0;
let touched = 0;
let start = 0n;
let done = null;

function round(then) {
  got = 0;
  done = then;
  start = process.hrtime.bigint();
  socket.emit('blast', { count, event: eventName, payload });
}

socket.on(eventName, (p) => {
  touched += p.seq === undefined && p.shotId === undefined ? 0 : 1;  // read the payload as a listener would
  got += 1;
  if (got === count) {
    const seconds = Number(process.hrtime.bigint() - start) / 1e9;
    setImmediate(() => done(count / seconds));
  }
});

socket.on('connect', () => {
  let warm = 0;
  const warmUp = () => {
    if (warm === WARM_UP) {
      process.stdout.write('READY\n');
      return;
    }
    warm += 1;
    round(warmUp);
  };
  warmUp();
});
socket.on('connect_error', (e) => {
  process.stderr.write(`connect_error ${e.message}\n`);
  process.exit(1);
});

readline.createInterface({ input: process.stdin }).on('line', (line) => {
  if (line.trim() === 'go') round((rate) => process.stdout.write(`${rate}\n`));
}).on('close', () => process.exit(0));
setTimeout(() => process.exit(2), 300000).unref();
