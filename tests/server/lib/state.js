'use strict';
// The stand-in server's in-memory world. Each module adds what it needs under its own key.
function createState(options = {}) {
  return { options, accounts: new Map(), sessions: new Map(), requests: [] };
}
module.exports = { createState };
