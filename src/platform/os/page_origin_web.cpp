#include <emscripten.h>

#include "platform/os/page_origin.h"

namespace bx::os {

std::string page_origin() {
  // A page opened from a file has the origin "null": no server address follows from it.
  int size = EM_ASM_INT({
    var o = String((typeof location !== "undefined" && location.origin) || "");
    var web = o.indexOf("http://") === 0 || o.indexOf("https://") === 0;
    return web ? lengthBytesUTF8(o) : 0;
  });
  if (size <= 0) return {};
  std::string origin(static_cast<std::size_t>(size), '\0');
  EM_ASM({ stringToUTF8(location.origin, $0, $1); }, origin.data(), size + 1);
  return origin;
}

}  // namespace bx::os
