/*
 * Reads WAVE bytes into a Sample of 16-bit values. load_wav pulls in the whole file and hands it
 * to decode_wav, which walks the chunks, checks the format and then takes one of two paths. Audio
 * already at MIX_RATE is copied with its channel layout; other rates become stereo floats, pass
 * through resample and are packed again by Sample::stereo. Failures return nullopt, with a reason
 * if the caller passed a string for it.
 */
#include "platform/audio/wav.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <sstream>

namespace bx {
namespace {

// Little-endian, so bytes 44 AC 00 00 give 44100. The cast through unsigned char stops bytes above
// 7F from being sign-extended. Callers check the bounds first.
std::uint32_t u32(std::string_view b, std::size_t at) {
  auto c = [&](std::size_t i) { return static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + i])); };
  return c(0) | c(1) << 8 | c(2) << 16 | c(3) << 24;
}
std::uint16_t u16(std::string_view b, std::size_t at) {
  auto c = [&](std::size_t i) { return static_cast<std::uint16_t>(static_cast<unsigned char>(b[at + i])); };
  return static_cast<std::uint16_t>(c(0) | c(1) << 8);
}

std::optional<Sample> fail(std::string* error, const char* why) {
  if (error) *error = why;
  return std::nullopt;
}

// 1.0 scales to 32768, one more than fits, and is held at 32767; -1.0 fits exactly.
std::int16_t to16(float v) {
  return static_cast<std::int16_t>(std::clamp(std::lround(v * 32768.0f), -32768L, 32767L));
}

// Cubic (Catmull-Rom) conversion of an interleaved stereo buffer from `rate` to MIX_RATE.
std::vector<float> resample(const std::vector<float>& in, int rate) {
  const std::size_t n = in.size() / 2;
  // Keeps the duration: at half of MIX_RATE, the step is 0.5 and there are twice as many frames
  // out.
  const std::size_t out_n = static_cast<std::size_t>(
      std::llround(static_cast<double>(n) * MIX_RATE / static_cast<double>(rate)));
  std::vector<float> out(out_n * 2);
  const double step = static_cast<double>(rate) / MIX_RATE;
  auto at = [&](long i, int ch) -> float {
    // Frames outside the input count as silence, so the curve needs no special case at either end.
    // The sign is tested before the cast, which would turn -1 into a huge index.
    if (i < 0 || static_cast<std::size_t>(i) >= n) return 0.0f;
    return in[static_cast<std::size_t>(i) * 2 + static_cast<std::size_t>(ch)];
  };
  for (std::size_t k = 0; k < out_n; ++k) {
    double pos = static_cast<double>(k) * step;
    long i = static_cast<long>(pos);
    float t = static_cast<float>(pos - static_cast<double>(i));
    for (int ch = 0; ch < 2; ++ch) {
      float p0 = at(i - 1, ch), p1 = at(i, ch), p2 = at(i + 1, ch), p3 = at(i + 2, ch);
      float a = -0.5f * p0 + 1.5f * p1 - 1.5f * p2 + 0.5f * p3;
      float b = p0 - 2.5f * p1 + 2.0f * p2 - 0.5f * p3;
      float c = -0.5f * p0 + 0.5f * p2;
      // The curve gives p1 at t = 0 and p2 at t = 1, so the input values themselves are kept.
      out[k * 2 + static_cast<std::size_t>(ch)] = ((a * t + b) * t + c) * t + p1;
    }
  }
  return out;
}

}  // namespace

std::optional<Sample> decode_wav(std::string_view b, std::string* error) {
  if (b.size() < 12 || b.substr(0, 4) != "RIFF" || b.substr(8, 4) != "WAVE") return fail(error, "not a WAVE file");
  bool have_fmt = false;
  int channels = 0, rate = 0, bits = 0, format = 0;
  std::string_view data;
  bool have_data = false;
  std::size_t at = 12;
  // Needs a whole 8-byte chunk header, which also keeps the subtraction for avail from wrapping.
  while (at + 8 <= b.size()) {
    std::string_view id = b.substr(at, 4);
    std::size_t size = u32(b, at + 4);
    std::size_t body = at + 8;
    std::size_t avail = b.size() - body;
    if (id == "fmt ") {
      // The declared size and the bytes present are both checked, as either may be too small for
      // the reads below.
      if (size < 16 || avail < 16) return fail(error, "short fmt chunk");
      format = u16(b, body);
      channels = u16(b, body + 2);
      rate = static_cast<int>(u32(b, body + 4));
      bits = u16(b, body + 14);
      // WAVE_FORMAT_EXTENSIBLE carries the real format in its sub-format GUID.
      if (format == 0xFFFE && size >= 40 && avail >= 40) format = u16(b, body + 24);
      have_fmt = true;
    } else if (id == "data") {
      // A writer that stopped early leaves a size past the end: take what is there.
      data = b.substr(body, std::min(size, avail));
      have_data = true;
    }
    // A chunk that runs past the end is the last one.
    if (size > avail) break;
    at = body + size + (size & 1);  // chunks are padded to even sizes
  }
  if (!have_fmt) return fail(error, "no fmt chunk");
  if (!have_data) return fail(error, "no data chunk");
  if (format != 1 || bits != 16) return fail(error, "not 16-bit PCM");
  if (channels != 1 && channels != 2) return fail(error, "not mono or stereo");
  // Also rejects rates that turned negative in the cast to int, and keeps zero out of the division
  // in resample.
  if (rate < 8000 || rate > 192000) return fail(error, "unsupported sample rate");

  // An incomplete last frame is dropped: 10 bytes of stereo make 2 frames.
  const std::size_t frames = data.size() / (static_cast<std::size_t>(channels) * 2);
  Sample s;
  if (rate == MIX_RATE) {
    // The file's own values and layout.
    s.channels = channels;
    s.pcm.resize(frames * static_cast<std::size_t>(channels));
    for (std::size_t i = 0; i < s.pcm.size(); ++i) s.pcm[i] = static_cast<std::int16_t>(u16(data, i * 2));
    return s;
  }
  std::vector<float> lr(frames * 2);
  for (std::size_t f = 0; f < frames; ++f) {
    for (int ch = 0; ch < 2; ++ch) {
      // Mono reads the same value for both sides. In stereo, frame 3 on the right starts at byte
      // (3 * 2 + 1) * 2 = 14.
      std::size_t src = (f * static_cast<std::size_t>(channels) + static_cast<std::size_t>(channels == 2 ? ch : 0)) * 2;
      lr[f * 2 + static_cast<std::size_t>(ch)] = static_cast<float>(static_cast<std::int16_t>(u16(data, src))) / 32768.0f;
    }
  }
  return Sample::stereo(resample(lr, rate));
}

Sample Sample::stereo(const std::vector<float>& lr, bool looping) {
  Sample s;
  s.looping = looping;
  // Rounds down to whole pairs, so an odd last value is left out.
  s.pcm.resize(lr.size() / 2 * 2);
  for (std::size_t i = 0; i < s.pcm.size(); ++i) s.pcm[i] = to16(lr[i]);
  return s;
}

std::optional<Sample> load_wav(const std::string& path, std::string* error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return fail(error, "cannot open the file");
  std::ostringstream ss;
  ss << in.rdbuf();
  // The temporary string lives until decode_wav returns, and the Sample holds its own copy of the
  // values.
  return decode_wav(ss.str(), error);
}

}  // namespace bx
