/*
 * Turns resource files into pictures and remembers each result until clear(). load() looks in one
 * map by path and size; on a miss decode() reads the file and uses load_svg() for SVG or
 * Image::decode() for the rest. SVG sizing first asks natural_size(), which keeps a second map so
 * that a file's own size is worked out once per path.
 */
#include "platform/gui/picture_cache.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <tuple>

#include "platform/base/resources.h"
#include "platform/gui/picture.h"
#include "platform/render/image.h"

namespace bx {
namespace {

using Key = std::tuple<std::string, int, int>;
std::map<Key, std::shared_ptr<Picture>>& cache() {
  static std::map<Key, std::shared_ptr<Picture>> c;
  return c;
}
std::map<std::string, ivec2>& natural() {
  static std::map<std::string, ivec2> n;
  return n;
}

// Only the tail of s is lowered, so suffix must be given in lower case: "ICON.SVG" matches ".svg".
bool ends_with(const std::string& s, const char* suffix) {
  std::string t(suffix);
  if (s.size() < t.size()) return false;
  std::string tail = s.substr(s.size() - t.size());
  std::transform(tail.begin(), tail.end(), tail.begin(), [](unsigned char c) { return std::tolower(c); });
  return tail == t;
}

// Takes over s and frees it, even when the conversion fails, so callers must not touch it
// afterwards. A null s, from a failed load, gives null.
std::shared_ptr<Picture> from_surface(SDL_Surface* s) {
  if (!s) return nullptr;
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(s);
  if (!rgba) return nullptr;
  std::vector<std::uint8_t> px(static_cast<size_t>(rgba->w) * rgba->h * 4);
  SDL_LockSurface(rgba);
  // Copied row by row because a surface's pitch may be wider than the w * 4 bytes of its pixels.
  for (int y = 0; y < rgba->h; ++y)
    std::memcpy(&px[static_cast<size_t>(y) * rgba->w * 4], static_cast<std::uint8_t*>(rgba->pixels) + y * rgba->pitch,
                static_cast<size_t>(rgba->w) * 4);
  SDL_UnlockSurface(rgba);
  auto pic = std::make_shared<Picture>(rgba->w, rgba->h, std::move(px));
  SDL_FreeSurface(rgba);
  return pic;
}

std::shared_ptr<Picture> load_svg(const std::string& data, ivec2 size) {
  SDL_RWops* rw = SDL_RWFromConstMem(data.data(), static_cast<int>(data.size()));
  if (!rw) return nullptr;
  SDL_Surface* s = size.x > 0 || size.y > 0 ? IMG_LoadSizedSVG_RW(rw, size.x, size.y) : IMG_LoadSVG_RW(rw);
  SDL_RWclose(rw);
  return from_surface(s);
}

std::shared_ptr<Picture> decode(const std::string& path, ivec2 size) {
  std::string data;
  if (!read_resource(path, data) || data.empty()) return nullptr;
  const auto* bytes = reinterpret_cast<const unsigned char*>(data.data());
  if (ends_with(path, ".svg")) {
    ivec2 nat = PictureCache::natural_size(path);
    if ((size.x > 0 || size.y > 0) && nat.x > 0 && nat.y > 0) {
      // Fit inside the box asked for, keeping the picture's own shape.
      float k = std::min(size.x > 0 ? float(size.x) / nat.x : 1e9f, size.y > 0 ? float(size.y) / nat.y : 1e9f);
      // 64x32 asked to fit 100x100 gives k = min(1.5625, 3.125), so 100x50. The floor of 1 keeps a
      // very thin picture from rounding to 0, which load_svg() takes as an unset side.
      size = glm::max(ivec2(glm::round(vec2(nat) * k)), ivec2(1));
    }
    return load_svg(data, size);
  }
  // PNG and WebP, told apart by their contents.
  auto img = Image::decode(bytes, data.size());
  if (!img || img->empty()) return nullptr;
  std::vector<std::uint8_t> px(img->data(), img->data() + static_cast<size_t>(img->width()) * img->height() * 4);
  return std::make_shared<Picture>(img->width(), img->height(), std::move(px));
}

}  // namespace

ivec2 PictureCache::natural_size(const std::string& path) {
  auto it = natural().find(path);
  if (it != natural().end()) return it->second;
  ivec2 n{0, 0};
  std::string data;
  if (ends_with(path, ".svg") && read_resource(path, data)) {
    if (auto p = load_svg(data, {0, 0})) n = p->size();
  }
  // Stored as {0, 0} on failure too, so the file is not tried again before clear().
  natural()[path] = n;
  return n;
}

std::shared_ptr<Picture> PictureCache::load(const std::string& path, ivec2 size) {
  // Other formats ignore the size, so all requests for one path share a single entry.
  if (!ends_with(path, ".svg")) size = {0, 0};
  Key k{path, size.x, size.y};
  auto it = cache().find(k);
  if (it != cache().end()) return it->second;
  auto pic = decode(path, size);
  cache()[k] = pic;  // a missing file is remembered too, so it is not read every frame
  return pic;
}

void PictureCache::clear() {
  cache().clear();
  natural().clear();
}

std::size_t PictureCache::count() { return cache().size(); }

}  // namespace bx
