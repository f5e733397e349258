'use strict';
// Presence of the stand-in: a player is online while a "/friends" socket of theirs is open,
// "PLAYING" while seated in a match, "SEARCHING" while waiting at a table, else
// "AVAILABLE"; computer players have the status they are given. Every change is pushed to
// the player's friends on "/friends" as "friend:online_status" {userId, status, online}.

function install(ctx) {
  const { io } = ctx;
  const social = ctx.social;
  const world = ctx.world;
  const said = new Map(); // userId -> the status last pushed

  social.statusOf = (id) => {
    if (social.bots.has(id)) return social.bots.get(id).status;
    if (social.socketsOf('/friends', id).length === 0) return 'OFFLINE';
    if (world && world.activeRoomOf(id)) return 'PLAYING';
    if (world && world.lobby && [...world.lobby.waiting.values()].some((w) => w.userId === id)) return 'SEARCHING';
    return 'AVAILABLE';
  };

  // Tells the friends when the status differs from the one last told.
  social.announce = (id) => {
    const status = social.statusOf(id);
    if (said.get(id) === status) return;
    said.set(id, status);
    const payload = { userId: id, status, online: status !== 'OFFLINE' };
    for (const friend of social.friendsOf(id)) social.tell('/friends', friend, 'friend:online_status', payload);
  };

  social.setStatus = (id, status) => {
    if (social.bots.has(id)) social.bots.get(id).status = status;
    social.announce(id);
  };

  const baseReset = ctx.state.reset;
  ctx.state.reset = () => {
    baseReset();
    said.clear();
  };

  io.of('/friends').on('connection', (socket) => {
    const id = world ? world.userOf(socket) : null;
    if (id === null) return;
    social.announce(id);
    socket.on('disconnect', () => social.announce(id));
  });

  // Matches and waiting seats change a player's status: checked whenever a room opens or
  // ends and whenever the table list goes out.
  if (world) {
    const open = world.openRoom;
    world.openRoom = (options) => {
      const room = open(options);
      for (const s of options.seats) if (s && !s.rival) social.announce(s.userId);
      return room;
    };
    const ended = world.ended;
    world.ended = (...args) => {
      ended(...args);
      for (const id of said.keys()) social.announce(id);
    };
  }

  ctx.control('social/presence', (b) => {
    const a = social.findUser(b);
    if (!a) throw new Error('no such account');
    if (!['OFFLINE', 'AVAILABLE', 'SEARCHING', 'PLAYING'].includes(b.status)) throw new Error('status is OFFLINE, AVAILABLE, SEARCHING or PLAYING');
    if (!social.bots.has(a.id)) social.bots.set(a.id, { status: b.status });
    social.setStatus(a.id, b.status);
    return { userId: a.id, status: social.statusOf(a.id) };
  });
}

module.exports = { install };
