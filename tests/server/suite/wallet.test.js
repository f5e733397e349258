'use strict';
// The stand-in's money: every movement booked in the ledger with its balances, paid pages,
// request ids that never charge twice, and withdrawals moving through their states.
const test = require('node:test');
const assert = require('node:assert/strict');
const { startWorld, next } = require('./world_client');

const id = (n) => String(n).padStart(32, '0');

async function client(w, token) {
  const call = async (method, path, body) => {
    const res = await fetch(`${w.url}/api${path}`, {
      method, headers: { 'content-type': 'application/json', authorization: `Bearer ${token}` }, body: body ? JSON.stringify(body) : undefined,
    });
    return { status: res.status, body: await res.json() };
  };
  return { get: (p) => call('GET', p), post: (p, b = {}) => call('POST', p, b) };
}

// The free part of every movement adds up to the balance the account holds.
function freeSum(items) {
  return items.reduce((s, m) => s + (m.balanceAfter - m.balanceBefore) - (m.lockedAfter - m.lockedBefore), 0);
}

test('the seeded demo ledger adds up to the seeded balances', async () => {
  const w = await startWorld({ seedDemo: true });
  try {
    const demo = w.ctx.state.findAccount('demo@brelvano.test');
    const token = w.ctx.state.openSession(demo);
    const api = await client(w, token);
    const coins = (await api.get('/wallet/me/transactions?currency=COINS&page=1')).body;
    const pesos = (await api.get('/wallet/me/transactions?currency=COP&page=1')).body;
    assert.equal(coins.pages, 1);
    assert.equal(freeSum(coins.items), 5000);
    assert.equal(freeSum(pesos.items), 0);
    assert.equal(coins.items[0].type, 'TOURNAMENT_ENTRY', 'newest first');
    const s = (await api.get('/wallet/me/summary')).body;
    assert.deepEqual(s.breakdown, { coins: { bought: 2750, converted: 2200, promotional: 1100, winnings: 900, spent: 0 }, cop: { converted: 20000, spent: 0 } });
    assert.equal(s.coins.demo, true);
  } finally {
    await w.close();
  }
});

test('a coin package is paid on its page once, whatever the retries', async () => {
  const w = await startWorld();
  try {
    const p = await w.player('paula', 300);
    const api = await client(w, p.token);
    const body = { packageId: 2, expectedPrice: 24900, expectedCoins: 2750, requestId: id(1) };
    assert.equal((await api.post('/coins/purchase', body)).status, 409, 'no packages in demo mode');
    await w.control('money/mode', { realMoney: true });
    body.requestId = id(2);
    assert.equal((await api.post('/coins/purchase', { ...body, expectedPrice: 100 })).body.message, 'El paquete cambió. Revisa el precio e inténtalo de nuevo.');
    body.requestId = id(3);
    const first = (await api.post('/coins/purchase', body)).body;
    const again = (await api.post('/coins/purchase', body)).body;
    assert.deepEqual(again, first, 'the same id answers the first answer');
    assert.equal(first.status, 'PENDING');
    assert.match(first.paymentUrl, /^http:\/\/127\.0\.0\.1:\d+\/pay\/[0-9a-f]{32}$/);
    assert.equal((await fetch(first.paymentUrl)).status, 200);
    await fetch(first.paymentUrl);
    assert.equal((await api.get(`/coins/purchases/${first.id}`)).body.status, 'APPROVED');
    assert.equal(w.ctx.state.wallets.get(p.id).coins, 300 + 2750, 'credited once');
    const moves = (await api.get('/wallet/me/transactions?currency=COINS')).body.items;
    assert.deepEqual(moves.map((m) => [m.type, m.balanceBefore, m.balanceAfter]), [['COIN_PURCHASE', 300, 3050]]);
    assert.equal((await api.get('/coins/purchases?page=1')).body.items.length, 1);
  } finally {
    await w.close();
  }
});

test('conversion follows its quote, and a top-up credits pesos when its page is opened', async () => {
  const w = await startWorld();
  try {
    const p = await w.player('pedro', 0);
    const api = await client(w, p.token);
    await w.control('money/mode', { realMoney: true });
    assert.equal((await api.post('/transaction', { amount: 4999 })).status, 400);
    const { transaction } = (await api.post('/transaction', { amount: 50000 })).body;
    assert.equal((await api.get('/wallet/me/summary')).body.balance.pendiente, 50000);
    await fetch(transaction.payment_url);
    const s = (await api.get('/wallet/me/summary')).body;
    assert.deepEqual([s.balance.disponible, s.balance.pendiente], [50000, 0]);

    const quotes = [['999', 400], ['60000', 400], ['1.000', 400], ['10000', 200], ['20000', 200]];
    for (const [amount, status] of quotes) assert.equal((await api.get(`/coins/quote?amount=${amount}`)).status, status, amount);
    assert.equal((await api.get('/coins/quote?amount=20000')).body.total, 2200, 'the bonus from 20.000');
    const convert = { amount: 20000, expectedCoins: 2200, requestId: id(9) };
    assert.equal((await api.post('/coins/convert', { ...convert, expectedCoins: 2000, requestId: id(8) })).status, 409);
    const done = (await api.post('/coins/convert', convert)).body;
    assert.deepEqual((await api.post('/coins/convert', convert)).body, done);
    assert.deepEqual([w.ctx.state.wallets.get(p.id).disponible, w.ctx.state.wallets.get(p.id).coins], [30000, 2200]);
    const sum = (await api.get('/wallet/me/summary')).body;
    assert.deepEqual(sum.breakdown.cop, { converted: 20000, spent: 0 });
    assert.equal(sum.breakdown.coins.converted, 2200);
  } finally {
    await w.close();
  }
});

test('a withdrawal holds its total, moves on with pushes and can be cancelled while pending', async () => {
  const w = await startWorld();
  try {
    const p = await w.player('pia', 0);
    w.ctx.state.wallets.get(p.id).disponible = 100000;
    const api = await client(w, p.token);
    await w.control('money', { payoutStepMs: 0 });
    const body = { banco: '7', tipoCuenta: 'AHORROS', numCuenta: '1234567890', valor: 30000, comision: 1500, solicitud: id(5) };
    assert.equal((await api.post('/payout', body)).status, 409, 'off in demo mode');
    await w.control('money/mode', { realMoney: true });
    body.solicitud = id(6);
    const wallet = await w.open('/wallet', p.token);
    const asked = (await api.post('/payout', body)).body;
    assert.deepEqual((await api.post('/payout', body)).body, asked, 'one payout per request id');
    assert.equal(asked.payout.numCuenta, '****7890');
    assert.deepEqual([w.ctx.state.wallets.get(p.id).disponible, w.ctx.state.wallets.get(p.id).retenido], [68500, 31500]);
    await w.control('money/payout-advance', { userId: p.id });
    assert.ok(await next(wallet, 'payout:update', (u) => u.payout.status === 'SENDING', { past: true }));
    await w.control('money/payout-advance', { userId: p.id });
    const paid = await next(wallet, 'payout:update', (u) => u.payout.status !== 'SENDING', { past: true });
    assert.deepEqual([paid.payout.status, paid.message], ['APPROVED', 'Tu retiro de $30.000 ya está pagado.']);
    assert.deepEqual([w.ctx.state.wallets.get(p.id).disponible, w.ctx.state.wallets.get(p.id).retenido], [68500, 0]);

    const second = (await api.post('/payout', { tipoCuenta: 'BREB', numCuenta: '@pia', valor: 20000, comision: 1500, solicitud: id(7) })).body.payout;
    assert.equal((await api.post(`/payout/${second.id}/cancel`)).body.payout.status, 'CANCELLED');
    assert.equal((await api.post(`/payout/${second.id}/cancel`)).status, 409);
    assert.equal(w.ctx.state.wallets.get(p.id).disponible, 68500);
    const moves = (await api.get('/wallet/me/transactions?currency=COP')).body.items;
    assert.deepEqual(moves.map((m) => m.type), ['PAYOUT_RELEASE', 'PAYOUT_HOLD', 'PAYOUT', 'PAYOUT_HOLD']);
    assert.equal(freeSum(moves), -31500, 'the paid withdrawal left, the cancelled one came back');
  } finally {
    await w.close();
  }
});
