'use strict';
// The stand-in's history: every game the world finishes, kept for each player who sat at it
// (their result, rival, money, statistics and every shot), and the tournaments they entered
// on the stand-in's tournament rooms, served ten to a page, newest first. The demo player starts with a few past games,
// and the tournaments module gives them a few past tournaments.

const { CATEGORIES } = require('./tournaments');

const PAGE_SIZE = 10;
const MINUTE = 60 * 1000;

function install(ctx) {
  const { app, state, control, auth, world } = ctx;
  // userId -> list, newest first; `given`: players whose tournament rows a test set, shown alone.
  const history = { games: new Map(), tournaments: new Map(), given: new Set(), nextGame: 1 };
  state.history = history;

  const listOf = (map, userId) => {
    if (!map.has(userId)) map.set(userId, []);
    return map.get(userId);
  };

  // One player's record of a game: `players` [{id, username, avatar}] of both seats,
  // `winnerId`, the venue's money, the shots.
  const keep = (game) => {
    const [a, b] = game.players;
    for (const [me, rival] of [[a, b], [b, a]]) {
      if (!me || !state.accounts.has(me.id)) continue;
      const won = game.winnerId !== null && game.winnerId === me.id;
      const result = game.cancelled ? 'CANCELLED' : game.winnerId === null ? null : won ? 'WON' : 'LOST';
      const stake = game.stake;
      const net = game.cancelled || !stake ? (won ? game.prize - stake : 0) : won ? game.prize - stake : -stake;
      listOf(history.games, me.id).unshift({
        id: game.id,
        result,
        opponent: rival ? { id: rival.id, username: rival.username, avatar: rival.avatar } : null,
        startedAt: game.startedAt,
        durationSeconds: game.durationSeconds,
        net,
        stake,
        currency: game.currency,
        finishReason: game.reason || null,
        origin: game.origin,
        settlement: game.cancelled || !stake || game.origin === 'TOURNAMENT' ? null : { totalPot: stake * 2, commission: game.commission },
        stats: game.stats,
        shots: game.shots,
      });
    }
  };

  // Every game the world finishes goes into both players' history under the world's id.
  const recordGame = world.recordGame;
  world.recordGame = (room, outcome) => {
    const id = recordGame(room, outcome);
    const v = room.venue || {};
    const stats = {};
    for (const s of room.seats) if (s) stats[String(s.userId)] = { ...room.stat(s.userId) };
    keep({
      id,
      players: room.seats.map((s) => s && { id: s.userId, username: s.name, avatar: s.avatar }),
      winnerId: outcome.winner ? outcome.winner.userId : null,
      cancelled: Boolean(outcome.cancelled),
      reason: outcome.reason,
      startedAt: room.startedAt,
      durationSeconds: Math.max(0, Math.round((Date.now() - Date.parse(room.startedAt)) / 1000)),
      stake: v.entry || 0,
      prize: v.prize || 0,
      commission: v.commission || 0,
      currency: v.currency || 'COINS',
      origin: room.origin || (v.tournament ? 'TOURNAMENT' : 'TABLE'),
      stats,
      shots: room.shotLog.slice(),
    });
    return id;
  };

  const ago = (minutes) => new Date(Date.now() - minutes * MINUTE).toISOString();

  // A short made-up game between `me` and a rival; ids count down from 9000 so they never meet the world's.
  const seedGame = (me, rival, { won, stake, prize, commission, currency = 'COINS', minutes, reason, origin = 'TABLE', cancelled = false }) => {
    const id = 9000 - history.nextGame;
    history.nextGame += 1;
    const shots = [];
    const stats = { [me.id]: { shots: 0, pocketed: 0, fouls: 0 }, [rival.id]: { shots: 0, pocketed: 0, fouls: 0 } };
    const script = cancelled ? [] : [
      [me, [3], null], [me, [], null], [rival, [9, 12], null], [rival, [0], 'CUE_BALL_POCKETED'], [me, [1, 5], null],
      [rival, [], 'NO_RAIL_CONTACT'], [me, [2], null], [rival, [14], null], [rival, [], 'WRONG_BALL_FIRST'], [me, [6, 7], null],
    ];
    for (const [who, pocketed, foul] of script) {
      shots.push({ number: shots.length + 1, userId: who.id, pocketed, foul });
      const st = stats[who.id];
      st.shots += 1;
      st.pocketed += pocketed.filter((n) => n !== 0).length;
      if (foul) st.fouls += 1;
    }
    const last = won ? me : rival;
    if (!cancelled) {
      shots.push({ number: shots.length + 1, userId: last.id, pocketed: [8], foul: null });
      stats[last.id].shots += 1;
      stats[last.id].pocketed += 1;
    }
    keep({
      id, players: [me, rival], winnerId: cancelled ? null : last.id, cancelled, reason: cancelled ? 'OPPONENT_NEVER_JOINED' : reason || 'EIGHT_BALL',
      startedAt: ago(minutes), durationSeconds: cancelled ? 0 : 240 + (minutes % 7) * 37, stake, prize, commission, currency, origin, stats, shots,
    });
  };

  const seed = () => {
    const demo = state.findAccount('demo@brelvano.test');
    if (!demo) return;
    const me = { id: demo.id, username: demo.username, avatar: demo.avatar };
    const rivals = [
      { id: 900101, username: 'Valentina', avatar: 'avatar_03' },
      { id: 900102, username: 'Camilo', avatar: 'avatar_02' },
      { id: 900103, username: 'Mateo', avatar: 'avatar_04' },
    ];
    seedGame(me, rivals[0], { won: true, stake: 0, prize: 0, commission: 0, minutes: 60 * 50 });
    seedGame(me, rivals[1], { won: false, stake: 500, prize: 900, commission: 100, minutes: 60 * 30, reason: 'EIGHT_BALL_EARLY' });
    seedGame(me, rivals[2], { won: true, stake: 0, prize: 0, commission: 0, minutes: 60 * 26, cancelled: true });
    seedGame(me, rivals[0], { won: true, stake: 100, prize: 180, commission: 20, minutes: 60 * 5, origin: 'REMATCH' });
    // Their past tournaments are rooms of the tournaments module (see `entered`).
  };

  // The tournaments a player entered on the stand-in's tournament rooms, newest first: a room
  // cancelled before its draw gave the entry back.
  const entered = (userId) => {
    const t = ctx.tournaments;
    if (!t) return [];
    const out = [];
    for (const room of t.rooms.values()) {
      const p = room.participants.find((x) => !x.bot && x.id === userId);
      if (!p) continue;
      const c = CATEGORIES.find((x) => x.id === room.categoryId) || { name: '', amount: 0, prize: 0, currency: 'COINS' };
      const mine = (m) => (m.p1 && m.p1.id === userId) || (m.p2 && m.p2.id === userId);
      const lost = room.matches.find((m) => m.status === 'DONE' && mine(m) && m.winnerId !== userId);
      const refunded = room.status === 'CANCELLED' && room.matches.length === 0;
      const result = refunded ? 'REFUNDED' : p.status;
      const net = (result === 'CHAMPION' ? c.prize : 0) - (refunded ? 0 : c.amount);
      out.push({
        id: room.id, result, categoryName: c.name, name: room.name, registeredAt: p.registeredAt || room.startedAt || null,
        eliminatedRoundName: lost ? lost.roundName : null, net, amount: c.amount, currency: c.currency,
      });
    }
    // Newest registration first.
    return out.reverse().sort((a, b) => Date.parse(b.registeredAt || 0) - Date.parse(a.registeredAt || 0));
  };

  const baseReset = state.reset;
  state.reset = () => {
    baseReset();
    history.games.clear();
    history.tournaments.clear();
    history.given.clear();
    history.nextGame = 1;
    if (state.options.seedDemo) seed();
  };
  state.reset();

  // Tests: a player (`email` or `userId`) gets exactly these `games` (GameDetail records with
  // an `id`) and/or `tournaments` rows, newest first; without either, answers what they have.
  control('history', (b) => {
    const id = Number(b.userId) || (state.findAccount(b.email) || {}).id;
    if (!state.accounts.has(id)) throw new Error('no such player');
    if (Array.isArray(b.games)) history.games.set(id, b.games.slice());
    if (Array.isArray(b.tournaments)) {
      history.tournaments.set(id, b.tournaments.slice());
      history.given.add(id);
    }
    return { games: listOf(history.games, id), tournaments: listOf(history.tournaments, id) };
  });

  const paged = (list, query) => {
    const pages = Math.max(1, Math.ceil(list.length / PAGE_SIZE));
    const page = Math.min(Math.max(1, Math.trunc(Number(query.page) || 1)), pages);
    return { items: list.slice((page - 1) * PAGE_SIZE, page * PAGE_SIZE), page, pages };
  };
  const row = ({ id, result, opponent, startedAt, durationSeconds, net, stake, currency }) =>
    ({ id, result, opponent: opponent && { username: opponent.username, avatar: opponent.avatar }, startedAt, durationSeconds, net, stake, currency });

  app.get('/api/game/history', auth, (req, res) => res.json(paged(listOf(history.games, req.account.id).map(row), req.query)));
  app.get('/api/game/history/:id', auth, (req, res) => {
    const game = listOf(history.games, req.account.id).find((g) => String(g.id) === req.params.id);
    if (!game) return res.status(404).json({ ok: false, message: 'No encontramos esa partida.' });
    const { id, opponent, ...rest } = game;
    return res.json({ id, opponent: opponent && { id: opponent.id, username: opponent.username }, ...rest });
  });
  app.get('/api/tournaments/history', auth, (req, res) =>
    res.json(paged([...(history.given.has(req.account.id) ? [] : entered(req.account.id)), ...listOf(history.tournaments, req.account.id)], req.query)));
}

module.exports = { install, PAGE_SIZE };
