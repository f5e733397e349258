#pragma once
#include <optional>
#include <string>

namespace bx {

// Files encrypted and authenticated with a key derived from a pass phrase.
// Reading gives nothing when the file is missing, was written with another pass, is cut
// short or was altered: all of these count as "no file".
std::optional<std::string> read_secret_file(const std::string& path, const std::string& pass);

// Written owner-only (0600) and atomically. False when it could not be written.
bool write_secret_file(const std::string& path, const std::string& pass, const std::string& content);

// The same on memory, for tests of the format.
std::string seal_secret(const std::string& pass, const std::string& content);
std::optional<std::string> open_secret(const std::string& pass, const std::string& sealed);

}  // namespace bx
