'use strict';
// The history: a game the world plays lands in both players' lists with its shots and money,
// the lists are paged, and the demo player has games and tournaments to browse from the start.
const test = require('node:test');
const assert = require('node:assert/strict');
const { startWorld, next } = require('./world_client');

const get = async (w, token, path) => {
  const res = await fetch(`${w.url}/api${path}`, { headers: { authorization: `Bearer ${token}` } });
  return { status: res.status, body: await res.json() };
};

test('a finished game is in both players\' history with its shots, money and statistics', { timeout: 30000 }, async () => {
  const w = await startWorld();
  try {
    await w.control('world/config', { timeScale: 40, shotTimeMs: 600000 });
    const a = await w.player('ana');
    const b = await w.player('beto');
    const { roomId } = await w.control('world/room', { seats: [a.id, b.id], stakeId: 3, charge: true });
    a.game = await w.open('/game', a.token);
    const joined = next(a.game, 'game:joined');
    a.game.emit('game:join', { roomId });
    await joined;
    const result = next(a.game, 'game:shot_result');
    a.game.emit('game:shot', { direction: { x: 1, y: 0 }, power: 0.8 });
    await result;
    await w.control('world/end', { roomId, winnerId: b.id });
    const finished = await next(a.game, 'game:finished', () => true, { past: true });

    const mine = await get(w, a.token, '/game/history?page=1');
    assert.equal(mine.status, 200);
    assert.equal(mine.body.page, 1);
    assert.equal(mine.body.pages, 1);
    assert.equal(mine.body.items.length, 1);
    const row = mine.body.items[0];
    assert.equal(row.id, finished.gameId);
    assert.equal(row.result, 'LOST');
    assert.deepEqual(row.opponent, { username: 'beto', avatar: 'avatar_01' });
    assert.equal(row.stake, 500);
    assert.equal(row.net, -500);
    assert.equal(row.currency, 'COINS');
    assert.equal((await get(w, b.token, '/game/history')).body.items[0].net, 400);

    const detail = await get(w, a.token, `/game/history/${finished.gameId}`);
    assert.equal(detail.status, 200);
    assert.deepEqual(detail.body.opponent, { id: b.id, username: 'beto' });
    assert.equal(detail.body.origin, 'TABLE');
    assert.deepEqual(detail.body.settlement, { totalPot: 1000, commission: 100 });
    assert.equal(detail.body.shots.length, 1);
    assert.equal(detail.body.shots[0].number, 1);
    assert.equal(detail.body.shots[0].userId, a.id);
    assert.ok(Array.isArray(detail.body.shots[0].pocketed));
    assert.equal(detail.body.stats[String(a.id)].shots, 1);

    assert.equal((await get(w, b.token, '/game/history/424242')).status, 404);
    assert.equal((await get(w, 'nobody', '/game/history')).status, 401);
  } finally {
    await w.close();
  }
});

test('the demo player starts with past games and tournaments, and long lists come in pages of ten', async () => {
  const w = await startWorld({ seedDemo: true });
  try {
    const { token } = await (await fetch(`${w.url}/api/auth`, {
      method: 'POST', headers: { 'content-type': 'application/json' },
      body: JSON.stringify({ email: 'demo@brelvano.test', password: 'Demo1234', device_id: 'x' }),
    })).json();
    const games = (await get(w, token, '/game/history')).body;
    assert.ok(games.items.length >= 3);
    assert.deepEqual(new Set(games.items.map((g) => g.result)), new Set(['WON', 'LOST', 'CANCELLED']));
    const detail = (await get(w, token, `/game/history/${games.items[0].id}`)).body;
    assert.ok(detail.shots.length > 0);
    assert.ok((await get(w, token, '/tournaments/history')).body.items.length >= 3);

    const many = Array.from({ length: 23 }, (_, i) => ({ id: i + 1, result: 'WON', net: 1, stake: 0, currency: 'COINS' }));
    await w.control('history', { email: 'demo@brelvano.test', games: many });
    const third = (await get(w, token, '/game/history?page=3')).body;
    assert.deepEqual([third.page, third.pages, third.items.length], [3, 3, 3]);
    assert.equal((await get(w, token, '/game/history?page=99')).body.page, 3);
  } finally {
    await w.close();
  }
});

test('a tournament the player entered is in their history, and a room cancelled before its draw gave the entry back', async () => {
  const w = await startWorld();
  try {
    await w.control('tournaments/config', { fillStepMs: -1 });
    const ana = await w.player('ana', 1000);
    const rooms = (await get(w, ana.token, '/tournaments/categories/2/rooms')).body.rooms;
    const room = rooms[0];
    const res = await fetch(`${w.url}/api/tournaments/${room.id}/register`, { method: 'POST', headers: { authorization: `Bearer ${ana.token}` } });
    assert.equal(res.status, 200);
    const joined = (await res.json()).id;
    let list = (await get(w, ana.token, '/tournaments/history')).body;
    assert.equal(list.items.length, 1);
    assert.equal(list.items[0].id, joined);
    assert.equal(list.items[0].result, 'REGISTERED');
    assert.equal(list.items[0].categoryName, 'Copa de fichas');
    assert.equal(list.items[0].net, -200);
    assert.equal(typeof list.items[0].registeredAt, 'string');

    await w.control('tournaments/cancel', { tournamentId: joined });
    list = (await get(w, ana.token, '/tournaments/history')).body;
    assert.deepEqual([list.items[0].result, list.items[0].net], ['REFUNDED', 0]);
  } finally {
    await w.close();
  }
});
