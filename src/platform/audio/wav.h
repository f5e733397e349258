#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "platform/audio/sample.h"

namespace bx {

// Reads a RIFF/WAVE file of 16-bit PCM, mono or stereo, at any rate from 8 to 192 kHz
// (the client's own files are 44.1 or 48 kHz), converted to stereo float at MIX_RATE.
// nullopt with `error` filled when the data is not such a file.
std::optional<Sample> decode_wav(std::string_view bytes, std::string* error = nullptr);
std::optional<Sample> load_wav(const std::string& path, std::string* error = nullptr);

}  // namespace bx
