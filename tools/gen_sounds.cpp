// Synthesises the client's sound files: interface chimes, the takes of every table-hit
// family, and the two loops. Deterministic: the same bytes on every run.
// Usage: gen_sounds OUT_DIR
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

namespace {

// Builds sounds as buffers of doubles by adding strike (decaying partials) and burst (filtered
// noise) on top of each other, and writes them as 16-bit WAV. One-shot sounds go through the mono
// lambda in main, which scales them to a peak, fades the end and hands them to wav_bytes and
// write_file. The two loops are laid into a Circular buffer or filtered around their own length
// instead, and skip the fade so that their ends still meet. Random values come from an Rng seeded
// with the sound's own name, so adding or reordering sounds leaves the others unchanged.
constexpr int RATE = 48000;
constexpr double PI = 3.14159265358979323846;

// xorshift64*: our own, so no library version changes the output.
struct Rng {
  // Must not be zero: the shifts and xors in next() would then return zero for ever. The
  // constructor guards the one seed that would give it.
  std::uint64_t s;
  explicit Rng(std::uint64_t seed) : s(seed * 0x9E3779B97F4A7C15ull + 0x632BE59BD9B4E019ull) {
    if (!s) s = 1;
  }
  std::uint64_t next() {
    s ^= s >> 12;
    s ^= s << 25;
    s ^= s >> 27;
    return s * 2685821657736338717ull;
  }
  // Keeps the top 53 bits and divides by 2^53, so the result fits a double exactly and never
  // reaches 1. Code such as cluster relies on that upper bound.
  double unit() { return static_cast<double>(next() >> 11) / 9007199254740992.0; }  // [0, 1)
  double range(double lo, double hi) { return lo + (hi - lo) * unit(); }
  double noise() { return unit() * 2.0 - 1.0; }
};

// Folds the bytes of the name into a 64-bit seed. Renaming a sound therefore changes its random
// detail as well as its file name.
std::uint64_t seed_of(const std::string& name) {
  std::uint64_t h = 1469598103934665603ull;
  for (unsigned char c : name) h = (h ^ c) * 1099511628211ull;
  return h;
}

// Left and right have the same length from the constructor on; size() reads only the left, so both
// must be resized together.
struct Stereo {
  std::vector<double> l, r;
  explicit Stereo(std::size_t n = 0) : l(n), r(n) {}
  std::size_t size() const { return l.size(); }
};

// Rounds to the nearest sample: 0.0015 s gives 72. Seconds must not be negative, as the result is
// unsigned.
std::size_t frames(double seconds) { return static_cast<std::size_t>(std::lround(seconds * RATE)); }

// One decaying partial: amplitude, frequency, decay time (seconds to fall by 1/e).
struct Mode {
  double amp, hz, decay;
};

// A struck body: decaying partials with a few-sample attack so the onset does not click.
void strike(std::vector<double>& out, std::size_t at, const std::vector<Mode>& modes, double gain,
            double attack = 0.0004) {
  for (const Mode& m : modes) {
    // Stops after seven decay times, when the partial is down to about 0.0009 of its start, or at
    // the end of the buffer. The inner min keeps the unsigned subtraction from wrapping: with 4800
    // samples and at = 5000 it leaves 0, so nothing is written.
    std::size_t len = std::min(out.size() - std::min(out.size(), at), frames(m.decay * 7));
    double w = 2 * PI * m.hz / RATE;
    for (std::size_t i = 0; i < len; ++i) {
      double t = static_cast<double>(i) / RATE;
      double env = std::exp(-t / m.decay) * std::min(1.0, t / attack);
      out[at + i] += gain * m.amp * env * std::sin(w * static_cast<double>(i));
    }
  }
}

// Band-limited noise burst: white noise through a two-pole resonator, enveloped.
void burst(std::vector<double>& out, std::size_t at, Rng& rng, double hz, double q, double decay, double gain) {
  double w = 2 * PI * hz / RATE;
  // The pole radius sets the bandwidth and stays below 1 for positive hz and q, which keeps the
  // filter stable. For 4000 Hz and q 0.8, w is 0.524 and r about 0.72.
  double r = std::exp(-w / (2 * q));
  double a1 = 2 * r * std::cos(w), a2 = -r * r;
  double y1 = 0, y2 = 0;
  std::size_t len = std::min(out.size() - std::min(out.size(), at), frames(decay * 7));
  for (std::size_t i = 0; i < len; ++i) {
    double t = static_cast<double>(i) / RATE;
    // Draws one random number per sample, so changing a burst's decay or its buffer length shifts
    // the values that later draws from the same Rng receive. The factor 1 - r holds the level down
    // as the resonance narrows.
    double y = (1 - r) * rng.noise() + a1 * y1 + a2 * y2;
    y2 = y1;
    y1 = y;
    out[at + i] += gain * y * std::exp(-t / decay) * std::min(1.0, t / 0.0003);
  }
}

// Scales so that the largest absolute sample lands on peak_db relative to full scale: -6 gives
// about 0.501. A silent or empty buffer is left alone, since there is no peak to divide by.
void normalise(std::vector<double>& v, double peak_db) {
  double p = 0;
  for (double x : v) p = std::max(p, std::fabs(x));
  if (p <= 0) return;
  double g = std::pow(10.0, peak_db / 20.0) / p;
  for (double& x : v) x *= g;
}

// A short fade at the end, so a sample never stops on a step.
void fade_tail(std::vector<double>& v, double seconds = 0.004) {
  std::size_t n = std::min(v.size(), frames(seconds));
  // Counts back from the end: the last sample is multiplied by 0, the one before by 1/n, and so
  // on. At the default 4 ms n is 192. This matters because buffers can end before their partials
  // do; the 0.02 s partial of a 0.09 s ball_click is still at about 1% there.
  for (std::size_t i = 0; i < n; ++i) v[v.size() - 1 - i] *= static_cast<double>(i) / static_cast<double>(n);
}

// --- table hits ---------------------------------------------------------------------------

// Phenolic balls: a bright click, brighter and shorter the harder they meet.
std::vector<double> ball_click(Rng& rng, double hardness, double length = 0.09) {
  std::vector<double> v(frames(length));
  // One common pitch factor for the whole click, so a take sounds like a slightly different ball;
  // the second and third partials get a further 2% of spread of their own.
  double d = rng.range(0.97, 1.03);
  std::vector<Mode> modes = {
      {1.0, 2950 * d, 0.012 - 0.004 * hardness},
      {0.6 + 0.3 * hardness, 5150 * d * rng.range(0.98, 1.02), 0.007 - 0.002 * hardness},
      {0.25 + 0.4 * hardness, 8300 * d * rng.range(0.98, 1.02), 0.004},
      {0.3, 1400 * d, 0.02},
  };
  strike(v, 0, modes, 1.0);
  burst(v, 0, rng, 4000 + 4000 * hardness, 0.8, 0.0008 + 0.0006 * hardness, 0.8 + hardness);
  return v;
}

// The second strike starts 72 samples after the first and shares its pitch factor. Its gains and
// that of the highest tip partial scale with hardness, so a soft shot is nearly all low thud.
std::vector<double> cue_tip(Rng& rng, double hardness) {
  std::vector<double> v(frames(0.1));
  double d = rng.range(0.96, 1.04);
  strike(v, 0, {{1.0, 820 * d, 0.010}, {0.5, 1750 * d, 0.006}, {0.25 * hardness, 3100 * d, 0.004}}, 1.0);
  burst(v, 0, rng, 1800 + 1800 * hardness, 0.7, 0.002, 1.2);
  // The cue ball answers the tip with a faint click of its own.
  strike(v, frames(0.0015), {{0.35 * hardness, 2950 * d, 0.008}, {0.2 * hardness, 5100 * d, 0.005}}, 1.0);
  return v;
}

// Hardness shapes only the noise here; the low partials stay the same. The difference in loudness
// between soft and hard takes comes from the peak set in main's table.
std::vector<double> cushion(Rng& rng, double hardness, bool cue_ball) {
  std::vector<double> v(frames(0.22));
  double d = rng.range(0.95, 1.05);
  strike(v, 0, {{1.0, 120 * d, 0.05}, {0.6, 240 * d, 0.03}, {0.35, 430 * d * rng.range(0.97, 1.03), 0.018}}, 1.0,
         0.002);
  burst(v, 0, rng, 600 + 500 * hardness, 0.6, 0.01, 0.9 + 0.6 * hardness);
  // Adds partials close to those of ball_click, so the ball itself can be heard over the rail.
  if (cue_ball) strike(v, 0, {{0.3, 2950 * d, 0.006}, {0.15, 5200 * d, 0.004}}, 1.0);
  return v;
}

std::vector<double> jaw(Rng& rng, double hardness) {
  std::vector<double> v(frames(0.2));
  double d = rng.range(0.96, 1.04);
  // Kept in a variable because the rattle reuses the same partials, and so the same pitch, at a
  // gain of 0.35 * hardness: 0.105 for the soft takes and 0.35 for the hard ones.
  std::vector<Mode> knock = {{1.0, 520 * d, 0.02}, {0.6, 1130 * d, 0.012}, {0.3 * hardness, 2300 * d, 0.006}};
  strike(v, 0, knock, 1.0);
  burst(v, 0, rng, 1500, 0.8, 0.004, 1.0);
  // The ball rattles back off the facing jaw.
  strike(v, frames(rng.range(0.045, 0.06)), knock, 0.35 * hardness);
  return v;
}

std::vector<double> pocket_drop(Rng& rng, double hardness) {
  std::vector<double> v(frames(0.5));
  double d = rng.range(0.95, 1.05);
  strike(v, 0, {{1.0, 85 * d, 0.07}, {0.5, 190 * d, 0.04}}, 1.0, 0.003);
  burst(v, 0, rng, 400, 0.6, 0.02, 0.8 + 0.5 * hardness);
  // Rattle against the other balls in the pocket, then a short roll.
  int rattles = 2 + static_cast<int>(hardness * 3);
  double t = 0.05;
  for (int i = 0; i < rattles; ++i) {
    t += rng.range(0.025, 0.06);
    strike(v, frames(t), {{1.0, 2100 * d * rng.range(0.95, 1.05), 0.006}, {0.5, 3700 * d, 0.004}},
           0.25 / (1 + i) * (0.6 + hardness));
  }
  // Seven decay times would be 0.84 s, so this roll is cut by the end of the buffer and relies on
  // the later fade.
  burst(v, frames(0.04), rng, 160, 0.5, 0.12, 0.6);
  return v;
}

std::vector<double> cluster(Rng& rng) {
  std::vector<double> v(frames(0.32));
  // Gives 6, 7 or 8 clicks, because unit() stays below 1.
  int clicks = 6 + static_cast<int>(rng.unit() * 3);
  double t = 0;
  for (int i = 0; i < clicks; ++i) {
    std::vector<double> c = ball_click(rng, rng.range(0.3, 0.9), 0.08);
    std::size_t at = frames(t);
    double g = std::pow(0.8, i) * rng.range(0.7, 1.0);
    // The bound on at + k is needed: an eighth click can start as late as 0.245 s, and with its
    // 0.08 s it would run past the 0.32 s buffer.
    for (std::size_t k = 0; k < c.size() && at + k < v.size(); ++k) v[at + k] += g * c[k];
    t += rng.range(0.008, 0.035);
  }
  return v;
}

// --- interface ----------------------------------------------------------------------------

double note(double semitones_from_a4) { return 440.0 * std::pow(2.0, semitones_from_a4 / 12.0); }

// A small bell: harmonic partials with one stretched overtone, decaying.
void chime(std::vector<double>& v, double at_s, double hz, double gain, double decay = 0.35) {
  strike(v, frames(at_s),
         {{1.0, hz, decay}, {0.45, hz * 2.0, decay * 0.5}, {0.18, hz * 3.01, decay * 0.3}, {0.12, hz * 4.2, decay * 0.2}},
         gain, 0.003);
}

// Picks the recipe by name. Each branch must call sized first, because strike and burst write
// nothing into an empty buffer. An unknown name returns an empty vector, which main would write as
// a WAV with no samples, so the names here and in main's list must agree.
std::vector<double> interface_sound(const std::string& name, Rng& rng) {
  std::vector<double> v;
  auto sized = [&](double s) { v.assign(frames(s), 0.0); };
  if (name == "click") {
    sized(0.03);
    strike(v, 0, {{1.0, 2200, 0.0025}, {0.4, 4100, 0.0015}}, 1.0, 0.0002);
    burst(v, 0, rng, 5000, 1.0, 0.0006, 0.5);
  } else if (name == "select") {
    sized(0.09);
    double phase = 0;
    for (std::size_t i = 0; i < v.size(); ++i) {
      double t = static_cast<double>(i) / RATE;
      // The phase is summed sample by sample because the pitch moves; putting the changing
      // frequency straight into sin(2 * PI * f * t) would sweep twice as fast. It climbs from 900
      // Hz to about 1440 Hz at 0.09 s.
      phase += 2 * PI * (900 + 6000 * t) / RATE;  // a quick upward sweep
      v[i] = std::sin(phase) * std::exp(-t / 0.025) * std::min(1.0, t / 0.002);
    }
  } else if (name == "tick") {
    sized(0.05);
    strike(v, 0, {{1.0, 1650, 0.006}, {0.5, 3500, 0.003}, {0.3, 900, 0.01}}, 1.0, 0.0002);
  } else if (name == "turn") {
    sized(0.8);
    chime(v, 0.0, note(7), 0.8);     // E5
    chime(v, 0.11, note(12), 1.0);   // A5
  } else if (name == "foul") {
    sized(0.8);
    // Falling and slightly sour: a low buzz under two descending tones.
    chime(v, 0.0, note(0), 1.0, 0.3);
    chime(v, 0.16, note(-4), 1.0, 0.4);
    // The buzz sits 1% above the octave below the first tone, 222.2 Hz instead of 220, which makes
    // the sourness.
    strike(v, 0, {{0.3, note(-12) * 1.01, 0.2}, {0.2, note(-12) * 3.03, 0.12}}, 1.0, 0.004);
  } else if (name == "coins") {
    sized(0.6);
    for (int i = 0; i < 5; ++i)
      strike(v, frames(i * 0.055 + rng.range(0, 0.01)),
             {{1.0, 2600 * rng.range(0.97, 1.06), 0.08}, {0.6, 3900 * rng.range(0.98, 1.04), 0.05},
              {0.3, 6100 * rng.range(0.98, 1.03), 0.03}},
             1.0 - 0.12 * i, 0.0005);
  } else if (name == "win") {
    sized(1.3);
    const double steps[] = {3, 7, 10, 15};  // C5 E5 G5 C6
    for (int i = 0; i < 4; ++i) chime(v, i * 0.1, note(steps[i]), 0.8 + 0.07 * i, 0.5);
  } else if (name == "lose") {
    sized(1.3);
    const double steps[] = {-2, -6, -9};  // G4 Eb4 C4
    for (int i = 0; i < 3; ++i) chime(v, i * 0.16, note(steps[i]), 1.0 - 0.15 * i, 0.55);
  } else if (name == "invite") {
    sized(0.9);
    chime(v, 0.0, note(5), 0.9);   // D5
    chime(v, 0.14, note(12), 1.0); // A5
    chime(v, 0.28, note(17), 0.6); // D6
  } else if (name == "buy") {
    sized(0.8);
    for (int i = 0; i < 3; ++i)
      strike(v, frames(i * 0.05), {{1.0, 2900 * rng.range(0.98, 1.04), 0.06}, {0.5, 4400, 0.04}}, 0.7, 0.0005);
    chime(v, 0.16, note(15), 1.0, 0.4);  // C6
  } else if (name == "equip") {
    sized(0.6);
    strike(v, 0, {{1.0, 1900, 0.004}, {0.5, 3300, 0.002}}, 0.9, 0.0002);
    chime(v, 0.05, note(3), 0.7, 0.25);   // C5
    chime(v, 0.12, note(10), 0.8, 0.3);   // G5
  } else if (name == "reward") {
    sized(1.0);
    // The extra semitone from the fourth note on gives the steps 10, 12, 14, 17, 19, 21: whole
    // tones with one wider gap in the middle.
    for (int i = 0; i < 6; ++i) chime(v, i * 0.06, note(10 + 2.0 * i + (i > 2 ? 1 : 0)), 0.6 + 0.06 * i, 0.3);
  } else if (name == "champion") {
    sized(2.2);
    const double steps[] = {3, 7, 10, 15, 19};  // C5 E5 G5 C6 E6
    for (int i = 0; i < 5; ++i) chime(v, i * 0.12, note(steps[i]), 0.8, 0.6);
    // The run has its last onset at 0.48 s; this chord of its first four notes then sounds
    // together at 0.72 s with a longer decay.
    for (double s : {3.0, 7.0, 10.0, 15.0}) chime(v, 0.72, note(s), 0.6, 0.9);
  }
  return v;
}

// --- loops --------------------------------------------------------------------------------

// Everything in a loop is written at (time mod length), so the sound that runs past
// the end lands at the start: the loop has no seam.
struct Circular {
  Stereo buf;
  explicit Circular(double seconds) : buf(frames(seconds)) {}
  void add(double at_s, const std::vector<double>& mono, double pan) {
    // Pan runs from -1 (left only) to 1 (right only). The squares of the two gains add up to 1, so
    // loudness holds as a sound moves; the centre gives about 0.707 to each side.
    double gl = std::cos((pan + 1) * PI / 4), gr = std::sin((pan + 1) * PI / 4);
    std::size_t n = buf.size(), at = frames(at_s);
    for (std::size_t i = 0; i < mono.size(); ++i) {
      // Adds rather than overwrites, so overlapping notes mix. In the 8 s menu loop a pad that
      // starts at 6 s and lasts 3.2 s puts its last 1.2 s over the opening.
      buf.l[(at + i) % n] += gl * mono[i];
      buf.r[(at + i) % n] += gr * mono[i];
    }
  }
};

// Rises over 0.4 s, holds until `seconds`, then falls with a 0.3 s time constant through the extra
// 1.2 s, which overlaps the next chord. The slightly detuned second partial drifts against the
// first, so the tone is not static.
std::vector<double> pad_note(double hz, double seconds, Rng& rng) {
  std::vector<double> v(frames(seconds + 1.2));
  double detune = rng.range(0.997, 1.003);
  for (std::size_t i = 0; i < v.size(); ++i) {
    double t = static_cast<double>(i) / RATE;
    double env = std::min(1.0, t / 0.4) * (t < seconds ? 1.0 : std::exp(-(t - seconds) / 0.3));
    double x = std::sin(2 * PI * hz * t) + 0.3 * std::sin(2 * PI * hz * 2 * detune * t) +
               0.12 * std::sin(2 * PI * hz * 3 * t);
    v[i] = x * env;
  }
  return v;
}

std::vector<double> pluck(double hz, double decay) {
  std::vector<double> v(frames(decay * 6));
  strike(v, 0, {{1.0, hz, decay}, {0.35, hz * 2, decay * 0.5}, {0.1, hz * 3, decay * 0.3}}, 1.0, 0.004);
  return v;
}

Stereo menu_loop() {
  Rng rng(seed_of("menu_loop"));
  const double beat = 0.5;  // 120 per minute, four bars of four
  Circular c(16 * beat);
  // Am7, Fmaj7, C, G: semitones from A4.
  const std::vector<std::vector<double>> chords = {{-12, -9, -5, -2}, {-16, -12, -9, -5}, {-9, -5, -2, 3}, {-14, -10, -7, -2}};
  // Each root is the first note of its chord one octave down; change the two tables together.
  const double roots[] = {-24, -28, -21, -26};
  for (int bar = 0; bar < 4; ++bar) {
    double t0 = bar * 4 * beat;
    // The four chord notes are spread from left to right at -0.5, -0.17, 0.16 and 0.49.
    for (std::size_t k = 0; k < chords[static_cast<std::size_t>(bar)].size(); ++k)
      c.add(t0, pad_note(note(chords[static_cast<std::size_t>(bar)][k]), 4 * beat, rng), -0.5 + 0.33 * static_cast<double>(k));
    c.add(t0, pluck(note(roots[bar]), 0.6), 0.0);
    c.add(t0 + 2 * beat, pluck(note(roots[bar]), 0.4), 0.0);
    // A soft arpeggio on the off-beats, an octave up.
    for (int s = 0; s < 8; ++s) {
      double hz = note(chords[static_cast<std::size_t>(bar)][static_cast<std::size_t>(s % 4)] + 12);
      c.add(t0 + s * 0.5 * beat + 0.25 * beat, pluck(hz, 0.18), s % 2 ? 0.45 : -0.45);
    }
  }
  return c.buf;
}

Stereo ambience() {
  Rng rng(seed_of("ambience"));
  const double seconds = 6.0;
  std::size_t n = frames(seconds);
  Stereo out(n);
  // Room tone: brownish noise per channel, filtered twice around the loop so the
  // filter's state at the end equals its state at the start.
  for (int ch = 0; ch < 2; ++ch) {
    // The noise is stored because both filter passes must read the same samples; fresh noise in
    // the second pass would break the join between end and start.
    std::vector<double> white(n);
    for (double& w : white) w = rng.noise();
    std::vector<double>& dst = ch ? out.r : out.l;
    double lp1 = 0, lp2 = 0, hp = 0, prev = 0;
    const double a1 = 1 - std::exp(-2 * PI * 220 / RATE), a2 = 1 - std::exp(-2 * PI * 900 / RATE);
    // The first pass only settles the filters, and the second is kept. Their memory is tiny beside
    // 288000 samples, about 1000 samples for the slowest, so the state that enters the second pass
    // matches the one it ends with.
    for (std::size_t pass = 0; pass < 2; ++pass) {
      for (std::size_t i = 0; i < n; ++i) {
        lp1 += a1 * (white[i] - lp1);
        lp2 += a2 * (white[i] - lp2);
        double x = lp1 * 1.6 + lp2 * 0.25;
        hp = 0.999 * (hp + x - prev);  // no drift below hearing
        prev = x;
        if (pass == 1) dst[i] = hp;
      }
    }
  }
  // Distant talk: a slow swell with a whole number of cycles over the loop.
  for (std::size_t i = 0; i < n; ++i) {
    double t = static_cast<double>(i) / RATE;
    // Three and five whole cycles in six seconds bring the swell back to its starting value at the
    // join. It stays between 0.5 and 1, and the right channel takes 1.5 minus it, so one side
    // rises as the other falls: 0.9 against 0.6.
    double swell = 0.75 + 0.15 * std::sin(2 * PI * 3 * t / seconds) + 0.1 * std::sin(2 * PI * 5 * t / seconds + 1.0);
    out.l[i] *= swell;
    out.r[i] *= 1.5 - swell;
  }
  // Must come after the swell, which changes the peaks, and before the clicks, which keep their
  // own level of -30 dB on top. Main does not scale this loop again.
  normalise(out.l, -18);
  normalise(out.r, -18);
  // Now and then a far-off table.
  Circular far(seconds);
  for (int i = 0; i < 4; ++i) {
    std::vector<double> c = ball_click(rng, 0.3, 0.08);
    normalise(c, -30);
    far.add(rng.range(0, seconds), c, rng.range(-0.8, 0.8));
  }
  for (std::size_t i = 0; i < n; ++i) {
    out.l[i] += far.buf.l[i];
    out.r[i] += far.buf.r[i];
  }
  return out;
}

// --- files --------------------------------------------------------------------------------

void put16(std::string& s, unsigned v) {
  s += static_cast<char>(v & 0xFF);
  s += static_cast<char>((v >> 8) & 0xFF);
}
void put32(std::string& s, std::uint32_t v) {
  put16(s, v & 0xFFFF);
  put16(s, v >> 16);
}

// A null r means mono. Otherwise r must be at least as long as l, whose length sets the number of
// frames; samples are interleaved left, right.
std::string wav_bytes(const std::vector<double>& l, const std::vector<double>* r) {
  const unsigned channels = r ? 2 : 1;
  std::string pcm;
  for (std::size_t i = 0; i < l.size(); ++i) {
    for (unsigned ch = 0; ch < channels; ++ch) {
      // The clamp keeps the 16-bit cast from wrapping a loud peak to the opposite sign. Full scale
      // maps to 32767 either way, and 0.5 becomes 16384.
      double x = std::clamp(ch ? (*r)[i] : l[i], -1.0, 1.0);
      put16(pcm, static_cast<std::uint16_t>(static_cast<std::int16_t>(std::lround(x * 32767))));
    }
  }
  std::string out = "RIFF";
  // The size field counts what follows it: 36 bytes of remaining header plus the samples. The
  // fields after it are the 16-byte format block: PCM, channels, sample rate, bytes per second
  // (192000 in stereo), bytes per frame and bits per sample.
  put32(out, static_cast<std::uint32_t>(36 + pcm.size()));
  out += "WAVEfmt ";
  put32(out, 16);
  put16(out, 1);
  put16(out, channels);
  put32(out, RATE);
  put32(out, RATE * channels * 2);
  put16(out, channels * 2);
  put16(out, 16);
  out += "data";
  put32(out, static_cast<std::uint32_t>(pcm.size()));
  return out + pcm;
}

// Writes only when the bytes differ, through a rename, so readers never see half a file.
bool write_file(const std::filesystem::path& path, const std::string& bytes) {
  {
    std::ifstream in(path, std::ios::binary);
    // A missing file does not open and falls through to the write. An equal one returns early and
    // keeps its modification time.
    if (in) {
      std::string old((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
      if (old == bytes) return true;
    }
  }
  auto tmp = path;
  // The temporary file lies in the same directory as the target, so the rename does not have to
  // cross file systems. The block around the stream closes it before the rename.
  tmp += ".tmp";
  {
    std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
    if (!out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()))) return false;
  }
  std::error_code ec;
  std::filesystem::rename(tmp, path, ec);
  return !ec;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: gen_sounds OUT_DIR\n");
    return 2;
  }
  std::filesystem::path dir = argv[1];
  std::error_code ec;
  // The error code is not looked at: a directory that cannot be made shows up as failed writes
  // below.
  std::filesystem::create_directories(dir, ec);
  bool ok = true;
  auto mono = [&](const std::string& name, std::vector<double> v, double peak_db) {
    normalise(v, peak_db);
    fade_tail(v);
    // write_file stands left of the && so that it still runs after an earlier failure; one bad
    // file does not stop the rest.
    ok = write_file(dir / (name + ".wav"), wav_bytes(v, nullptr)) && ok;
  };

  for (const char* name : {"click", "turn", "tick", "foul", "coins", "win", "lose", "invite", "buy", "equip", "reward",
                           "select", "champion"}) {
    Rng rng(seed_of(name));
    mono(name, interface_sound(name, rng), -3);
  }

  struct Family {
    const char* name;
    int takes;
    // Sets how loud the family plays against the others, since normalise removes whatever level
    // the recipe produced.
    double peak_db;
    std::function<std::vector<double>(Rng&)> make;
  };
  const Family families[] = {
      {"ball_soft", 4, -6, [](Rng& r) { return ball_click(r, 0.1); }},
      {"ball_mid", 4, -3, [](Rng& r) { return ball_click(r, 0.5); }},
      {"ball_hard", 4, -1, [](Rng& r) { return ball_click(r, 1.0); }},
      {"cue_soft", 3, -6, [](Rng& r) { return cue_tip(r, 0.2); }},
      {"cue_mid", 3, -3, [](Rng& r) { return cue_tip(r, 0.6); }},
      {"cue_hard", 3, -1, [](Rng& r) { return cue_tip(r, 1.0); }},
      {"rail_soft", 3, -5, [](Rng& r) { return cushion(r, 0.2, false); }},
      {"rail_hard", 3, -2, [](Rng& r) { return cushion(r, 0.9, false); }},
      {"railcue_soft", 3, -5, [](Rng& r) { return cushion(r, 0.2, true); }},
      {"railcue_hard", 3, -2, [](Rng& r) { return cushion(r, 0.9, true); }},
      {"jaw_soft", 2, -5, [](Rng& r) { return jaw(r, 0.3); }},
      {"jaw_hard", 2, -2, [](Rng& r) { return jaw(r, 1.0); }},
      {"pocket_soft", 3, -4, [](Rng& r) { return pocket_drop(r, 0.3); }},
      {"pocket_hard", 3, -1, [](Rng& r) { return pocket_drop(r, 1.0); }},
      {"cluster", 3, -2, [](Rng& r) { return cluster(r); }},
  };
  for (const Family& f : families) {
    for (int take = 1; take <= f.takes; ++take) {
      // The take number is part of the seed, so takes of one family differ, and raising `takes`
      // adds files without altering the existing ones.
      std::string name = std::string(f.name) + "_" + std::to_string(take);
      Rng rng(seed_of(name));
      mono(name, f.make(rng), f.peak_db);
    }
  }

  Stereo music = menu_loop();
  double p = 0;
  // One peak over both channels, so both get the same factor and the panning survives; normalise
  // on each side would shift the balance.
  for (std::size_t i = 0; i < music.size(); ++i) p = std::max({p, std::fabs(music.l[i]), std::fabs(music.r[i])});
  for (std::size_t i = 0; i < music.size(); ++i) {
    music.l[i] *= 0.7 / p;
    music.r[i] *= 0.7 / p;
  }
  ok = write_file(dir / "menu_loop.wav", wav_bytes(music.l, &music.r)) && ok;
  Stereo room = ambience();
  ok = write_file(dir / "ambience.wav", wav_bytes(room.l, &room.r)) && ok;

  if (!ok) {
    std::fprintf(stderr, "gen_sounds: could not write into %s\n", dir.string().c_str());
    return 1;
  }
  return 0;
}
