'use strict';
// The store sells exactly the avatars whose pictures the client has: a free avatar is never
// for sale, and a store avatar without a picture would show someone else's face.
const test = require('node:test');
const assert = require('node:assert');
const fs = require('fs');
const path = require('path');
const { CATALOG } = require('../lib/store');

const AVATARS = path.join(__dirname, '..', '..', '..', 'assets', 'avatars');

test('the store lists every store avatar picture and nothing else', () => {
  const free = new Set(Array.from({ length: 12 }, (_, i) => `avatar_${String(i + 1).padStart(2, '0')}`));
  const pictures = fs.readdirSync(AVATARS)
    .filter((f) => f.endsWith('.svg'))
    .map((f) => f.slice(0, -4))
    .filter((id) => !free.has(id))
    .sort();
  const sold = CATALOG.filter((item) => item.kind === 'AVATAR').map((item) => item.model).sort();
  assert.deepStrictEqual(sold, pictures);
  for (const id of free) assert.ok(fs.existsSync(path.join(AVATARS, `${id}.svg`)), id);
});
