'use strict';
// Rewards of the stand-in: the daily streak reward and the goals (missions of the day and
// of the week, achievements) under /api/rewards, each claimed once, paid in coins into the
// wallet and announced with "wallet:balance". Tests set a player's rewards through
// POST /_control/rewards {email | userId, enabled, daily: {...}, goals: [...]}.

const AMOUNTS = [100, 150, 200, 250, 300, 400, 600];

function defaultGoals() {
  return [
    { key: 'play-3', kind: 'MISSION', metric: 'played', title: 'Juega 3 partidas', progress: 1, target: 3, coins: 150 },
    { key: 'win-1', kind: 'MISSION', metric: 'won', title: 'Gana una partida', progress: 0, target: 1, coins: 200 },
    { key: 'pot-10', kind: 'MISSION', metric: 'pocketed', title: 'Mete 10 bolas', progress: 12, target: 10, coins: 120 },
    { key: 'week-win-10', kind: 'WEEKLY', metric: 'won', title: 'Gana 10 partidas', progress: 4, target: 10, coins: 600 },
    { key: 'week-play-20', kind: 'WEEKLY', metric: 'played', title: 'Juega 20 partidas', progress: 20, target: 20, coins: 500, claimed: true },
    { key: 'first-win', kind: 'ACHIEVEMENT', metric: 'won', title: 'Primera victoria', progress: 1, target: 1, coins: 250, claimed: true },
    { key: 'pot-100', kind: 'ACHIEVEMENT', metric: 'pocketed', title: 'Cien bolas al bolsillo', progress: 37, target: 100, coins: 1000 },
    { key: 'break-master', kind: 'ACHIEVEMENT', metric: 'breaks', title: 'Maestro de la salida', progress: 2, target: 25, coins: 1500 },
  ].map((g) => ({ claimed: false, ...g }));
}

function install(ctx) {
  const { app, state, io } = ctx;
  const byUser = new Map(); // userId -> { enabled, daily: {streak, amounts, available}, goals }

  const of = (userId) => {
    if (!byUser.has(userId)) byUser.set(userId, { enabled: true, daily: { streak: 3, amounts: AMOUNTS.slice(), available: true }, goals: defaultGoals() });
    return byUser.get(userId);
  };
  const offered = (d) => (d.amounts.length && d.streak > 0 ? d.amounts[(d.streak - 1) % d.amounts.length] : 0);
  const summary = (r) => ({
    enabled: r.enabled,
    daily: { ...r.daily, amount: offered(r.daily) },
    goals: r.goals.map((g) => ({ ...g, completed: g.progress >= g.target })),
  });
  const pay = (userId, amount, type, description) => {
    const w = state.wallets.get(userId);
    if (!w) return;
    w.coins += amount;
    state.book(userId, 'COINS', type, { balance: amount, description });
    for (const socket of io.of('/wallet').sockets.values()) {
      if (ctx.world && ctx.world.userOf(socket) === userId) socket.emit('wallet:balance', state.walletOf(userId));
    }
  };

  const baseReset = state.reset;
  state.reset = () => {
    baseReset();
    byUser.clear();
  };

  ctx.control('rewards', (b) => {
    const id = Number(b.userId) || (state.findAccount(b.email) || {}).id;
    if (!state.accounts.has(id)) throw new Error('no such account');
    const r = of(id);
    if (b.enabled !== undefined) r.enabled = Boolean(b.enabled);
    if (b.daily && typeof b.daily === 'object') r.daily = { ...r.daily, ...b.daily };
    if (Array.isArray(b.goals)) r.goals = b.goals.map((g) => ({ claimed: false, coins: 0, progress: 0, target: 1, ...g }));
    return summary(r);
  });

  app.get('/api/rewards', ctx.auth, (req, res) => res.json(summary(of(req.account.id))));

  app.post('/api/rewards/daily/claim', ctx.auth, (req, res) => {
    const r = of(req.account.id);
    if (!r.enabled) return res.status(400).json({ message: 'Los premios están en pausa.' });
    if (!r.daily.available) return res.status(400).json({ message: 'Ya cobraste el premio de hoy.' });
    const amount = offered(r.daily);
    r.daily.available = false;
    pay(req.account.id, amount, 'DAILY_REWARD', 'Premio diario');
    return res.json({ amount });
  });

  app.post('/api/rewards/goals/:key/claim', ctx.auth, (req, res) => {
    const r = of(req.account.id);
    const goal = r.goals.find((g) => g.key === req.params.key);
    if (!r.enabled) return res.status(400).json({ message: 'Los premios están en pausa.' });
    if (!goal) return res.status(404).json({ message: 'Esa misión ya no está disponible.' });
    if (goal.claimed) return res.status(400).json({ message: 'Ya cobraste esta misión.' });
    if (goal.progress < goal.target) return res.status(400).json({ message: 'Todavía no completas esta misión.' });
    goal.claimed = true;
    pay(req.account.id, goal.coins, goal.kind === 'ACHIEVEMENT' ? 'ACHIEVEMENT_REWARD' : 'MISSION_REWARD', goal.title);
    return res.json({ amount: goal.coins });
  });
}

module.exports = { install, AMOUNTS };
