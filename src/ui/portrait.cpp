/*
 * Picks an avatar picture for an id and draws it clipped to a circle. The constructor settles the
 * key once through picture_key, and draw asks the picture cache for that key at the size the disc
 * has on the device. The file is checked at both stages: a missing one changes the key, and one
 * that fails to load is replaced while drawing.
 */
#include "ui/portrait.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <system_error>
#include <vector>

#include "platform/base/resources.h"
#include "platform/gui/canvas.h"
#include "platform/gui/picture.h"
#include "platform/gui/picture_cache.h"
#include "ui/ui.h"

namespace brelvano {

namespace {
bool safe_key(const std::string& key) {
  if (key.empty()) return false;
  // The dot and the slashes are refused, so a key cannot name another folder. Bytes of non-ASCII
  // characters fall outside the ranges as well.
  for (unsigned char c : key) {
    const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                    c == '_' || c == '-';
    if (!ok) return false;
  }
  return true;
}

constexpr int DISC_POINTS = 64;
}  // namespace

std::string Portrait::picture_file(const std::string& key) { return "assets/avatars/" + key + ".svg"; }

std::string Portrait::picture_key(const nlohmann::json& id) {
  const std::string key = Ui::text_of(id);
  if (!safe_key(key)) return FALLBACK;
  // Whether a key's picture exists is asked once per key for the run.
  static std::map<std::string, bool> exists;
  auto it = exists.find(key);
  if (it == exists.end()) {
    std::error_code ec;
    const std::string path = bx::resource_path(picture_file(key));
    // The error_code overload makes a file system error count as a missing picture instead of
    // throwing. Misses are remembered too, so a picture added during the run is not noticed for a
    // key already asked.
    it = exists.emplace(key, !path.empty() && std::filesystem::is_regular_file(path, ec)).first;
  }
  return it->second ? key : FALLBACK;
}

Portrait::Portrait(const nlohmann::json& id, std::string frame, float size)
    : bx::Control("portrait"), _key(picture_key(id)), _frame(std::move(frame)) {
  set_min_size({size, size});
  set_v_flags(bx::SIZE_SHRINK_CENTER);
  set_mouse_filter(bx::MouseFilter::IGNORE);
}

void Portrait::draw(bx::Canvas& canvas) {
  const bx::vec2 centre = size() * 0.5f;
  const float r = DISC * std::min(size().x, size().y);
  if (r <= 0.5f) return;
  canvas.disc(centre, r, Ui::WELL);

  // The face, mapped onto a disc polygon so it is clipped round.
  const int px = std::max(8, static_cast<int>(std::ceil(2 * r * canvas.device_scale())));
  // The size is in device pixels: a side of 96 at scale 2 has a radius of 36.48 and asks for 146
  // pixels.
  auto pic = bx::PictureCache::load(picture_file(_key), {px, px});
  // The key passed the existence check, but its file may still fail to load. If the fallback fails
  // as well, the well and the ring are drawn without a face.
  if (!pic && _key != FALLBACK) pic = bx::PictureCache::load(picture_file(FALLBACK), {px, px});
  if (pic) {
    std::vector<bx::vec2> pts, uvs;
    pts.reserve(DISC_POINTS);
    uvs.reserve(DISC_POINTS);
    for (int i = 0; i < DISC_POINTS; ++i) {
      const float a = bx::TAU * static_cast<float>(i) / DISC_POINTS;
      const bx::vec2 u{std::cos(a), std::sin(a)};
      pts.push_back(centre + r * u);
      // Moves the unit circle into the 0 to 1 range of the picture, so its corners are cut away.
      uvs.push_back(bx::vec2(0.5f) + 0.5f * u);
    }
    const bx::Color white(1, 1, 1, 1);
    std::vector<bx::Color> colors(pts.size(), white);
    canvas.polygon(pts, colors, uvs, pic.get(), true);
  }
  // Without a frame of its own: a thin ring.
  canvas.circle(centre, r, Ui::LINE.lightened(0.25f), 2.5f, DISC_POINTS);
}

}  // namespace brelvano
