/*
 * Builds small RIFF/WAVE files in memory, decodes them and checks the samples, the frame counts
 * and the refusals. A test changes a few fields of a Wav, turns it into a string with bytes() and
 * hands that to bx::decode_wav, so no fixture files are needed. The defaults describe valid 16-bit
 * mono PCM at 48000 Hz, and a test names just what differs from that.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/audio/wav.h"

namespace {

// Writes the low byte first whatever the byte order of the host, as RIFF requires: 0x1234 becomes
// 34 12. put32 relies on this and sends its low half first.
void put16(std::string& s, unsigned v) {
  s += static_cast<char>(v & 0xFF);
  s += static_cast<char>((v >> 8) & 0xFF);
}
void put32(std::string& s, std::uint32_t v) {
  put16(s, v & 0xFFFF);
  put16(s, v >> 16);
}

struct Wav {
  int format = 1, channels = 1, rate = 48000, bits = 16;
  std::vector<std::int16_t> pcm;  // interleaved
  std::string before_fmt;         // extra chunks, raw
  bool extensible = false;
  bool with_fmt = true, with_data = true;
  // Negative means the size is worked out from pcm. Zero or more goes into the data header as it
  // stands, while the samples written stay the same, so header and content can disagree.
  long data_size_override = -1;

  std::string bytes() const {
    std::string body = "WAVE" + before_fmt;
    if (with_fmt) {
      body += "fmt ";
      // The extended form is the 16 basic bytes, a 2-byte extension length and the 22 bytes of
      // extension, 40 in all.
      put32(body, extensible ? 40 : 16);
      put16(body, extensible ? 0xFFFE : static_cast<unsigned>(format));
      put16(body, static_cast<unsigned>(channels));
      put32(body, static_cast<std::uint32_t>(rate));
      // Bytes per second, then bytes per frame: the defaults give 48000 * 1 * 16 / 8 = 96000 and
      // 2.
      put32(body, static_cast<std::uint32_t>(rate * channels * bits / 8));
      put16(body, static_cast<unsigned>(channels * bits / 8));
      put16(body, static_cast<unsigned>(bits));
      if (extensible) {
        put16(body, 22);
        put16(body, static_cast<unsigned>(bits));
        put32(body, 0);
        put16(body, static_cast<unsigned>(format));  // the GUID's first two bytes name the format
        body += std::string(14, '\0');
      }
    }
    if (with_data) {
      body += "data";
      put32(body, data_size_override >= 0 ? static_cast<std::uint32_t>(data_size_override)
                                          : static_cast<std::uint32_t>(pcm.size() * 2));
      // Samples are written as 16 bits whatever `bits` says, so changing that field alters the
      // header alone. The cast keeps the two's complement pattern: -1000 becomes 0xFC18, stored as
      // 18 FC.
      for (auto v : pcm) put16(body, static_cast<std::uint16_t>(v));
    }
    std::string out = "RIFF";
    // The RIFF size counts everything after itself, the "WAVE" tag included, which is why the tag
    // is part of body.
    put32(out, static_cast<std::uint32_t>(body.size()));
    return out + body;
  }
};

TEST(Wav, MonoReadsInBothChannelsWithExactValuesAndStaysMono) {
  Wav w;
  w.pcm = {0, 16384, -32768, 32767};
  auto s = bx::decode_wav(w.bytes());
  ASSERT_TRUE(s);
  ASSERT_EQ(s->frames(), 4);
  // Samples are divided by 32768, a power of two, so the floats are exact and can be compared with
  // EXPECT_EQ. The positive end stops just short of 1.
  const float want[] = {0.0f, 0.5f, -1.0f, 32767.0f / 32768.0f};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(s->at(i, 0), want[i]);
    EXPECT_EQ(s->at(i, 1), want[i]);
  }
  // Kept as the file holds it: one 16-bit value a frame.
  EXPECT_EQ(s->channels, 1);
  EXPECT_EQ(s->pcm.size(), 4u);
  EXPECT_FALSE(s->looping);
}

TEST(Wav, StereoKeepsItsChannelsAndSkipsOddChunks) {
  Wav w;
  w.channels = 2;
  w.pcm = {1000, -1000, 2000, -2000};
  // An odd-sized chunk is padded to an even size; the reader must step over the pad byte.
  w.before_fmt = "LIST";
  // The size says 3 although 4 bytes follow, because the pad byte is not counted. A reader that
  // moved on by 3 would look for "fmt " one byte early.
  put32(w.before_fmt, 3);
  w.before_fmt += std::string("abc") + '\0';
  auto s = bx::decode_wav(w.bytes());
  ASSERT_TRUE(s);
  ASSERT_EQ(s->frames(), 2);
  EXPECT_EQ(s->at(0, 1), -1000.0f / 32768.0f);
  EXPECT_EQ(s->at(1, 0), 2000.0f / 32768.0f);
}

TEST(Wav, FortyFourKilohertzIsResampledKeepingPitchAndLevel) {
  Wav w;
  w.rate = 44100;
  w.extensible = true;
  // One second of sound, so the resampled length must be exactly MIX_RATE frames.
  const int n = 44100;
  for (int i = 0; i < n; ++i) w.pcm.push_back(static_cast<std::int16_t>(16000 * std::sin(2 * M_PI * 1000.0 * i / 44100)));
  auto s = bx::decode_wav(w.bytes());
  ASSERT_TRUE(s);
  EXPECT_EQ(s->frames(), bx::MIX_RATE);
  // Still 1000 Hz at the new rate, within a fraction of a sample of the ideal sine.
  float worst = 0;
  // The first and last 100 frames are left out, so no limit is set on the error at the ends.
  for (int i = 100; i < s->frames() - 100; ++i) {
    float ideal = 16000.0f / 32768.0f * static_cast<float>(std::sin(2 * M_PI * 1000.0 * i / bx::MIX_RATE));
    worst = std::max(worst, std::fabs(s->at(i, 0) - ideal));
  }
  EXPECT_LT(worst, 0.005f);
}

TEST(Wav, DataCutShortIsReadAsFarAsItGoes) {
  Wav w;
  w.pcm = {100, 200, 300};
  w.data_size_override = 1000;  // a writer that died mid-file
  auto s = bx::decode_wav(w.bytes());
  ASSERT_TRUE(s);
  EXPECT_EQ(s->frames(), 3);
}

TEST(Wav, WhatItCannotReadIsAnErrorNotACrash) {
  // Starts from a file that decodes and applies one change, so a refusal can be put down to that
  // change.
  auto with = [](auto change) {
    Wav w;
    w.pcm = {1, 2, 3, 4};
    change(w);
    return w.bytes();
  };
  // The last case keeps 30 bytes: 12 of RIFF header, 8 of chunk header and 10 of the 16 format
  // bytes.
  const std::string cases[] = {
      "",
      "RIFF",
      "RIFX\x10\0\0\0WAVEfmt ",
      with([](Wav& w) { w.bits = 8; }),
      with([](Wav& w) { w.bits = 24; }),
      with([](Wav& w) { w.format = 3; }),  // float
      with([](Wav& w) { w.format = 3; w.extensible = true; }),
      with([](Wav& w) { w.channels = 6; }),
      with([](Wav& w) { w.channels = 0; }),
      with([](Wav& w) { w.rate = 0; }),
      with([](Wav& w) { w.with_fmt = false; }),
      with([](Wav& w) { w.with_data = false; }),
      with([](Wav& w) { w.with_data = false; }).substr(0, 30),  // fmt chunk cut short
  };
  for (const auto& bytes : cases) {
    // Fresh for each case, so a message left by an earlier one cannot satisfy the check below.
    std::string error;
    EXPECT_FALSE(bx::decode_wav(bytes, &error)) << bytes.size();
    EXPECT_FALSE(error.empty());
  }
  std::string error;
  EXPECT_FALSE(bx::load_wav("/nonexistent/x.wav", &error));
  EXPECT_FALSE(error.empty());
}

}  // namespace
