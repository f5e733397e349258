#pragma once
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace bx {

using Json = nlohmann::json;

// Deepest nesting of lists and objects the reader takes. Copying, writing out and freeing a
// value recurse once per level, so this bounds their stack use: a value at the limit is
// walked safely on a 128 KiB stack, sanitizer builds included.
constexpr int JSON_MAX_DEPTH = 64;

// The one reader for JSON that comes from outside (HTTP bodies, the realtime stream, files):
// RFC 8259 and nothing more (no comments, nothing after the value but white space, not even
// a NUL), UTF-8 checked, at most max_depth levels deep. Nothing when the text is not JSON;
// never throws. Gives the same values and number kinds as the library's strict parser (the
// last of duplicate keys wins) at several times its speed.
std::optional<Json> parse_json(std::string_view text, int max_depth = JSON_MAX_DEPTH);

// Frees a value read above, leaves first: faster than the library's own freeing, which keeps
// a heap stack of its own. Recurses once per level, so only for values of bounded depth.
void release_json(Json& value);

// Compact JSON text; bytes that are not UTF-8 in a string become U+FFFD instead of throwing.
std::string to_json_text(const Json& value);

}  // namespace bx
