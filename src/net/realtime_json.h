#pragma once
#include <optional>
#include <string_view>

#include <nlohmann/json.hpp>

namespace brelvano {

// Strict JSON reading for the realtime stream, where every event of the shot stream is parsed
// on the main thread. Gives the same values as the strict parse of the JSON library (same
// number kinds, last duplicate key wins, UTF-8 checked) at several times its speed, and
// refuses nesting deeper than max_depth, which listeners could not copy or print safely.
std::optional<nlohmann::json> parse_realtime_json(std::string_view text, int max_depth = 128);

// Frees a value read above, leaves first. The library frees nested values through a heap
// stack of its own; these are at most max_depth deep, so plain recursion does without it.
void release_realtime_json(nlohmann::json& value);

}  // namespace brelvano
