'use strict';
// The stand-in server's in-memory world. Each module adds what it needs under its own key.
function createState(options = {}) {
  return { options, accounts: new Map(), sessions: new Map(), requests: [] };
}

// The session a bearer token belongs to, or null. Sessions are keyed by their token.
function sessionForToken(state, token) {
  if (typeof token !== 'string' || token === '') return null;
  return state.sessions.get(token) || null;
}

module.exports = { createState, sessionForToken };
