'use strict';
// The player's current tournament as GET /api/tournaments/active answers it ({"tournament":
// null} while the player is in none), and POST /_control/tournament/active, which sets it
// for an account (`userId` or `email`; `tournament`: a room record, or null) in place of the
// room the tournaments module holds the player in.

function install(ctx) {
  const { app, state } = ctx;
  const active = new Map(); // user id -> room record

  const bearer = (req) => {
    const h = req.get('authorization') || '';
    return h.startsWith('Bearer ') ? h.slice(7) : '';
  };

  app.post('/_control/tournament/active', (req, res) => {
    const b = req.body || {};
    const id = Number(b.userId) || (state.findAccount(b.email) || {}).id;
    if (!id) return res.status(400).json({ error: 'no such account' });
    if (b.tournament) active.set(id, b.tournament);
    else active.delete(id);
    return res.json({ ok: true });
  });
  const baseReset = state.reset;
  state.reset = () => {
    baseReset();
    active.clear();
  };

  app.get('/api/tournaments/active', (req, res) => {
    const account = state.userForToken(bearer(req));
    if (!account) return res.status(401).json({ message: 'Tu sesión no es válida.' });
    if (active.has(account.id)) return res.json({ tournament: active.get(account.id) });
    return res.json({ tournament: (ctx.tournaments && ctx.tournaments.activeOf(account.id)) || null });
  });
}

module.exports = { install };
