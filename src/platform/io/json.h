#pragma once
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace bx {

using Json = nlohmann::json;

// Strict JSON (no comments, no trailing text, UTF-8 only). Nothing when the text is not JSON;
// never throws.
std::optional<Json> parse_json(std::string_view text);

// Compact JSON text; bytes that are not UTF-8 in a string become U+FFFD instead of throwing.
std::string to_json_text(const Json& value);

}  // namespace bx
