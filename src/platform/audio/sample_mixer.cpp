/*
 * Turns calls from the main thread into mixed stereo audio. Player calls check their ids, note the
 * expected state in a shadow and queue a command; bus calls store settings straight into atomics.
 * render() applies the queued commands to the voices, then mixes in blocks: voices add into the
 * buffer of their bus, and each bus runs pan, limiter and volume before adding into the bus it
 * sends to. Bus 0 ends up in the output. The end of a sample travels back through _ended, matched
 * by a serial number. A player needs a sample set before play() does anything.
 */
#include "platform/audio/sample_mixer.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/wav.h"

namespace bx {
namespace {

// An atomic that fell back to a lock could make the audio thread wait for the main thread, so such
// a platform fails to build.
static_assert(std::atomic<float>::is_always_lock_free);
static_assert(std::atomic<std::uint32_t>::is_always_lock_free);

// Counts commands held beyond the 1024 that fit in the ring.
constexpr std::size_t MAX_BACKLOG = 8192;
// Limiter release: back to full gain in about 80 ms.
const float RELEASE = 1.0f - std::exp(-1.0f / (0.08f * MIX_RATE));

// A level that is not a number keeps the gain it had; -inf is silence.
float db_to_gain(float db) { return std::pow(10.0f, std::min(db, 24.0f) / 20.0f); }

}  // namespace

// Bus 0 must exist from the start: unknown sends and unknown player buses fall back to it.
SampleMixer::SampleMixer() {
  _bus_names[0] = "Master";
  _bus_count.store(1, std::memory_order_release);
}

SampleMixer::~SampleMixer() = default;

// A name already in use returns the existing bus and ignores the new send. Returns -1 when all
// slots are taken.
BusId SampleMixer::add_bus(std::string_view name, std::string_view send) {
  if (BusId existing = bus(name); existing >= 0) return existing;
  int n = _bus_count.load(std::memory_order_relaxed);
  if (n >= MAX_BUSES) return -1;
  // Looked up before the new bus is counted, so a bus that names itself finds nothing and sends to
  // bus 0. The target is therefore older than the bus.
  BusId target = bus(send);
  _bus_names[static_cast<std::size_t>(n)] = std::string(name);
  _bus_shared[static_cast<std::size_t>(n)].send = target < 0 ? 0 : target;
  // Buses only send to older ones, so mixing from the newest down visits every
  // bus before the one it feeds.
  _bus_count.store(n + 1, std::memory_order_release);
  return n;
}

BusId SampleMixer::bus(std::string_view name) const {
  // Relaxed is enough, because the main thread is the one that writes the count.
  int n = _bus_count.load(std::memory_order_relaxed);
  for (int i = 0; i < n; ++i)
    if (_bus_names[static_cast<std::size_t>(i)] == name) return i;
  return -1;
}

// Levels are capped at 24 dB, a gain of about 15.8; 0 dB gives 1 and -20 dB gives 0.1.
void SampleMixer::set_bus_volume_db(BusId b, float db) {
  if (valid_bus(b) && !std::isnan(db)) _bus_shared[static_cast<std::size_t>(b)].gain.store(db_to_gain(db), std::memory_order_relaxed);
}

void SampleMixer::set_bus_mute(BusId b, bool mute) {
  if (valid_bus(b)) _bus_shared[static_cast<std::size_t>(b)].mute.store(mute, std::memory_order_relaxed);
}

void SampleMixer::add_panner(BusId b, float pan) {
  if (!valid_bus(b) || std::isnan(pan)) return;
  auto& s = _bus_shared[static_cast<std::size_t>(b)];
  // The value goes in before the flag. The release store pairs with the acquire in mix_block, so a
  // bus seen as panned has this position, not the default. A second call just moves the pan.
  s.pan.store(std::clamp(pan, -1.0f, 1.0f), std::memory_order_relaxed);
  s.panned.store(true, std::memory_order_release);
}

void SampleMixer::add_limiter(BusId b, float ceiling_db) {
  if (!valid_bus(b) || std::isnan(ceiling_db)) return;
  auto& s = _bus_shared[static_cast<std::size_t>(b)];
  // Same order as in add_panner: the ceiling must be visible before the flag that makes mix_block
  // use it.
  s.ceiling.store(db_to_gain(ceiling_db), std::memory_order_relaxed);
  s.limited.store(true, std::memory_order_release);
}

SampleId SampleMixer::load(const std::string& path, bool looping) {
  auto sample = load_wav(path);
  if (!sample) return 0;
  sample->looping = looping;
  return add_sample(std::move(*sample));
}

// Ids are the index plus one, so the first sample is 1 and 0 stays free to mean failure or no
// sample.
SampleId SampleMixer::add_sample(Sample sample) {
  if ((sample.channels != 1 && sample.channels != 2) || sample.frames() == 0) return 0;
  // Each sample has its own allocation because voices keep raw pointers, which must survive the
  // vector growing.
  _samples.push_back(std::make_unique<Sample>(std::move(sample)));
  return static_cast<SampleId>(_samples.size());
}

PlayerId SampleMixer::add_player() {
  if (_player_count >= MAX_PLAYERS) return -1;
  return _player_count++;
}

void SampleMixer::set_sample(PlayerId p, SampleId sample) {
  if (!valid_player(p)) return;
  auto& sh = _shadows[static_cast<std::size_t>(p)];
  // Ids start at 1, so the size itself is valid: with 3 samples, 3 is accepted and 4 becomes 0,
  // which clears the player's sample.
  if (sample < 0 || static_cast<std::size_t>(sample) > _samples.size()) sample = 0;
  sh.sample = sample;
  sh.playing = false;
  Command c;
  c.op = Op::SET_SAMPLE;
  c.player = static_cast<std::int16_t>(p);
  c.sample = sample ? _samples[static_cast<std::size_t>(sample - 1)].get() : nullptr;
  send(c);
}

void SampleMixer::set_volume_db(PlayerId p, float db) {
  if (!valid_player(p) || std::isnan(db)) return;
  Command c;
  c.op = Op::SET_VOLUME;
  c.player = static_cast<std::int16_t>(p);
  c.value = db_to_gain(db);
  send(c);
}

void SampleMixer::set_pitch(PlayerId p, float scale) {
  if (!valid_player(p)) return;
  Command c;
  c.op = Op::SET_PITCH;
  c.player = static_cast<std::int16_t>(p);
  // The lower limit keeps the step above zero, so the read position moves forward.
  c.value = std::isfinite(scale) ? std::clamp(scale, 0.01f, 16.0f) : 1.0f;
  send(c);
}

void SampleMixer::set_bus(PlayerId p, BusId b) {
  if (!valid_player(p)) return;
  Command c;
  c.op = Op::SET_BUS;
  c.player = static_cast<std::int16_t>(p);
  c.bus = static_cast<std::int16_t>(valid_bus(b) ? b : 0);
  send(c);
}

void SampleMixer::play(PlayerId p) {
  if (!valid_player(p)) return;
  auto& sh = _shadows[static_cast<std::size_t>(p)];
  if (sh.sample == 0) return;
  sh.playing = true;
  Command c;
  c.op = Op::PLAY;
  c.player = static_cast<std::int16_t>(p);
  // A new number per play tells this run from earlier ones. If run 1 has ended, _ended holds 1
  // while the shadow holds 2, so is_playing() is true even before the audio thread sees the
  // command.
  c.serial = ++sh.serial;
  send(c);
}

void SampleMixer::stop(PlayerId p) {
  if (!valid_player(p)) return;
  // The shadow changes at once, so is_playing() is false without waiting for the audio thread.
  _shadows[static_cast<std::size_t>(p)].playing = false;
  Command c;
  c.op = Op::STOP;
  c.player = static_cast<std::int16_t>(p);
  send(c);
}

bool SampleMixer::is_playing(PlayerId p) const {
  if (!valid_player(p)) return false;
  const auto& sh = _shadows[static_cast<std::size_t>(p)];
  return sh.playing && _ended[static_cast<std::size_t>(p)].load(std::memory_order_acquire) != sh.serial;
}

void SampleMixer::send(const Command& c) {
  // Older held commands go first, so the audio side sees them in order.
  std::size_t sent = 0;
  while (sent < _backlog.size() && _ring.push(_backlog[sent])) ++sent;
  if (sent) _backlog.erase(_backlog.begin(), _backlog.begin() + static_cast<std::ptrdiff_t>(sent));
  // The new command may enter the ring only when nothing is held, or it would overtake. With 3
  // held and 2 slots free, two go out and this one queues behind the third.
  if (_backlog.empty() && _ring.push(c)) return;
  // Nobody is rendering (no device): hold a bounded number, then drop. Nothing is heard anyway.
  if (_backlog.size() < MAX_BACKLOG) _backlog.push_back(c);
}

void SampleMixer::apply(const Command& c) {
  Voice& v = _voices[static_cast<std::size_t>(c.player)];
  switch (c.op) {
    case Op::SET_SAMPLE:
      v.sample = c.sample;
      v.playing = false;
      break;
    case Op::SET_VOLUME: v.gain = c.value; break;
    case Op::SET_PITCH: v.pitch = c.value; break;
    case Op::SET_BUS: v.bus = c.bus; break;
    case Op::PLAY:
      v.serial = c.serial;
      // Playing a voice that is already sounding restarts it from the first frame.
      v.pos = 0;
      v.playing = v.sample != nullptr;
      // Without a sample the voice would never reach an end, so the run is reported as ended here.
      if (!v.playing) _ended[static_cast<std::size_t>(c.player)].store(c.serial, std::memory_order_release);
      break;
    case Op::STOP: v.playing = false; break;
  }
}

void SampleMixer::render(float* out, int frames) {
  Command c;
  while (_ring.pop(c)) apply(c);
  // A request for 600 frames is mixed as 256, 256 and 88, since the bus buffers hold one block.
  while (frames > 0) {
    int n = std::min(frames, BLOCK);
    mix_block(out, n);
    out += n * 2;
    frames -= n;
  }
}

// Picks the channel count once per block, which keeps that test out of the per-frame loop.
void SampleMixer::mix_voice(Voice& v, int index, float* buf, int frames) {
  if (v.sample->channels == 2) mix_frames<2>(v, index, buf, frames);
  else mix_frames<1>(v, index, buf, frames);
}

template <int CHANNELS>
void SampleMixer::mix_frames(Voice& v, int index, float* buf, int frames) {
  const std::int16_t* d = v.sample->pcm.data();
  const int len = v.sample->frames();
  // A frame's left (or only) value, and its right one in a stereo sample.
  const auto left = [d](int f) { return static_cast<float>(d[f * CHANNELS]); };
  const auto right = [d](int f) { return static_cast<float>(d[f * CHANNELS + 1]); };
  // Values are read as they are stored and scaled with the gain: a power of two, so exactly
  // as if each were divided by 32768 first.
  const float gain = v.gain / 32768.0f;
  const bool loop = v.sample->looping;
  // Pitch 1 reads one stored frame per output frame, pitch 2 every second one; fractions are
  // interpolated.
  const double step = v.pitch;
  double pos = v.pos;
  for (int i = 0; i < frames; ++i) {
    // Checked before reading, so the index below is in range. A sample that ends exactly on a
    // block's edge is reported in the next block.
    if (pos >= len) {
      if (!loop) {
        v.playing = false;
        _ended[static_cast<std::size_t>(index)].store(v.serial, std::memory_order_release);
        break;
      }
      // Keeps the fraction and copes with steps longer than the loop: with 100 frames, 101.5
      // becomes 1.5.
      pos = std::fmod(pos, static_cast<double>(len));
    }
    int i0 = static_cast<int>(pos);
    float t = static_cast<float>(pos - i0);
    int i1 = i0 + 1;
    // Past the last frame a loop reads its first one, so the seam is as smooth as the rest.
    const int next = i1 < len ? i1 : 0;
    // A one-shot sample slides to zero after its last frame: halfway past it, half its value is
    // heard.
    const bool has_next = i1 < len || loop;
    const float l0 = left(i0), l1 = has_next ? left(next) : 0.0f;
    const float l = (l0 + (l1 - l0) * t) * gain;
    buf[i * 2] += l;
    if constexpr (CHANNELS == 1) {
      buf[i * 2 + 1] += l;
    } else {
      const float r0 = right(i0), r1 = has_next ? right(next) : 0.0f;
      buf[i * 2 + 1] += (r0 + (r1 - r0) * t) * gain;
    }
    pos += step;
  }
  v.pos = pos;
}

void SampleMixer::mix_block(float* out, int frames) {
  // Read once, so clearing, mixing and summing agree on the buses even if one is added meanwhile.
  const int nb = _bus_count.load(std::memory_order_acquire);
  for (int b = 0; b < nb; ++b) std::fill_n(_bus_state[static_cast<std::size_t>(b)].buf.data(), frames * 2, 0.0f);

  for (int p = 0; p < MAX_PLAYERS; ++p) {
    Voice& v = _voices[static_cast<std::size_t>(p)];
    if (!v.playing) continue;
    int b = v.bus < nb ? v.bus : 0;
    mix_voice(v, p, _bus_state[static_cast<std::size_t>(b)].buf.data(), frames);
  }

  for (int b = nb - 1; b >= 0; --b) {
    auto& sh = _bus_shared[static_cast<std::size_t>(b)];
    auto& st = _bus_state[static_cast<std::size_t>(b)];
    float* buf = st.buf.data();

    if (sh.panned.load(std::memory_order_acquire)) {
      float pan = sh.pan.load(std::memory_order_relaxed);
      // Constant power, scaled so the centre is unity: left² + right² stays 2.
      float angle = (pan + 1.0f) * 0.25f * 3.14159265f;
      // Pan -1 gives gains 1.414 and 0, pan 0 gives 1 and 1, and pan 1 gives 0 and 1.414.
      float gl = std::cos(angle) * 1.41421356f, gr = std::sin(angle) * 1.41421356f;
      for (int i = 0; i < frames; ++i) {
        buf[i * 2] *= gl;
        buf[i * 2 + 1] *= gr;
      }
    }
    if (sh.limited.load(std::memory_order_acquire)) {
      float ceiling = sh.ceiling.load(std::memory_order_relaxed);
      float env = st.envelope;
      for (int i = 0; i < frames; ++i) {
        // Both channels share one peak and one gain, so limiting does not shift the stereo image.
        // With ceiling 0.5 and peak 1, the gain drops to 0.5 in that frame.
        float peak = std::max(std::fabs(buf[i * 2]), std::fabs(buf[i * 2 + 1]));
        float want = peak > ceiling ? ceiling / peak : 1.0f;
        // Instant attack, so no peak gets through; slow release, so quiet parts recover smoothly.
        env = want < env ? want : env + (want - env) * RELEASE;
        buf[i * 2] = std::clamp(buf[i * 2] * env, -ceiling, ceiling);
        buf[i * 2 + 1] = std::clamp(buf[i * 2 + 1] * env, -ceiling, ceiling);
      }
      st.envelope = env;
    }

    // Mute is a target of zero, so it glides like a volume change and leaves the stored gain
    // alone. Volume comes after the limiter, so the ceiling applies to the signal before it.
    float target = sh.mute.load(std::memory_order_relaxed) ? 0.0f : sh.gain.load(std::memory_order_relaxed);
    // The first block starts at the set volume instead of gliding from the default of 1.
    if (!st.primed) {
      st.gain = target;
      st.primed = true;
    }
    // A volume change glides over one block rather than clicking.
    float g0 = st.gain, dg = (target - g0) / static_cast<float>(frames);
    for (int i = 0; i < frames; ++i) {
      // Counting from i + 1 makes the last frame reach the target, where the next block starts.
      float g = g0 + dg * static_cast<float>(i + 1);
      buf[i * 2] *= g;
      buf[i * 2 + 1] *= g;
    }
    st.gain = target;

    // Bus 0 has its own index as send, so adding it here would double it.
    if (b > 0) {
      float* dst = _bus_state[static_cast<std::size_t>(sh.send)].buf.data();
      for (int i = 0; i < frames * 2; ++i) dst[i] += buf[i];
    }
  }

  const float* master = _bus_state[0].buf.data();
  for (int i = 0; i < frames * 2; ++i) out[i] = std::clamp(master[i], -1.0f, 1.0f);
}

}  // namespace bx
