#pragma once
#include <memory>
#include <string>

namespace bx {

class SampleMixer;

// The system's audio output, fed by a mixer from the platform's audio thread.
// The mixer must outlive the device.
class AudioDevice {
 public:
  // nullptr with `error` filled when there is no usable output; the program then
  // runs silent.
  static std::unique_ptr<AudioDevice> open(SampleMixer& mixer, std::string* error = nullptr);
  ~AudioDevice();
  AudioDevice(const AudioDevice&) = delete;
  AudioDevice& operator=(const AudioDevice&) = delete;

  // The device's buffer, in frames, and the rate it runs at.
  int buffer_frames() const { return _frames; }
  int rate() const { return _rate; }
  // Frames handed to the device so far (written by the audio thread).
  long long frames_rendered() const;

 private:
  AudioDevice() = default;
  static void callback(void* self, unsigned char* stream, int len);

  SampleMixer* _mixer = nullptr;
  unsigned _id = 0;
  int _frames = 0;
  int _rate = 0;
  struct Counter;
  std::unique_ptr<Counter> _counter;
};

}  // namespace bx
