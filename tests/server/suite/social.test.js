'use strict';
// The stand-in's social side: the demo player's friends, the search, requests answered by a
// computer player who then comes online, a challenge that opens a match, and profile edits.
const test = require('node:test');
const assert = require('node:assert/strict');
const { startWorld, next } = require('./world_client');

async function signIn(w, email, password = 'Demo1234') {
  const res = await fetch(`${w.url}/api/auth`, { method: 'POST', headers: { 'content-type': 'application/json' }, body: JSON.stringify({ email, password }) });
  const body = await res.json();
  return { token: body.token, id: body.user.id };
}

function api(w, token) {
  return async (method, path, body) => {
    const res = await fetch(`${w.url}/api${path}`, {
      method,
      headers: { 'content-type': 'application/json', authorization: `Bearer ${token}` },
      body: body === undefined ? undefined : JSON.stringify(body),
    });
    return { status: res.status, body: await res.json() };
  };
}

test('the demo player has friends, requests and players to find', async () => {
  const w = await startWorld({ seedDemo: true });
  try {
    const demo = await signIn(w, 'demo@brelvano.test');
    const call = api(w, demo.token);
    const friends = (await call('GET', '/friends')).body;
    assert.deepEqual(friends.map((f) => [f.username, f.status, f.online]), [
      ['LuciaBillar', 'AVAILABLE', true],
      ['MateoPro', 'PLAYING', true],
      ['CamiloR', 'OFFLINE', false],
    ]);
    assert.equal((await call('GET', '/friends/requests/received')).body[0].requester.username, 'SofiaCue');
    assert.equal((await call('GET', '/friends/requests/sent')).body[0].addressee.username, 'Andrea_8');

    const hits = (await call('GET', `/friends/search?search=${encodeURIComponent('an')}`));
    assert.equal(hits.status, 400, 'fewer than 3 letters');
    const found = (await call('GET', '/friends/search?search=and')).body;
    assert.deepEqual(found.map((h) => [h.username, h.relationship]), [['Andrea_8', 'PENDING_SENT']]);
    assert.equal((await call('GET', '/friends/search?search=sofia')).body[0].relationship, 'PENDING_RECEIVED');
    assert.equal((await call('GET', '/friends/search?search=lucia')).body[0].relationship, 'FRIEND');

    const lucia = friends[0];
    const profile = (await call('GET', `/friends/${lucia.id}/profile`)).body;
    assert.deepEqual([profile.username, profile.gamesPlayed, profile.gamesWon, profile.gamesLost], ['LuciaBillar', 48, 29, 19]);
    assert.ok(profile.winRate > 60 && profile.winRate < 61);
    assert.equal((await call('GET', '/friends/abc/profile')).status, 404);
  } finally {
    await w.close();
  }
});

test('a request to a computer player is accepted and the new friend comes online', async () => {
  const w = await startWorld({ seedDemo: true });
  try {
    await w.control('social/config', { botAcceptMs: 100, botOnlineMs: 100 });
    const demo = await signIn(w, 'demo@brelvano.test');
    const call = api(w, demo.token);
    const friends = await w.open('/friends', demo.token);
    const tomas = (await call('GET', '/friends/search?search=tomas')).body[0];
    assert.equal(tomas.relationship, undefined);
    assert.equal((await call('POST', '/friends/request', { userId: tomas.id })).status, 201);
    assert.equal((await call('POST', '/friends/request', { userId: tomas.id })).status, 409, 'no second request');
    const accepted = await next(friends, 'friend:request_accepted', () => true, { past: true });
    assert.equal(accepted.request.requesterId, demo.id);
    assert.equal(accepted.request.addressee.username, 'TomasBola');
    assert.deepEqual(await next(friends, 'friend:online_status', (p) => p.userId === tomas.id, { past: true }), { userId: tomas.id, status: 'AVAILABLE', online: true });

    // Answering the request received, and removing a friend.
    const got = (await call('GET', '/friends/requests/received')).body[0];
    assert.equal((await call('POST', '/friends/request/cancel', { requestId: got.id })).status, 403, 'only the sender cancels');
    assert.equal((await call('POST', '/friends/request/accept', { requestId: got.id })).status, 200);
    assert.equal((await call('POST', '/friends/request/accept', { requestId: got.id })).status, 404, 'answered once');
    assert.equal((await call('DELETE', `/friends/${tomas.id}`)).status, 200);
    assert.deepEqual((await call('GET', '/friends')).body.map((f) => f.username).sort(), ['CamiloR', 'LuciaBillar', 'MateoPro', 'SofiaCue']);
  } finally {
    await w.close();
  }
});

test('a challenge to an available friend opens a match; one from a friend can be rejected', async () => {
  const w = await startWorld({ seedDemo: true });
  try {
    await w.control('social/challenge-config', { botAnswerMs: 100 });
    const demo = await signIn(w, 'demo@brelvano.test');
    const call = api(w, demo.token);
    await w.open('/friends', demo.token);
    const challenges = await w.open('/game-challenge', demo.token);
    const [lucia, mateo] = (await call('GET', '/friends')).body;

    challenges.emit('game:challenge_send', { challengedUserId: mateo.id, stakeId: 2 });
    assert.deepEqual(await next(challenges, 'game:challenge_error'), { message: 'Tu amigo no está disponible ahora.' });
    challenges.emit('game:challenge_send', { challengedUserId: lucia.id, stakeId: 5 });
    assert.deepEqual(await next(challenges, 'game:challenge_error'), { message: 'No disponible en modo DEMO' });

    challenges.emit('game:challenge_send', { challengedUserId: lucia.id, stakeId: 2 });
    const sent = await next(challenges, 'game:challenge_sent');
    assert.equal(sent.challenged.username, 'LuciaBillar');
    assert.equal(sent.stake.name, 'Club de barrio');
    assert.ok(sent.remainingMs > 29000);
    const start = await next(challenges, 'game:challenge_game_start', () => true, { past: true });
    assert.equal(w.ctx.state.wallets.get(demo.id).coins, 4900, 'the entry is charged once');
    const game = await w.open('/game', demo.token);
    game.emit('game:join', { roomId: start.roomId });
    const joined = await next(game, 'game:joined');
    assert.equal(joined.state.player2.name, 'LuciaBillar');

    // An incoming one, answered twice: the second answer is refused.
    await w.control('world/end', { roomId: start.roomId, winnerId: demo.id });
    const made = await w.control('social/challenge', { from: 'LuciaBillar', to: 'demo', stakeId: 1 });
    const received = await next(challenges, 'game:challenge_received', () => true, { past: true });
    assert.equal(received.id, made.challenge.id);
    challenges.emit('game:challenge_reject', { challengeId: received.id });
    assert.equal((await next(challenges, 'game:challenge_rejected')).id, received.id);
    challenges.emit('game:challenge_accept', { challengeId: received.id });
    assert.deepEqual(await next(challenges, 'game:challenge_error'), { message: 'Esta invitación ya no está disponible.' });
  } finally {
    await w.close();
  }
});

test('profile edits: the avatar alone, fields, an e-mail change with its password, the password change', async () => {
  const w = await startWorld({ seedDemo: true });
  try {
    const demo = await signIn(w, 'demo@brelvano.test');
    const call = api(w, demo.token);
    assert.equal((await call('PATCH', '/users/edit-profile', { avatar: 'avatar_07' })).body.user.avatar, 'avatar_07');
    assert.equal((await call('PATCH', '/users/edit-profile', { avatar: '../x' })).status, 400);
    const edit = await call('PATCH', '/users/edit-profile', { phone: '3001234567', document_number: '1020304050', document_type: 'CE' });
    assert.deepEqual([edit.body.user.phone, edit.body.user.document_type], ['3001234567', 'CE']);

    const wrong = await call('PATCH', '/users/edit-profile', { email: 'nuevo@brelvano.test', current_password: 'Mala-12345' });
    assert.equal(wrong.status, 400);
    assert.ok(!JSON.stringify(wrong.body).includes('Mala-12345'), 'the password never comes back');
    const moved = await call('PATCH', '/users/edit-profile', { email: 'nuevo@brelvano.test', current_password: 'Demo1234' });
    assert.equal(moved.body.user.status, 'PENDING');
    assert.equal(moved.body.user.email, 'nuevo@brelvano.test');

    await w.control('profile', { email: 'nuevo@brelvano.test', kyc_status: 'APPROVED' });
    assert.equal((await call('PATCH', '/users/edit-profile', { full_name: 'Otro Nombre' })).status, 403);

    assert.equal((await call('PATCH', '/users/change-password', { currentPassword: 'x', newPassword: 'Nueva1234' })).status, 400);
    assert.equal((await call('PATCH', '/users/change-password', { currentPassword: 'Demo1234', newPassword: 'corta' })).status, 400);
    assert.equal((await call('PATCH', '/users/change-password', { currentPassword: 'Demo1234', newPassword: 'Nueva1234' })).status, 200);
    assert.ok((await signIn(w, 'nuevo@brelvano.test', 'Nueva1234')).token);
  } finally {
    await w.close();
  }
});
