'use strict';
// Eight-ball on the simulated table: the rack, whose turn it is, the groups, ball in hand, the
// call of the eight, and the judgement of every shot (fouls, pots, groups, the end of the game).
// Pure game state: no sockets and no timers, so a whole game can be played in a loop.
const { TABLE, simulate, canPlace, freeSpot } = require('./physics');

const SOLIDS = [1, 2, 3, 4, 5, 6, 7];
const STRIPES = [9, 10, 11, 12, 13, 14, 15];
const GROUPS = { SOLID: SOLIDS, STRIPE: STRIPES };
const other = (group) => (group === 'SOLID' ? 'STRIPE' : 'SOLID');
const groupOf = (n) => (n >= 1 && n <= 7 ? 'SOLID' : n >= 9 && n <= 15 ? 'STRIPE' : null);

const FOULS = {
  CUE_BALL_POCKETED: 'La blanca cayó en una tronera.',
  NO_BALL_HIT: 'La blanca no tocó ninguna bola.',
  WRONG_BALL_FIRST: 'La blanca tocó primero una bola que no era tuya.',
  NO_RAIL_CONTACT: 'Ninguna bola tocó banda después del contacto.',
  ILLEGAL_BREAK: 'En el saque cuatro bolas deben llegar a la banda.',
  SHOT_TIMEOUT: 'Se acabó el tiempo del turno.',
  EIGHT_BALL_EARLY: 'La 8 cayó antes de tiempo.',
  EIGHT_BALL_WRONG_POCKET: 'La 8 cayó en otra tronera.',
};

// A fresh rack: the apex on the foot spot, the eight in the middle of the third row, a solid
// and a stripe on the back corners, the rest shuffled; the cue ball on the head spot.
function rack(rng) {
  const gap = TABLE.BALL_RADIUS + 0.00012;
  const spots = [];
  for (let row = 0; row < 5; row += 1) {
    for (let j = 0; j <= row; j += 1) {
      spots.push({ x: TABLE.FOOT_SPOT.x + row * Math.sqrt(3) * gap, y: (j - row / 2) * 2 * gap });
    }
  }
  const rest = rng.shuffle([2, 3, 4, 5, 6, 7, 10, 11, 12, 13, 14, 15]);
  const solidLeft = rng.next() < 0.5;
  const order = spots.map((_, i) => {
    if (i === 4) return 8;
    if (i === 10) return solidLeft ? 1 : 9;
    if (i === 14) return solidLeft ? 9 : 1;
    return rest.shift();
  });
  const balls = [{ n: 0, x: TABLE.HEAD_SPOT.x, y: TABLE.HEAD_SPOT.y, pocketed: false }];
  spots.forEach((s, i) => balls.push({ n: order[i], x: s.x, y: s.y, pocketed: false }));
  balls.sort((a, b) => a.n - b.n);
  return balls;
}

class Game {
  constructor({ rng, breaker = 0 } = {}) {
    this.balls = rack(rng);
    this.turn = breaker;
    this.groups = [null, null];
    this.shotNumber = 0;
    this.ballInHand = true; // the breaker places the cue ball behind the head string
    this.behindHeadString = true;
    this.over = false;
    this.winner = null;
    this.reason = '';
    this.stats = [0, 1].map(() => ({ shots: 0, pocketed: 0, fouls: 0 }));
  }

  ball(n) {
    return this.balls.find((b) => b.n === n);
  }

  onTable(list) {
    return list.filter((n) => !this.ball(n).pocketed);
  }

  // The object balls the shooter may hit first.
  legalBalls(seat = this.turn) {
    const group = this.groups[seat];
    if (this.shotNumber === 0) return [...SOLIDS, 8, ...STRIPES];
    if (!group) return this.onTable([...SOLIDS, ...STRIPES]);
    const left = this.onTable(GROUPS[group]);
    return left.length ? left : [8];
  }

  mustDeclareEight(seat = this.turn) {
    const group = this.groups[seat];
    return Boolean(group) && this.onTable(GROUPS[group]).length === 0;
  }

  assignedBalls(seat) {
    return this.groups[seat] ? GROUPS[this.groups[seat]].slice() : [];
  }

  pocketedBalls(seat) {
    return this.assignedBalls(seat).filter((n) => this.ball(n).pocketed);
  }

  // Puts the cue ball down while it is in hand; false when the spot is not allowed.
  placeCue(x, y) {
    if (!this.ballInHand || this.over) return false;
    if (!canPlace(this.balls, x, y, { behindHead: this.behindHeadString })) return false;
    Object.assign(this.ball(0), { x, y, pocketed: false });
    return true;
  }

  // Sets balls where a test wants them: [{n, x, y, pocketed}]; unlisted balls stay.
  arrange(list) {
    for (const item of list) {
      const b = this.ball(Number(item.n));
      if (!b) continue;
      if (item.x !== undefined) b.x = Number(item.x);
      if (item.y !== undefined) b.y = Number(item.y);
      b.pocketed = Boolean(item.pocketed);
      b.q = [0, 0, 0, 1];
    }
  }

  // The shooter ran out of time: the rival gets ball in hand.
  timeout() {
    const seat = this.turn;
    this.stats[seat].fouls += 1;
    this._passTurn(true, false);
    return { foul: true, foulType: 'SHOT_TIMEOUT', message: FOULS.SHOT_TIMEOUT, assignedGroup: null };
  }

  _passTurn(inHand, behindHead) {
    this.turn = 1 - this.turn;
    this.ballInHand = inHand;
    this.behindHeadString = behindHead;
  }

  // Plays one shot {direction, power, effect, declaredEightPocket} from the current layout and
  // judges it. Returns {sim, outcome}.
  play(shot) {
    const seat = this.turn;
    const isBreak = this.shotNumber === 0;
    const group = this.groups[seat];
    const clearedBefore = this.mustDeclareEight(seat);
    const legal = this.legalBalls(seat);
    const sim = simulate(this.balls, shot);
    for (const after of sim.balls) Object.assign(this.ball(after.n), after);
    this.shotNumber += 1;
    const stats = this.stats[seat];
    stats.shots += 1;

    const potted = sim.pocketed.map((p) => p.n);
    const objects = potted.filter((n) => n !== 0 && n !== 8);
    stats.pocketed += potted.filter((n) => n !== 0).length;
    const cueDown = potted.includes(0);
    const eight = sim.pocketed.find((p) => p.n === 8);

    let foulType = null;
    if (cueDown) foulType = 'CUE_BALL_POCKETED';
    else if (sim.firstHit === null) foulType = 'NO_BALL_HIT';
    else if (!legal.includes(sim.firstHit)) foulType = 'WRONG_BALL_FIRST';
    else if (isBreak && !potted.some((n) => n !== 0) && sim.railBalls.length < 4) foulType = 'ILLEGAL_BREAK';
    else if (!isBreak && !potted.some((n) => n !== 0) && sim.railsAfterHit.length === 0) foulType = 'NO_RAIL_CONTACT';
    const outcome = {
      foul: Boolean(foulType),
      foulType,
      message: foulType ? FOULS[foulType] : '',
      assignedGroup: null,
      pocketed: potted,
      win: false,
      loss: false,
    };
    if (foulType) stats.fouls += 1;

    if (eight) {
      if (isBreak) {
        // The eight on the break comes back to the foot spot.
        Object.assign(this.ball(8), freeSpot(this.balls, TABLE.FOOT_SPOT.x, TABLE.FOOT_SPOT.y, { ignore: 8 }), { pocketed: false });
      } else {
        let lossType = null;
        if (!clearedBefore) lossType = 'EIGHT_BALL_EARLY';
        else if (foulType) lossType = foulType;
        else if (Number(shot.declaredEightPocket) !== eight.pocket) lossType = 'EIGHT_BALL_WRONG_POCKET';
        this.over = true;
        if (lossType) {
          this.winner = 1 - seat;
          this.reason = lossType;
          if (!foulType) {
            outcome.foul = true;
            outcome.foulType = lossType;
            outcome.message = FOULS[lossType];
            stats.fouls += 1;
          }
          outcome.loss = true;
        } else {
          this.winner = seat;
          this.reason = 'EIGHT_BALL';
          outcome.win = true;
        }
        return { sim, outcome };
      }
    }

    if (cueDown) {
      Object.assign(this.ball(0), freeSpot(this.balls, TABLE.HEAD_SPOT.x, TABLE.HEAD_SPOT.y, { behindHead: isBreak }), { pocketed: false });
    }

    if (!foulType && !isBreak && !group && objects.length) {
      const first = sim.pocketed.find((p) => p.n !== 0 && p.n !== 8);
      const mine = groupOf(first.n);
      this.groups[seat] = mine;
      this.groups[1 - seat] = other(mine);
      outcome.assignedGroup = mine;
    }
    const own = this.groups[seat];
    const kept = !foulType && (own ? objects.some((n) => groupOf(n) === own) : objects.length > 0);
    if (foulType) this._passTurn(true, isBreak && cueDown);
    else if (kept) {
      this.ballInHand = false;
      this.behindHeadString = false;
    } else this._passTurn(false, false);
    return { sim, outcome };
  }
}

module.exports = { Game, rack, SOLIDS, STRIPES, GROUPS, FOULS, groupOf };
