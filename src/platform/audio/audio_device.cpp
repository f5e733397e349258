/*
 * Plays a SampleMixer through SDL as float stereo. open() starts the audio subsystem and the
 * device, after which SDL calls callback() on its own thread to render each buffer. Only the
 * atomic frame counter is written there and read from outside.
 */
#include "platform/audio/audio_device.h"

#include <SDL.h>

#include <atomic>

#include "platform/audio/sample_mixer.h"

namespace bx {

struct AudioDevice::Counter {
  std::atomic<long long> frames{0};
};

std::unique_ptr<AudioDevice> AudioDevice::open(SampleMixer& mixer, std::string* error) {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    if (error) *error = SDL_GetError();
    return nullptr;
  }
  std::unique_ptr<AudioDevice> dev(new AudioDevice());
  dev->_mixer = &mixer;
  dev->_counter = std::make_unique<Counter>();

  SDL_AudioSpec want{};
  want.freq = MIX_RATE;
  want.format = AUDIO_F32SYS;
  want.channels = 2;
  want.samples = 512;  // about 11 ms
  want.callback = &AudioDevice::callback;
  want.userdata = dev.get();
  SDL_AudioSpec have{};
  // No changes allowed: SDL converts to whatever the hardware wants, so the mixer
  // always sees float stereo at its own rate.
  SDL_AudioDeviceID id = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
  if (id == 0) {
    if (error) *error = SDL_GetError();
    // The destructor skips its clean-up while _id is 0, so a failed open has to undo the subsystem
    // start itself.
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  dev->_id = id;
  dev->_frames = have.samples;
  dev->_rate = have.freq;
  // SDL opens devices paused; the callback first runs after this, when all fields are set.
  SDL_PauseAudioDevice(id, 0);
  return dev;
}

AudioDevice::~AudioDevice() {
  if (_id) {
    SDL_CloseAudioDevice(_id);  // waits for the callback to return
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }
}

long long AudioDevice::frames_rendered() const { return _counter->frames.load(std::memory_order_relaxed); }

void AudioDevice::callback(void* self, unsigned char* stream, int len) {
  auto* dev = static_cast<AudioDevice*>(self);
  // A stereo frame is 8 bytes, so 4096 bytes make 512 frames.
  int frames = len / static_cast<int>(2 * sizeof(float));
  dev->_mixer->render(reinterpret_cast<float*>(stream), frames);
  dev->_counter->frames.fetch_add(frames, std::memory_order_relaxed);
}

}  // namespace bx
