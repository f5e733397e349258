// The mixer runs in the audio callback, where taking memory from the heap can stall:
// count every allocation the rendering thread makes.
#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <cstdlib>
#include <new>

#include "platform/audio/sample_mixer.h"

#if !defined(__SANITIZE_ADDRESS__) && !defined(__SANITIZE_THREAD__)

namespace {
thread_local bool counting = false;
std::atomic<int> allocations{0};
}  // namespace

// Replacing the global pair is the point here; the compiler cannot see that they match.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

void* operator new(std::size_t n) {
  if (counting) allocations.fetch_add(1);
  if (void* p = std::malloc(n ? n : 1)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace {

TEST(MixerCallback, RendersWithoutAllocating) {
  bx::SampleMixer m;
  auto sfx = m.add_bus("Sfx");
  auto left = m.add_bus("SfxLeft", "Sfx");
  m.add_limiter(sfx, -1.0f);
  m.add_panner(left, -0.4f);
  std::vector<float> lr;
  for (int i = 0; i < 2400; ++i) {
    float v = static_cast<float>(std::sin(i * 0.05));
    lr.push_back(v);
    lr.push_back(v);
  }
  bx::Sample s = bx::Sample::stereo(lr);
  auto one_shot = m.add_sample(s);
  s.looping = true;
  auto loop = m.add_sample(s);
  std::vector<bx::PlayerId> players;
  for (int i = 0; i < 30; ++i) players.push_back(m.add_player());
  std::vector<float> out(2 * 1000);

  for (int round = 0; round < 50; ++round) {
    // A frame's worth of commands, then the callback.
    for (std::size_t i = 0; i < players.size(); ++i) {
      auto p = players[i];
      if ((round + static_cast<int>(i)) % 5 == 0) {
        m.set_sample(p, i % 2 ? loop : one_shot);
        m.set_bus(p, i % 3 ? sfx : left);
        m.set_volume_db(p, -3.0f);
        m.set_pitch(p, 0.9f + 0.01f * static_cast<float>(i));
        m.play(p);
      } else if ((round + static_cast<int>(i)) % 7 == 0) {
        m.stop(p);
      }
    }
    m.set_bus_volume_db(sfx, -static_cast<float>(round % 10));
    counting = true;
    m.render(out.data(), 1000);
    counting = false;
  }
  EXPECT_EQ(allocations.load(), 0);
}

}  // namespace

#endif
