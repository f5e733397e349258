'use strict';
// The stand-in's money: the wallet summary and its ledger of movements, coin packages paid
// on a payment page the stand-in serves itself, conversion of pesos into coins at a quoted
// rate, top-ups and withdrawals whose states move over time with "payout:update" pushes.
//
// Every change of a balance is booked in the ledger (`state.book`), also by the other modules
// (match stakes, store purchases, rewards). A ledger entry's balance is the whole account
// (free and reserved) and its locked part the reserved one, so the free change is
// (after - before) - (lockedAfter - lockedBefore).
//
// Money operations that must not run twice carry a request id (`requestId`, or `solicitud`
// for a withdrawal): an id already seen for that player gets its first answer again.
const crypto = require('crypto');

const PAGE_SIZE = 10;
const ID = /^[0-9a-f]{32}$/;

const PACKAGES = [
  { id: 1, name: 'Bolsa pequeña', total: 1000, bonus: 0, priceCop: 9900 },
  { id: 2, name: 'Bolsa mediana', total: 2750, bonus: 250, priceCop: 24900 },
  { id: 3, name: 'Cofre', total: 6000, bonus: 1000, priceCop: 49900 },
  { id: 4, name: 'Tesoro', total: 13000, bonus: 3000, priceCop: 99900 },
];
const BANKS = [
  { name: 'Bancolombia', code: 7 },
  { name: 'Banco de Bogotá', code: 1 },
  { name: 'Davivienda', code: 51 },
  { name: 'BBVA Colombia', code: 13 },
  { name: 'Nequi', code: '1507' },
];
const ACCOUNT_TYPES = [
  { label: 'Ahorros', value: 'AHORROS' },
  { label: 'Corriente', value: 'CORRIENTE' },
];
const PAYOUT_LABELS = {
  PENDING: 'Pendiente',
  SENDING: 'Enviando',
  APPROVED: 'Completado',
  REJECTED: 'Rechazado',
  FAILED: 'Fallido',
  CANCELLED: 'Cancelado',
};
// Which ledger codes count in each line of the coin breakdown.
const PROMOTIONAL = ['WELCOME_BONUS', 'DAILY_REWARD', 'MISSION_REWARD', 'ACHIEVEMENT_REWARD', 'LEVEL_REWARD'];
const WINNINGS = ['GAME_WIN', 'TOURNAMENT_WIN'];

const defaults = () => ({
  purchases: true, // packages on sale while real money is on
  conversion: true,
  deposits: true,
  payouts: true,
  missing: '', // what stops a payout: "", "PROFILE", "REVIEW", "REJECTED"
  rate: 0.1,
  convertMin: 1000,
  convertMax: 200000,
  dailyMax: 500000,
  bonusPercent: 10,
  bonusFrom: 20000,
  topUpMin: 5000,
  topUpMax: 2000000,
  suggested: [10000, 20000, 50000, 100000, 200000, 500000],
  payoutMin: 20000,
  payoutMax: 2000000,
  fee: 1500,
  payoutStepMs: 4000, // each payout state lasts this long; 0 keeps it still until advanced
  payoutEnd: 'APPROVED', // where a payout ends: "APPROVED", "REJECTED" or "FAILED"
});

function install(ctx) {
  const { app, state, control, auth, io } = ctx;
  const money = {
    config: defaults(),
    ledger: new Map(), // userId -> [entry], oldest first
    coinPurchases: new Map(), // userId -> [purchase], newest first
    conversions: new Map(), // userId -> [conversion], newest first
    topUps: new Map(), // userId -> [topUp], newest first
    payouts: new Map(), // userId -> [payout], newest first
    pages: new Map(), // payment-page token -> { kind, userId, id }
    answers: new Map(), // `${userId}:${requestId}` -> { status, body }
    timers: new Set(),
    nextId: 1,
  };
  state.money = money;

  const listOf = (map, userId) => {
    if (!map.has(userId)) map.set(userId, []);
    return map.get(userId);
  };
  const wallet = (userId) => {
    const w = state.wallets.get(userId);
    if (!w) return null;
    for (const k of ['locked', 'retenido']) if (w[k] === undefined) w[k] = 0;
    w.disponible = Math.trunc(Number(w.disponible) || 0);
    return w;
  };
  const totals = (w, currency) =>
    currency === 'COINS' ? { balance: w.coins + w.locked, locked: w.locked } : { balance: w.disponible + w.retenido, locked: w.retenido };

  // After a change of `balance` (the whole account) and `locked` has been applied.
  state.book = (userId, currency, type, { balance = 0, locked = 0, description = null, at = null } = {}) => {
    const w = wallet(userId);
    if (!w || (!balance && !locked)) return;
    const now = totals(w, currency);
    listOf(money.ledger, userId).push({
      currency, type, description, createdAt: at || new Date().toISOString(),
      balanceBefore: now.balance - balance, balanceAfter: now.balance,
      lockedBefore: now.locked - locked, lockedAfter: now.locked,
    });
  };

  const push = (userId, event, payload) => {
    for (const socket of io.of('/wallet').sockets.values()) {
      if (ctx.world && ctx.world.userOf(socket) === userId) socket.emit(event, payload);
    }
  };
  const announce = (userId) => push(userId, 'wallet:balance', state.walletOf(userId));
  const realMoney = () => state.mode.realMoney === true;
  const fail = (status, message) => ({ status, body: { ok: false, message } });
  const peso = (n) => `$${Math.trunc(n).toLocaleString('de-DE')}`;
  const paged = (list, query) => {
    const pages = Math.max(1, Math.ceil(list.length / PAGE_SIZE));
    const page = Math.min(Math.max(1, Math.trunc(Number(query.page) || 1)), pages);
    return { items: list.slice((page - 1) * PAGE_SIZE, page * PAGE_SIZE), page, pages };
  };
  const later = (ms, fn) => {
    const t = setTimeout(() => {
      money.timers.delete(t);
      fn();
    }, ms);
    t.unref();
    money.timers.add(t);
  };
  // The answer kept for a request id, or the new one that `run` gives.
  const once = (req, res, id, run) => {
    if (typeof id !== 'string' || !ID.test(id)) return res.status(400).json({ ok: false, message: 'Falta el identificador de la operación.' });
    const key = `${req.account.id}:${id}`;
    if (!money.answers.has(key)) money.answers.set(key, run());
    const answer = money.answers.get(key);
    return res.status(answer.status).json(answer.body);
  };
  const origin = (req) => `${req.protocol}://${req.get('host')}`;
  const pageFor = (req, kind, userId, id) => {
    const token = crypto.randomBytes(16).toString('hex');
    money.pages.set(token, { kind, userId, id });
    return `${origin(req)}/pay/${token}`;
  };

  // ---- the summary and the ledger ----

  const summary = (userId) => {
    const w = wallet(userId);
    const moves = money.ledger.get(userId) || [];
    const sum = (currency, types) =>
      moves.filter((m) => m.currency === currency && types.includes(m.type)).reduce((s, m) => s + (m.balanceAfter - m.balanceBefore), 0);
    const pendiente = (money.topUps.get(userId) || []).filter((t) => t.status === 'PENDING').reduce((s, t) => s + t.amount, 0);
    const balance = { disponible: w.disponible, retenido: w.retenido, pendiente, retirable: w.disponible };
    if (w.enConciliacion !== undefined) balance.enConciliacion = w.enConciliacion;
    return {
      coins: { demo: state.mode.mode !== 'PRODUCTION', available: w.coins, locked: w.locked },
      balance,
      breakdown: {
        coins: {
          bought: sum('COINS', ['COIN_PURCHASE']),
          converted: sum('COINS', ['CONVERSION']),
          promotional: sum('COINS', PROMOTIONAL),
          winnings: sum('COINS', WINNINGS),
          spent: -sum('COINS', ['STORE_PURCHASE']),
        },
        cop: { converted: -sum('COP', ['CONVERSION']), spent: -sum('COP', ['STORE_PURCHASE']) },
      },
      realMoney: { deposits: realMoney() && money.config.deposits },
    };
  };

  app.get('/api/wallet/me/summary', auth, (req, res) => res.json(summary(req.account.id)));

  app.get('/api/wallet/me/transactions', auth, (req, res) => {
    const currency = req.query.currency === 'COP' ? 'COP' : 'COINS';
    const list = (money.ledger.get(req.account.id) || []).filter((m) => m.currency === currency).slice().reverse();
    res.json(paged(list.map(({ currency: _c, ...m }) => m), req.query));
  });

  // ---- coin packages ----

  const quote = (userId, text) => {
    const c = money.config;
    if (!/^[0-9]+$/.test(String(text || ''))) return { error: 'Escribe el valor solo con números.' };
    const amount = Number(text);
    if (amount < c.convertMin || amount > c.convertMax) return { error: `El valor debe estar entre ${peso(c.convertMin)} y ${peso(c.convertMax)}.` };
    if (amount > wallet(userId).disponible || !realMoney()) return { error: 'No tienes saldo suficiente.' };
    if (usedToday(userId) + amount > c.dailyMax) return { error: `Superas el límite diario de ${peso(c.dailyMax)}.` };
    const bonus = c.bonusPercent > 0 && amount >= c.bonusFrom ? 1 + c.bonusPercent / 100 : 1;
    return { amount, total: Math.floor(amount * c.rate * bonus) };
  };
  const usedToday = (userId) => {
    const today = new Date().toISOString().slice(0, 10);
    return (money.conversions.get(userId) || []).filter((x) => x.createdAt.slice(0, 10) === today && x.status === 'APROBADA').reduce((s, x) => s + x.amountCop, 0);
  };

  app.get('/api/coins', auth, (req, res) => {
    const c = money.config;
    const on = realMoney();
    res.json({
      purchase: {
        enabled: on && c.purchases,
        message: on ? 'La venta de paquetes está en pausa. Vuelve más tarde.' : 'En modo DEMO no se venden paquetes de monedas.',
        packages: PACKAGES,
      },
      conversion: {
        enabled: on && c.conversion,
        message: on ? 'La conversión está en pausa. Vuelve más tarde.' : 'En modo DEMO no se convierte dinero en monedas.',
        rate: c.rate, min: c.convertMin, max: c.convertMax, usedToday: usedToday(req.account.id), dailyMax: c.dailyMax,
        bonusPercent: c.bonusPercent, bonusFrom: c.bonusFrom,
      },
    });
  });

  app.post('/api/coins/purchase', auth, (req, res) => {
    const b = req.body || {};
    return once(req, res, b.requestId, () => {
      if (!realMoney() || !money.config.purchases) return fail(409, 'Ahora no se venden paquetes de monedas.');
      const p = PACKAGES.find((x) => x.id === b.packageId);
      if (!p) return fail(404, 'Ese paquete ya no está a la venta.');
      if (b.expectedPrice !== p.priceCop || b.expectedCoins !== p.total) return fail(409, 'El paquete cambió. Revisa el precio e inténtalo de nuevo.');
      const purchase = { id: money.nextId++, paymentUrl: null, status: 'PENDING', total: p.total, priceCop: p.priceCop, createdAt: new Date().toISOString() };
      purchase.paymentUrl = pageFor(req, 'coins', req.account.id, purchase.id);
      listOf(money.coinPurchases, req.account.id).unshift(purchase);
      return { status: 200, body: purchase };
    });
  });

  app.get('/api/coins/purchases', auth, (req, res) => res.json(paged(money.coinPurchases.get(req.account.id) || [], req.query)));
  app.get('/api/coins/purchases/:id', auth, (req, res) => {
    const p = (money.coinPurchases.get(req.account.id) || []).find((x) => x.id === Number(req.params.id));
    if (!p) return res.status(404).json({ message: 'No encontramos esa compra.' });
    return res.json(p);
  });

  app.get('/api/coins/quote', auth, (req, res) => {
    const q = quote(req.account.id, req.query.amount);
    if (q.error) return res.status(400).json({ message: q.error });
    return res.json(q);
  });

  app.post('/api/coins/convert', auth, (req, res) => {
    const b = req.body || {};
    return once(req, res, b.requestId, () => {
      if (!realMoney() || !money.config.conversion) return fail(409, 'Ahora no se puede convertir dinero en monedas.');
      const q = quote(req.account.id, Number.isInteger(b.amount) ? String(b.amount) : '');
      if (q.error) return fail(400, q.error);
      if (b.expectedCoins !== q.total) return fail(409, 'La tasa cambió. Revisa el valor e inténtalo de nuevo.');
      const id = req.account.id;
      const w = wallet(id);
      w.disponible -= q.amount;
      w.coins += q.total;
      state.book(id, 'COP', 'CONVERSION', { balance: -q.amount });
      state.book(id, 'COINS', 'CONVERSION', { balance: q.total });
      const conversion = { createdAt: new Date().toISOString(), status: 'APROBADA', reason: '', amountCop: q.amount, total: q.total };
      listOf(money.conversions, id).unshift(conversion);
      announce(id);
      return { status: 200, body: { ok: true, conversion } };
    });
  });

  app.get('/api/coins/conversions', auth, (req, res) => res.json(paged(money.conversions.get(req.account.id) || [], req.query)));

  // ---- top-ups ----

  app.get('/api/transaction/methods', auth, (_req, res) => {
    const c = money.config;
    const on = realMoney() && c.deposits;
    res.json({
      enabled: on,
      methods: on ? [{ code: 'PSE', name: 'PSE' }, { code: 'CARD', name: 'Tarjeta' }] : [],
      message: on ? '' : 'Las recargas están desactivadas en este momento.',
      suggested: c.suggested, min: c.topUpMin, max: c.topUpMax,
    });
  });

  app.post('/api/transaction', auth, (req, res) => {
    const c = money.config;
    const amount = (req.body || {}).amount;
    if (!realMoney() || !c.deposits) return res.status(409).json({ message: 'Las recargas están desactivadas en este momento.' });
    if (!Number.isInteger(amount) || amount < c.topUpMin || amount > c.topUpMax)
      return res.status(400).json({ message: `La recarga debe estar entre ${peso(c.topUpMin)} y ${peso(c.topUpMax)}.` });
    const id = money.nextId++;
    const topUp = {
      id, amount, currency: 'COP', created_at: new Date().toISOString(), reference: `BRV-${String(id).padStart(6, '0')}`,
      status: 'PENDING', payment_url: null,
    };
    topUp.payment_url = pageFor(req, 'topup', req.account.id, id);
    listOf(money.topUps, req.account.id).unshift(topUp);
    return res.json({ ok: true, transaction: topUp });
  });

  app.get('/api/transaction', auth, (req, res) => res.json(money.topUps.get(req.account.id) || []));

  // ---- the payment page: opening it pays (or, with ?result=reject, refuses) ----

  const settlePage = (page, approve) => {
    const { kind, userId, id } = page;
    const w = wallet(userId);
    if (kind === 'coins') {
      const p = (money.coinPurchases.get(userId) || []).find((x) => x.id === id);
      if (!p || p.status !== 'PENDING') return p ? 'Esta compra ya se había resuelto.' : 'No encontramos esta compra.';
      p.status = approve ? 'APPROVED' : 'REJECTED';
      if (approve) {
        w.coins += p.total;
        state.book(userId, 'COINS', 'COIN_PURCHASE', { balance: p.total, description: `${p.total} monedas` });
        announce(userId);
      }
      return approve ? 'Pago aprobado. Ya puedes volver al juego.' : 'Pago rechazado.';
    }
    const t = (money.topUps.get(userId) || []).find((x) => x.id === id);
    if (!t || t.status !== 'PENDING') return t ? 'Esta recarga ya se había resuelto.' : 'No encontramos esta recarga.';
    t.status = approve ? 'APPROVED' : 'REJECTED';
    if (approve) {
      w.disponible += t.amount;
      state.book(userId, 'COP', 'DEPOSIT', { balance: t.amount, description: `Ref. ${t.reference}` });
      announce(userId);
    }
    return approve ? 'Pago aprobado. Ya puedes volver al juego.' : 'Pago rechazado.';
  };

  app.get('/pay/:token', (req, res) => {
    const page = money.pages.get(req.params.token);
    const text = page ? settlePage(page, req.query.result !== 'reject') : 'Este enlace de pago no existe.';
    res.status(page ? 200 : 404).type('html').send(
      `<!doctype html><html lang="es"><meta charset="utf-8"><title>Pago</title><body><p>${text}</p></body></html>`);
  });

  // ---- withdrawals ----

  const payoutOptions = () => {
    const c = money.config;
    const on = realMoney() && c.payouts;
    return {
      enabled: on, message: on ? '' : 'Los retiros están desactivados en este momento.',
      missing: c.missing || null, methods: ['BREB', 'BANK'], accountTypes: ACCOUNT_TYPES,
      min: c.payoutMin, max: c.payoutMax, fee: { amount: c.fee },
    };
  };
  app.get('/api/payout/options', auth, (_req, res) => res.json(payoutOptions()));
  app.get('/api/payout/banks', auth, (_req, res) => res.json({ banks: BANKS, message: '' }));
  app.get('/api/payout', auth, (req, res) => res.json(money.payouts.get(req.account.id) || []));

  const masked = (number) => (number.length > 4 ? `****${number.slice(-4)}` : number);
  const setStatus = (userId, p, status, mensaje) => {
    p.status = status;
    p.statusLabel = PAYOUT_LABELS[status] || status;
    p.cancellable = status === 'PENDING';
    if (mensaje !== undefined) p.mensaje = mensaje;
    const w = wallet(userId);
    if (status === 'APPROVED') {
      w.retenido -= p.valor;
      state.book(userId, 'COP', 'PAYOUT', { balance: -p.valor, locked: -p.valor, description: `Ref. ${p.referencia}` });
    } else if (['REJECTED', 'FAILED', 'CANCELLED'].includes(status)) {
      w.retenido -= p.valor;
      w.disponible += p.valor;
      state.book(userId, 'COP', 'PAYOUT_RELEASE', { locked: -p.valor, description: `Ref. ${p.referencia}` });
    }
    const messages = {
      SENDING: 'Tu retiro va en camino.',
      APPROVED: `Tu retiro de ${peso(p.valorNeto)} ya está pagado.`,
      REJECTED: 'Tu retiro fue rechazado. El dinero volvió a tu saldo.',
      FAILED: 'No pudimos pagar tu retiro. El dinero volvió a tu saldo.',
      CANCELLED: 'Cancelaste tu retiro. El dinero volvió a tu saldo.',
    };
    announce(userId);
    push(userId, 'payout:update', { message: messages[status] || '', payout: p });
  };
  // PENDING -> SENDING -> its end, one step at a time.
  const advance = (userId, p) => {
    if (p.status === 'PENDING') setStatus(userId, p, 'SENDING');
    else if (p.status === 'SENDING') {
      const end = money.config.payoutEnd;
      setStatus(userId, p, end, end === 'APPROVED' ? '' : 'El banco no aceptó la cuenta de destino.');
    }
  };
  const schedule = (userId, p) => {
    const ms = money.config.payoutStepMs;
    if (!(ms > 0)) return;
    later(ms, () => {
      if (p.status !== 'PENDING' && p.status !== 'SENDING') return;
      advance(userId, p);
      schedule(userId, p);
    });
  };

  app.post('/api/payout', auth, (req, res) => {
    const b = req.body || {};
    return once(req, res, b.solicitud, () => {
      const o = payoutOptions();
      if (!o.enabled) return fail(409, o.message);
      if (o.missing) return fail(403, 'Completa tu perfil y verifica tu identidad para retirar.');
      const numCuenta = typeof b.numCuenta === 'string' ? b.numCuenta : '';
      const breb = b.tipoCuenta === 'BREB';
      if (breb ? numCuenta.length < 3 || /\s/.test(numCuenta) : !/^[0-9]{5,100}$/.test(numCuenta)) return fail(400, 'Revisa la cuenta de destino.');
      const bank = breb ? null : BANKS.find((x) => String(x.code) === b.banco);
      const type = breb ? { label: 'Llave BRE-B' } : ACCOUNT_TYPES.find((x) => x.value === b.tipoCuenta);
      if (!breb && (!bank || !type)) return fail(400, 'Elige el banco y el tipo de cuenta.');
      if (!Number.isInteger(b.valor) || b.valor < o.min || b.valor > o.max) return fail(400, `El retiro debe estar entre ${peso(o.min)} y ${peso(o.max)}.`);
      if (b.comision !== o.fee.amount) return fail(409, 'La comisión cambió. Revisa el retiro e inténtalo de nuevo.');
      const id = req.account.id;
      const w = wallet(id);
      const total = b.valor + b.comision;
      if (w.disponible < total) return fail(400, 'No tienes saldo suficiente para este retiro.');
      w.disponible -= total;
      w.retenido += total;
      const n = money.nextId++;
      const p = {
        id: n, valorNeto: b.valor, costo: b.comision, valor: total, moneda: 'COP', status: 'PENDING', statusLabel: PAYOUT_LABELS.PENDING,
        cancellable: true, metodo: breb ? 'BREB' : 'BANK', tipoCuentaLabel: breb ? 'Llave BRE-B' : type.label, bancoNombre: bank ? bank.name : '',
        numCuenta: breb ? numCuenta : masked(numCuenta), created_at: new Date().toISOString(), referencia: `RET-${String(n).padStart(6, '0')}`, mensaje: '',
      };
      state.book(id, 'COP', 'PAYOUT_HOLD', { locked: total, description: `Ref. ${p.referencia}` });
      listOf(money.payouts, id).unshift(p);
      announce(id);
      schedule(id, p);
      return { status: 200, body: { ok: true, message: 'Listo: pedimos tu retiro. Te avisamos cuando esté pagado.', payout: p } };
    });
  });

  app.post('/api/payout/:id/cancel', auth, (req, res) => {
    const p = (money.payouts.get(req.account.id) || []).find((x) => x.id === Number(req.params.id));
    if (!p) return res.status(404).json({ message: 'No encontramos ese retiro.' });
    if (!p.cancellable) return res.status(409).json({ message: 'Este retiro ya no se puede cancelar.' });
    setStatus(req.account.id, p, 'CANCELLED', 'Lo cancelaste. El dinero volvió a tu saldo.');
    return res.json({ ok: true, payout: p });
  });

  // ---- seeded history of the demo player ----

  const seed = () => {
    const demo = state.findAccount('demo@brelvano.test');
    if (!demo) return;
    const id = demo.id;
    const w = wallet(id);
    // Replayed from zero to the seeded balances (5.000 coins, $0), a day apart each.
    const coins = w.coins;
    w.coins = 0;
    const day = (n) => new Date(Date.now() - n * 86400000).toISOString();
    const coinMoves = [
      ['WELCOME_BONUS', 1000, 'Para empezar a jugar'], ['DAILY_REWARD', 100, 'Día 1'], ['COIN_PURCHASE', 2750, 'Bolsa mediana'],
      ['CONVERSION', 2200, null], ['GAME_ENTRY', -500, 'Mesa de principiantes'], ['GAME_WIN', 900, 'Contra rival'],
      ['GAME_ENTRY', -500, 'Mesa de principiantes'], ['TOURNAMENT_ENTRY', -950, 'Copa de la semana'],
    ];
    coinMoves.forEach(([type, amount, description], i) => {
      w.coins += amount;
      state.book(id, 'COINS', type, { balance: amount, description, at: day(9 - i) });
    });
    w.coins = coins;
    const pesoMoves = [
      ['DEPOSIT', 50000, 0, 'Ref. BRV-000900'], ['CONVERSION', -20000, 0, null],
      ['PAYOUT_HOLD', 0, 30000, 'Ref. RET-000901'], ['PAYOUT', -30000, -30000, 'Ref. RET-000901'],
    ];
    pesoMoves.forEach(([type, balance, locked, description], i) => {
      w.retenido += locked;
      w.disponible += balance - locked;
      state.book(id, 'COP', type, { balance, locked, description, at: day(8 - i * 2) });
    });
    listOf(money.coinPurchases, id).push({ id: 900, paymentUrl: null, status: 'APPROVED', total: 2750, priceCop: 24900, createdAt: day(7) });
    listOf(money.conversions, id).push({ createdAt: day(6), status: 'APROBADA', reason: '', amountCop: 20000, total: 2200 });
    listOf(money.topUps, id).push({ amount: 50000, currency: 'COP', created_at: day(8), reference: 'BRV-000900', status: 'APPROVED', payment_url: null });
    listOf(money.payouts, id).push({
      id: 901, valorNeto: 28500, costo: 1500, valor: 30000, moneda: 'COP', status: 'APPROVED', statusLabel: 'Completado', cancellable: false,
      metodo: 'BREB', tipoCuentaLabel: 'Llave BRE-B', bancoNombre: '', numCuenta: '@demo', created_at: day(4), referencia: 'RET-000901', mensaje: '',
    });
  };

  const baseReset = state.reset;
  state.reset = () => {
    baseReset();
    for (const t of money.timers) clearTimeout(t);
    money.timers.clear();
    money.config = defaults();
    for (const m of [money.ledger, money.coinPurchases, money.conversions, money.topUps, money.payouts, money.pages, money.answers]) m.clear();
    money.nextId = 1;
    if (state.options.seedDemo) seed();
  };
  if (state.options.seedDemo) seed();

  // Tests and local play: any key of the configuration (see `defaults`), and for a player
  // (`email` or `userId`) `locked`, `retenido` and `enConciliacion` (null removes it).
  control('money', (b) => {
    for (const k of Object.keys(defaults())) if (b[k] !== undefined) money.config[k] = b[k];
    const id = Number(b.userId) || (state.findAccount(b.email) || {}).id;
    if (id && state.wallets.has(id)) {
      const w = wallet(id);
      for (const k of ['locked', 'retenido']) if (b[k] !== undefined) w[k] = Number(b[k]);
      if (b.enConciliacion === null) delete w.enConciliacion;
      else if (b.enConciliacion !== undefined) w.enConciliacion = Number(b.enConciliacion);
      return { config: money.config, summary: summary(id) };
    }
    return { config: money.config };
  });
  // Switches between demo and real money (`realMoney`; `mode` may say "PRODUCTION" without
  // real money) and tells every connected client, as the server does.
  control('money/mode', (b) => {
    const on = b.realMoney === true || b.realMoney === 'true';
    const mode = state.setMode({ mode: b.mode || (on ? 'PRODUCTION' : 'DEMO'), realMoney: on, label: state.modeLabel(on), message: b.message || '' });
    for (const socket of io.of('/wallet').sockets.values()) socket.emit('game.mode.changed', mode);
    return { mode };
  });
  // Moves a player's payout one state on (`id`, else the newest still moving).
  control('money/payout-advance', (b) => {
    const userId = Number(b.userId) || (state.findAccount(b.email) || {}).id;
    const list = money.payouts.get(userId) || [];
    const p = b.id !== undefined ? list.find((x) => x.id === Number(b.id)) : list.find((x) => x.status === 'PENDING' || x.status === 'SENDING');
    if (!p) throw new Error('no payout to advance');
    advance(userId, p);
    return { payout: p };
  });
  // Books a plain movement (`amount` pesos, or coins with `currency` "COINS") for a player.
  control('money/book', (b) => {
    const id = Number(b.userId) || (state.findAccount(b.email) || {}).id;
    const w = wallet(id);
    if (!w) throw new Error('no such wallet');
    const currency = b.currency === 'COINS' ? 'COINS' : 'COP';
    const amount = Math.trunc(Number(b.amount) || 0);
    if (currency === 'COINS') w.coins += amount;
    else w.disponible += amount;
    state.book(id, currency, b.type || 'ADMIN_ADJUSTMENT', { balance: amount, description: b.description || null });
    return { summary: summary(id) };
  });
  // The page address of a player's newest purchase (`kind` "coins") or top-up ("topup").
  // A player's ledger, oldest first, for checking that every balance change was booked.
  control('money/ledger', (b) => ({ ledger: money.ledger.get(Number(b.userId)) || [] }));
  control('money/pages', () => ({ pages: [...money.pages.entries()].map(([token, p]) => ({ token, ...p })) }));
}

module.exports = { install, PACKAGES, BANKS };
