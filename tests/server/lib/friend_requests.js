'use strict';
// Friend requests of the stand-in: the lists received and sent, sending one and answering
// it (accept, reject, cancel), each told on "/friends" to the other side. A computer player
// accepts a request after `botAcceptMs` and comes online `botOnlineMs` later.

function install(ctx) {
  const { app, state } = ctx;
  const social = ctx.social;

  const side = (id) => {
    const p = social.person(id);
    return p ? { id: p.id, username: p.username, avatar: p.avatar } : null;
  };
  const record = (r) => ({
    id: r.id,
    requesterId: r.requesterId,
    addresseeId: r.addresseeId,
    requester: side(r.requesterId),
    addressee: side(r.addresseeId),
    status: r.status,
    createdAt: r.createdAt,
  });

  const accept = (r) => {
    r.status = 'ACCEPTED';
    social.befriend(r.requesterId, r.addresseeId);
    social.tell('/friends', r.requesterId, 'friend:request_accepted', { request: record(r) });
    social.tell('/friends', r.addresseeId, 'friend:added', { request: record(r) });
    if (social.isBot(r.addresseeId) && social.config.botOnlineMs >= 0 && social.statusOf(r.addresseeId) === 'OFFLINE') {
      social.clock.after(social.config.botOnlineMs, () => social.setStatus(r.addresseeId, 'AVAILABLE'));
    }
  };

  app.get('/api/friends/requests/:which', ctx.auth, (req, res) => {
    const me = req.account.id;
    const which = req.params.which;
    if (which !== 'received' && which !== 'sent') return res.status(404).json({ message: 'No encontrado.' });
    const mine = social.requests.filter((r) => r.status === 'PENDING' && (which === 'received' ? r.addresseeId === me : r.requesterId === me));
    return res.json(mine.slice().reverse().map(record));
  });

  app.post('/api/friends/request', ctx.auth, (req, res) => {
    const me = req.account.id;
    const to = Number((req.body || {}).userId);
    const other = Number.isInteger(to) ? state.accounts.get(to) : null;
    if (!other) return res.status(404).json({ message: 'Ese jugador no existe.' });
    if (other.id === me) return res.status(400).json({ message: 'No puedes enviarte una solicitud.' });
    if (social.areFriends(me, other.id)) return res.status(409).json({ message: 'Ya son amigos.' });
    if (social.pending(me, other.id)) return res.status(409).json({ message: 'Ya le enviaste una solicitud.' });
    if (social.pending(other.id, me)) return res.status(409).json({ message: 'Ese jugador ya te envió una solicitud.' });
    const r = { id: social.nextRequest++, requesterId: me, addresseeId: other.id, createdAt: new Date().toISOString(), status: 'PENDING' };
    social.requests.push(r);
    social.tell('/friends', other.id, 'friend:request_received', { request: record(r) });
    social.tell('/friends', me, 'friend:request_sent', { request: record(r) });
    if (social.isBot(other.id) && social.config.botAcceptMs >= 0) {
      social.clock.after(social.config.botAcceptMs, () => {
        if (r.status === 'PENDING') accept(r);
      });
    }
    return res.status(201).json(record(r));
  });

  app.post('/api/friends/request/:action', ctx.auth, (req, res) => {
    const me = req.account.id;
    const action = req.params.action;
    const r = social.requests.find((x) => x.id === Number((req.body || {}).requestId));
    if (!['accept', 'reject', 'cancel'].includes(action)) return res.status(404).json({ message: 'No encontrado.' });
    if (!r || r.status !== 'PENDING') return res.status(404).json({ message: 'Esa solicitud ya no está pendiente.' });
    const mine = action === 'cancel' ? r.requesterId === me : r.addresseeId === me;
    if (!mine) return res.status(403).json({ message: 'Esa solicitud no es tuya.' });
    if (action === 'accept') {
      accept(r);
    } else if (action === 'reject') {
      r.status = 'REJECTED';
      social.tell('/friends', r.requesterId, 'friend:request_rejected', { request: record(r) });
    } else {
      r.status = 'CANCELLED';
      social.tell('/friends', r.addresseeId, 'friend:request_cancelled', { request: record(r) });
    }
    return res.json(record(r));
  });
}

module.exports = { install };
