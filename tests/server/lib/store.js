'use strict';
// The stand-in's store: a catalogue of cosmetic items of every kind and rarity, each drawn
// from a model the client has, purchases in coins or pesos and equipping. A purchase is
// checked against the price the client showed (`expectedPrice`), and a request id already
// seen for that player gets its first answer again, so a retried purchase never charges twice.

// [id, kind, name, rarity, category, priceCoins, priceCop, model, description]
const ROWS = [
  [101, 'CUE', 'Classic Wood', 'COMMON', 'CLASSIC', 300, null, 'classic_wood', 'Arce de toda la vida, sin adornos.'],
  [102, 'CUE', 'Carbon X', 'UNCOMMON', 'MODERN', 900, null, 'carbon_x', 'Fibra de carbono con tirantes azules.'],
  [103, 'CUE', 'Neon Strike', 'RARE', 'FUTURISTIC', 1800, 9900, 'neon_strike', 'Canales de luz cian en la culata.'],
  [104, 'CUE', 'Royal Gold', 'EPIC', 'LUXURY', 3500, 19900, 'royal_gold', 'Ébano con puntas doradas.'],
  [105, 'CUE', 'Dragon Fury', 'LEGENDARY', 'EXCLUSIVE', 8000, 39900, 'dragon_fury', 'Un dragón en relieve con ojos de rubí.'],
  [106, 'CUE', 'Championship', 'MYTHIC', 'COMPETITION', null, 79900, 'championship', 'El taco de las finales.'],
  [201, 'TABLE', 'Mesa Club Clásico', 'COMMON', 'CLASSIC', 0, null, 'classic_club', 'Paño verde y madera noble.'],
  [202, 'TABLE', 'Torneo Pro', 'UNCOMMON', 'COMPETITION', 1200, null, 'tournament_pro', 'Medidas de campeonato.'],
  [203, 'TABLE', 'Royal Gold', 'RARE', 'LUXURY', 2500, 12900, 'royal_gold', 'Bandas con filo de oro.'],
  [204, 'TABLE', 'Neon Arena', 'EPIC', 'FUTURISTIC', 4500, null, 'neon_arena', 'Luces bajo las bandas.'],
  [205, 'TABLE', 'Diamond Edition', 'LEGENDARY', 'PREMIUM', 9000, 49900, 'diamond_edition', 'Cristal tallado en cada esquina.'],
  [206, 'TABLE', 'World Tour', 'MYTHIC', 'COMPETITION', 15000, 69900, 'world_tour', 'La mesa de las giras mundiales.'],
  [301, 'BALLS', 'Vintage', 'COMMON', 'CLASSIC', 200, null, 'vintage', 'Marfil gastado por los años.'],
  [302, 'BALLS', 'Cromo', 'UNCOMMON', 'MODERN', 700, null, 'chrome', 'Brillo de espejo.'],
  [303, 'BALLS', 'Neón', 'RARE', 'FUTURISTIC', 1500, null, 'neon', 'Encendidas en la oscuridad.'],
  [304, 'BALLS', 'Oro', 'EPIC', 'LUXURY', 3000, 14900, 'gold', 'Baño de oro.'],
  [305, 'BALLS', 'Galaxia', 'MYTHIC', 'EXCLUSIVE', 12000, 59900, 'galaxy', 'Nebulosas girando dentro.'],
  [306, 'BALLS', 'Dragón', 'LEGENDARY', 'EXCLUSIVE', 8000, null, 'dragon', 'Escamas que brillan con la luz.'],
  [401, 'EFFECT', 'Polvo de tiza', 'COMMON', 'CLASSIC', 150, null, 'chalk_dust', 'Una nube azul al golpear.'],
  [402, 'EFFECT', 'Chispas doradas', 'RARE', 'PREMIUM', 1600, null, 'gold_sparks', 'Chispas de oro en cada tronera.'],
  [403, 'EFFECT', 'Llamas', 'EPIC', 'SPORT', 2800, null, 'flames', 'La bola deja fuego a su paso.'],
  [404, 'EFFECT', 'Supernova', 'LEGENDARY', 'EXCLUSIVE', 7000, 34900, 'supernova', 'Estalla una estrella.'],
  [405, 'EFFECT', 'Agujero negro', 'MYTHIC', 'FUTURISTIC', 11000, null, 'black_hole', 'La tronera se traga la luz.'],
  [406, 'EFFECT', 'Cometa', 'UNCOMMON', 'SPORT', 600, null, 'comet', 'Una estela azul tras la bola.'],
  // Only avatars that have a picture under assets/avatars/.
  [501, 'AVATAR', 'Hacker de lentes', 'RARE', 'URBAN', 2000, null, 'avatar_28', ''],
  [502, 'AVATAR', 'Androide de visor', 'EPIC', 'FUTURISTIC', 3000, null, 'avatar_27', ''],
  [503, 'AVATAR', 'Reina neón', 'LEGENDARY', 'PREMIUM', 6000, 29900, 'avatar_31', ''],
  [504, 'AVATAR', 'Espíritu de llama azul', 'MYTHIC', 'EXCLUSIVE', 9000, null, 'avatar_33', ''],
  [601, 'FRAME', 'Acero', 'COMMON', 'MODERN', 250, null, 'steel', 'Un aro de acero pulido.'],
  [602, 'FRAME', 'Neón', 'UNCOMMON', 'FUTURISTIC', 600, null, 'neon', 'Luz de tubo alrededor.'],
  [603, 'FRAME', 'Laurel', 'RARE', 'CLASSIC', 1400, null, 'laurel', 'Hojas de laurel de campeón.'],
  [604, 'FRAME', 'Real', 'EPIC', 'LUXURY', 3200, null, 'royal', 'Oro y terciopelo.'],
  [605, 'FRAME', 'Circuito', 'LEGENDARY', 'FUTURISTIC', 6000, null, 'circuit', 'Pistas de luz que recorren el marco.'],
  [606, 'FRAME', 'Campeón', 'MYTHIC', 'COMPETITION', 15000, 69900, 'champion', 'Solo para los mejores.'],
  [701, 'BACKGROUND', 'Paño', 'COMMON', 'CLASSIC', 0, null, 'felt', 'El verde de siempre.'],
  [702, 'BACKGROUND', 'Brillo esmeralda', 'UNCOMMON', 'MODERN', 400, null, 'carbon', 'Una luz verde y discreta.'],
  [703, 'BACKGROUND', 'Rayos de oro', 'RARE', 'PREMIUM', 1200, null, 'nebula', 'Un sol dorado detrás de tu perfil.'],
  [704, 'BACKGROUND', 'Rombos dorados', 'EPIC', 'LUXURY', 2600, null, 'synthwave', 'Un enrejado de oro.'],
  [705, 'BACKGROUND', 'Rayos verdes', 'LEGENDARY', 'SPORT', 5200, 24900, 'aurora', 'Un estallido de luz verde.'],
  [706, 'BACKGROUND', 'Panal', 'MYTHIC', 'FUTURISTIC', 12000, 54900, 'liquid_gold', 'Celdas de luz que laten.'],
  [801, 'ROOM', 'Royal Club', 'COMMON', 'CLASSIC', 0, null, 'royal_club', 'Madera, cuero y lámparas bajas.'],
  [802, 'ROOM', 'LED Club', 'UNCOMMON', 'MODERN', 1000, null, 'led_club', 'Paredes de luz.'],
  [803, 'ROOM', 'Neon Arena', 'RARE', 'FUTURISTIC', 2200, null, 'neon_arena', 'Gradas y focos de color.'],
  [804, 'ROOM', 'Luxury Lounge', 'EPIC', 'LUXURY', 4200, 21900, 'luxury_lounge', 'Mármol y terciopelo.'],
  [805, 'ROOM', 'Estación espacial', 'LEGENDARY', 'FUTURISTIC', 8800, null, 'space_station', 'La Tierra por la ventana.'],
  [806, 'ROOM', 'VIP Suite', 'MYTHIC', 'EXCLUSIVE', 14000, 64900, 'vip_suite', 'Solo con invitación.'],
];
const CATALOG = ROWS.map(([id, kind, name, rarity, category, priceCoins, priceCop, model, description]) =>
  ({ id, kind, name, rarity, category, priceCoins, priceCop, model, description }));
const KINDS = ['CUE', 'TABLE', 'BALLS', 'EFFECT', 'AVATAR', 'FRAME', 'BACKGROUND', 'ROOM'];
// Every new account owns and wears these from the start.
const STARTER = [201, 701, 801];
const PAGE_SIZE = 10;

function install(ctx) {
  const { app, state, control, auth } = ctx;
  const store = { copEnabled: false, purchases: new Map(), answers: new Map() }; // userId -> list; `${userId}:${requestId}` -> answer
  state.store = store;

  const ownedOf = (userId) => {
    if (!state.inventory.has(userId)) state.inventory.set(userId, new Map());
    const owned = state.inventory.get(userId);
    if (!owned.starterGiven) {
      owned.starterGiven = true;
      for (const id of STARTER) if (!owned.has(id)) owned.set(id, { equipped: true, acquiredAt: new Date().toISOString() });
    }
    return owned;
  };

  state.storeOf = (userId) => {
    const owned = ownedOf(userId);
    return {
      copEnabled: store.copEnabled,
      items: CATALOG.map(({ model, ...item }) => {
        const mine = owned.get(item.id);
        return { ...item, owned: Boolean(mine), equipped: Boolean(mine && mine.equipped), acquiredAt: mine ? mine.acquiredAt : null, design: { model } };
      }),
    };
  };

  const baseReset = state.reset;
  state.reset = () => {
    baseReset();
    store.copEnabled = false;
    store.purchases.clear();
    store.answers.clear();
  };

  // Tests: `copEnabled`; `userId` with `own` (item ids to own, `equip` true to wear them too)
  // and/or `bare` (kinds to go back to the house look of).
  control('store', (b) => {
    if (b.copEnabled !== undefined) store.copEnabled = Boolean(b.copEnabled);
    if (b.userId !== undefined) {
      const owned = ownedOf(Number(b.userId));
      for (const kind of b.bare || [])
        for (const [id, o] of owned) if (CATALOG.find((i) => i.id === id && i.kind === kind)) o.equipped = false;
      for (const id of b.own || []) {
        const item = CATALOG.find((i) => i.id === Number(id));
        if (!item) continue;
        if (b.equip) for (const [other, o] of owned) if (CATALOG.find((i) => i.id === other && i.kind === item.kind)) o.equipped = false;
        owned.set(item.id, { equipped: Boolean(b.equip), acquiredAt: new Date().toISOString() });
      }
    }
    return { copEnabled: store.copEnabled };
  });

  const fail = (status, message) => ({ status, body: { ok: false, message } });

  const purchase = (userId, body) => {
    const item = CATALOG.find((i) => i.id === body.itemId);
    if (!item) return fail(404, 'Ese artículo ya no está en la tienda.');
    const currency = body.currency;
    if (currency !== 'COINS' && currency !== 'COP') return fail(400, 'Elige cómo pagar.');
    const price = currency === 'COINS' ? item.priceCoins : item.priceCop;
    if (price === null) return fail(400, 'Este artículo no se vende con este medio de pago.');
    if (currency === 'COP' && (!store.copEnabled || state.mode.mode !== 'PRODUCTION' || !state.mode.realMoney))
      return fail(409, 'El pago con dinero real no está disponible por ahora.');
    if (body.expectedPrice !== price) return fail(409, 'El precio cambió. Revisa el artículo e inténtalo de nuevo.');
    const owned = ownedOf(userId);
    if (owned.has(item.id)) return fail(409, 'Ya tienes este artículo.');
    const wallet = state.wallets.get(userId);
    const balance = currency === 'COINS' ? wallet.coins : Math.trunc(wallet.disponible);
    if (balance < price) return fail(400, 'No te alcanza el saldo para este artículo.');
    if (currency === 'COINS') wallet.coins -= price;
    else wallet.disponible -= price;
    state.book(userId, currency, 'STORE_PURCHASE', { balance: -price, description: item.name });
    const at = new Date().toISOString();
    owned.set(item.id, { equipped: false, acquiredAt: at });
    if (!store.purchases.has(userId)) store.purchases.set(userId, []);
    store.purchases.get(userId).unshift({
      itemName: item.name, createdAt: at, demo: currency === 'COINS' && state.mode.mode !== 'PRODUCTION', currency, price, refundedAt: null,
    });
    return { status: 200, body: { ok: true, itemId: item.id } };
  };

  app.get('/api/store', auth, (req, res) => res.json(state.storeOf(req.account.id)));

  app.post('/api/store/purchase', auth, (req, res) => {
    const body = req.body || {};
    const id = typeof body.requestId === 'string' ? body.requestId : '';
    if (!/^[0-9a-f]{32}$/.test(id)) return res.status(400).json({ ok: false, message: 'Falta el identificador de la compra.' });
    const key = `${req.account.id}:${id}`;
    if (!store.answers.has(key)) store.answers.set(key, purchase(req.account.id, body));
    const answer = store.answers.get(key);
    return res.status(answer.status).json(answer.body);
  });

  app.post('/api/store/equip', auth, (req, res) => {
    const { itemId, kind } = req.body || {};
    if (!KINDS.includes(kind)) return res.status(400).json({ ok: false, message: 'Ese tipo de artículo no existe.' });
    const owned = ownedOf(req.account.id);
    if (itemId !== null) {
      const item = CATALOG.find((i) => i.id === itemId);
      if (!item || item.kind !== kind) return res.status(404).json({ ok: false, message: 'Ese artículo no existe.' });
      if (!owned.has(item.id)) return res.status(403).json({ ok: false, message: 'Primero tienes que comprarlo.' });
    }
    for (const [id, o] of owned) if (CATALOG.find((i) => i.id === id && i.kind === kind)) o.equipped = id === itemId;
    if (kind === 'AVATAR' && itemId !== null) req.account.avatar = CATALOG.find((i) => i.id === itemId).model;
    return res.json(state.storeOf(req.account.id));
  });

  app.get('/api/store/purchases', auth, (req, res) => {
    const list = store.purchases.get(req.account.id) || [];
    const pages = Math.max(1, Math.ceil(list.length / PAGE_SIZE));
    const page = Math.min(Math.max(1, Math.trunc(Number(req.query.page) || 1)), pages);
    res.json({ items: list.slice((page - 1) * PAGE_SIZE, page * PAGE_SIZE), page, pages });
  });
}

module.exports = { install, CATALOG, KINDS };
