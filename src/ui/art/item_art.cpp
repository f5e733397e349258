/*
 * Chooses and draws the picture of one store item by one of four routes: a child backdrop, a
 * painted portrait, a pre-rendered file or a snapshot taken on an off-screen stage. The
 * constructor settles the route in choose, and draw later paints from what that left in the
 * members. Snapshots go through shared state: request queues a design, develop photographs the
 * queue one design after another, and each waiting picture polls the cache until its key appears.
 * The shared state has no lock, so all of this has to run on one thread.
 */
#include "ui/art/item_art.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "core/session.h"
#include "game/cues/cue_model.h"
#include "game/stage/item_stage.h"
#include "platform/base/loop.h"
#include "platform/gui/canvas.h"
#include "platform/gui/picture.h"
#include "platform/gui/picture_cache.h"
#include "platform/gui/shader_rect.h"
#include "platform/render/image.h"
#include "ui/art/frame_art.h"
#include "ui/art/portrait.h"
#include "ui/art/profile_card.h"
#include "ui/plate.h"
#include "ui/shell/app.h"
#include "ui/ui.h"

namespace brelvano {

// What every picture shares for the application's life: the snapshots by design key, the
// designs waiting for one in the order asked, and whether the developer is at work.
struct ItemArt::Darkroom {
  // A key may map to a null picture: the photograph was tried and gave nothing, which still ends
  // the wait for it.
  std::map<std::string, std::shared_ptr<bx::Picture>> shots;
  // The front entry stays here while it is being photographed, so the same design asked for
  // meanwhile is found and not queued twice.
  std::deque<std::pair<std::string, ItemDesign>> queue;
  bool developing = false;
  std::uint64_t taken = 0;
};

ItemArt::Darkroom& ItemArt::darkroom() {
  static Darkroom room;
  return room;
}

namespace {

bool safe_model(std::string_view model) {
  return std::all_of(model.begin(), model.end(),
                     [](char c) { return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_'; });
}

std::string lower(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

bool exists(const std::string& path) { return bx::PictureCache::load(path) != nullptr; }

bool empty_design(const ItemDesign& d) { return d == ItemDesign{}; }

// A render target keeps colour already weighed by coverage at the edges; pictures here are
// drawn with straight alpha, so the weight comes out again.
std::shared_ptr<bx::Picture> to_picture(const bx::Image& image) {
  if (image.empty()) return nullptr;
  std::vector<std::uint8_t> px(image.data(), image.data() + static_cast<std::size_t>(image.width()) * image.height() * 4);
  for (std::size_t i = 0; i < px.size(); i += 4) {
    const int a = px[i + 3];
    if (a == 0 || a == 255) continue;
    // With alpha 128 a stored 64 becomes 64 * 255 / 128 = 127; a stored 130 would give 258, more
    // than a byte holds, and is capped at 255.
    for (int c = 0; c < 3; ++c) px[i + c] = static_cast<std::uint8_t>(std::min(255, px[i + c] * 255 / a));
  }
  return std::make_shared<bx::Picture>(image.width(), image.height(), std::move(px));
}

}  // namespace

const ItemArt::KindNames* ItemArt::kind_names(std::string_view kind) {
  for (const KindNames& k : KINDS)
    if (k.key == kind) return &k;
  return nullptr;
}

ItemArt::ItemArt(StoreItem item, float height) : _item(std::move(item)), _height(height) {
  set_kind("item_art");
  set_min_size({0, height});
  set_h_flags(bx::SIZE_EXPAND_FILL);
  set_mouse_filter(bx::MouseFilter::IGNORE);
  set_clip_children(true);
  _glow = Ui::rarity(_item.rarity).second;
  choose();
}

ItemArt::~ItemArt() = default;

// Leaves its result in _picture, _avatar or a child control for draw to find. TABLE, BALLS, ROOM,
// EFFECT and catalogue cues fall through to the pre-rendered file at the end; if none loads,
// _picture stays null and draw shows just the plate and glow.
void ItemArt::choose() {
  const std::string& kind = _item.kind;
  const std::string& model = _item.design.model;
  if (kind == "BACKGROUND") {
    auto back = Ui::backdrop(ProfileCard::back_number(model));
    back->set_preset(bx::Preset::FULL_RECT);
    add(std::move(back));
    return;
  }
  if (kind == "AVATAR" || kind == "FRAME") {
    if (kind == "AVATAR") {
      _avatar = model;
      _animated = FrameArt::moves(model, "");
    } else {
      // A frame is shown around the current user's own avatar, so whether it moves depends on
      // both; without a session the avatar name is empty.
      const Session* session = Session::current_or_null();
      _avatar = session ? session->user().avatar : "";
      _animated = FrameArt::moves(_avatar, model);
    }
    set_process(_animated);
    return;
  }
  if (kind == "CUE" && !_is_catalog(_item.design)) {
    _photo = true;
    Darkroom& room = darkroom();
    const std::string key = design_key(_item.design);
    if (auto it = room.shots.find(key); it != room.shots.end()) {
      _picture = it->second;
      return;
    }
    // Asked for at the end of this frame, once the picture has found its place.
    if (bx::Loop* loop = bx::Loop::current_or_null()) {
      // The hook needs its own id to remove itself after one run, but the id exists only once
      // add_hook returns; the shared cell lets it be filled in afterwards.
      auto hook = std::make_shared<bx::HookId>(0);
      *hook = loop->add_hook(bx::Phase::LATE, [this, loop, hook](double) {
        loop->remove_hook(*hook);
        if (_asked) return;
        _asked = true;
        if (inside_tree()) bx::spawn(this, request());
      }, this);
    }
    return;
  }
  std::string path = render_path(kind, model);
  if (!exists(path) && (kind == "TABLE" || kind == "ROOM")) path = house_path(kind);
  if (auto pic = bx::PictureCache::load(path)) {
    _picture = std::move(pic);
    _source = path;
  }
}

void ItemArt::entered_tree() { bx::Control::entered_tree(); }

// Waits by polling every RETRY seconds rather than for a signal, and gives up when the picture
// leaves the tree.
bx::Task<void> ItemArt::request() {
  Darkroom& room = darkroom();
  const std::string key = design_key(_item.design);
  enqueue(key, _item.design);
  while (inside_tree() && !room.shots.contains(key)) {
    co_await bx::wait(RETRY);
    // Emptied by forget before this picture saw its snapshot, and no longer queued: asked
    // again, so that no picture waits for ever.
    if (!room.shots.contains(key)) enqueue(key, _item.design);
  }
  if (!inside_tree()) co_return;
  _picture = room.shots[key];
  queue_redraw();
}

void ItemArt::enqueue(const std::string& key, const ItemDesign& design) {
  Darkroom& room = darkroom();
  const bool queued = std::any_of(room.queue.begin(), room.queue.end(), [&](const auto& e) { return e.first == key; });
  if (!queued) room.queue.emplace_back(key, design);
  // A develop already running looks at the queue again after each shot, so it will reach the new
  // entry; a second one would photograph the same front entry again.
  if (room.developing || room.queue.empty()) return;
  if (App* app = App::current_or_null()) bx::spawn(app, develop());
  else bx::spawn(develop());
}

bx::Task<void> ItemArt::develop() {
  Darkroom& room = darkroom();
  room.developing = true;
  // Cleared however this ends, also when the application goes first.
  struct Done {
    Darkroom& room;
    ~Done() { room.developing = false; }
  } done{room};
  bx::Node* home = App::current_or_null();
  if (!home) home = &bx::Loop::current().root();
  while (!room.queue.empty()) {
    // Copied out, because the awaits below let other code run before the entry is popped.
    auto [key, design] = room.queue.front();
    auto* stage = home->add(std::make_unique<ItemStage>(SHOT_SIZE));
    stage->set_name("snapshot_stage");
    stage->mount("CUE", design);
    stage->pose("CUE");
    stage->set_rendering(true);
    // The node tree owns the stage and may destroy it during the awaits, so the raw pointer is
    // used again only behind this check.
    bx::Weak<ItemStage> alive(stage);
    for (int i = 0; i < DEVELOP_FRAMES; ++i) co_await bx::next_frame();
    // The last of them has been drawn by now; without a picture (no GL) the shot is empty.
    std::shared_ptr<bx::Picture> shot;
    if (alive && stage->renders() > 0) shot = to_picture(stage->read_pixels());
    // No await lies between here and the pop, so a polling request finds the key either queued or
    // cached and has no cause to queue it again.
    room.shots[key] = shot;
    ++room.taken;
    if (alive) stage->queue_free();
    if (!room.queue.empty() && room.queue.front().first == key) room.queue.pop_front();
  }
}

void ItemArt::forget() { darkroom().shots.clear(); }

std::size_t ItemArt::queued() { return darkroom().queue.size(); }
std::size_t ItemArt::cached() { return darkroom().shots.size(); }
bool ItemArt::developing() { return darkroom().developing; }
bool ItemArt::has_shot(const std::string& key) { return darkroom().shots.contains(key); }
std::uint64_t ItemArt::shots_taken() { return darkroom().taken; }

bool ItemArt::_is_catalog(const ItemDesign& design) {
  std::string_view base_key;
  if (empty_design(design)) {
    base_key = CueModel::HOUSE;
  } else {
    // Colours without a model have no catalogue entry to be compared with, so such a cue counts as
    // outside the catalogue and is photographed.
    if (design.model.empty() || !CueModel::known(design.model)) return false;
    base_key = design.model;
  }
  const CueEntry& base = CueModel::of(base_key);
  const std::pair<const std::string&, std::string_view> parts[] = {
      {design.shaft, base.shaft}, {design.ring, base.ring}, {design.butt, base.butt},
      {design.wrap, base.wrap},   {design.cap, base.cap}};
  for (const auto& [given, own] : parts) {
    if (given.empty()) continue;
    const bx::Color a = bx::Color::hex(given, bx::Color(0, 0, 0, 1));
    const bx::Color b = bx::Color::hex(own, bx::Color(0, 0, 0, 1));
    if (a.to_hex(true) != b.to_hex(true)) return false;
  }
  return true;
}

std::string ItemArt::house_path(std::string_view kind) {
  if (kind == "TABLE") return std::string(RENDERS) + "table_classic_club.webp";
  if (kind == "ROOM") return std::string(RENDERS) + "room_royal_club.webp";
  return std::string(RENDERS) + lower(kind) + "_house.webp";
}

std::string ItemArt::render_path(std::string_view kind, std::string_view model) {
  // Only a plain key names a file: anything else could reach outside the folder.
  if (!safe_model(model) || !safe_model(lower(kind))) return house_path(kind);
  // BALLS with model neon_7 gives assets/renders/balls_neon_7.webp. TABLE with an empty model
  // gives table_house.webp, not the name house_path returns; choose and prerendered turn to
  // house_path when that does not load.
  return std::string(RENDERS) + lower(kind) + "_" + std::string(model.empty() ? "house" : model) + ".webp";
}

std::shared_ptr<bx::Picture> ItemArt::prerendered(std::string_view kind, std::string_view model) {
  std::string path = render_path(kind, model);
  if (!exists(path) && (kind == "TABLE" || kind == "ROOM")) path = house_path(kind);
  return bx::PictureCache::load(path);
}

std::string ItemArt::design_key(const ItemDesign& d) {
  return bx::Json{{"model", d.model}, {"shaft", d.shaft}, {"ring", d.ring},
                  {"butt", d.butt},   {"wrap", d.wrap},   {"cap", d.cap}}.dump();
}

const std::shared_ptr<bx::Picture>& ItemArt::halo() {
  static const std::shared_ptr<bx::Picture> texture = [] {
    constexpr int N = 128;
    return bx::Picture::generate(N, N, [](int x, int y) {
      // Samples at the pixel's centre: x = 0 gives 0.5 / 64 - 1, about -0.99, and x = 127 gives
      // +0.99, so the glow is symmetric.
      const float dx = (static_cast<float>(x) + 0.5f) / (N * 0.5f) - 1.0f;
      const float dy = (static_cast<float>(y) + 0.5f) / (N * 0.5f) - 1.0f;
      // Corners lie farther than 1 from the centre; the cap keeps their alpha at 0 rather than
      // below it.
      const float d = std::min(std::sqrt(dx * dx + dy * dy), 1.0f);
      return bx::Color(1, 1, 1, 1.0f - d);
    });
  }();
  return texture;
}

void ItemArt::paint_halo(bx::Canvas& canvas, bx::vec2 at, bx::vec2 radii, bx::Color tint) {
  canvas.picture(*halo(), {at - radii, radii * 2.0f}, tint);
}

void ItemArt::process(double) {
  if (!_animated) return;
  if (++_frame % FrameArt::EVERY == 0 && visible_in_tree()) queue_redraw();
}

void ItemArt::draw(bx::Canvas& canvas) {
  if (_item.kind == "BACKGROUND") return;
  const bx::vec2 s = size();
  if (s.x <= 0 || s.y <= 0) return;
  canvas.push_clip({{0, 0}, s});
  auto plate = Plate::make(_glow.darkened(0.72f).with_alpha(0.75f), bx::Color::rgb8(0x060a15, 0.9f),
                           bx::Color(0, 0, 0, 0), 0, 0);
  plate->radius = PLATE_RADIUS;
  plate->draw(canvas, {{0, 0}, s});
  paint_halo(canvas, s * 0.5f, {s.x * 1.1f * 0.5f, s.y * 1.3f * 0.5f}, _glow.with_alpha(0.3f));

  const bx::vec2 c = s * 0.5f;
  if (_picture && _picture->width() > 0 && _picture->height() > 0) {
    const bx::vec2 p(static_cast<float>(_picture->width()), static_cast<float>(_picture->height()));
    const bool cover = _item.kind == "ROOM" || _item.kind == "EFFECT";
    // Take a 560 x 300 picture in a 340 x 170 card. Covering uses the larger ratio, 340 / 560 =
    // 0.607, giving 340 x 182, and the clip cuts 6 off above and below. Fitting uses the smaller,
    // 164 / 300 = 0.547, giving 306 x 164 with 3 left free above and below.
    const float scale = cover ? std::max(s.x / p.x, s.y / p.y) : std::min(s.x / p.x, (s.y - 6) / p.y);
    const bx::vec2 d = p * scale;
    canvas.picture(*_picture, {c - d * 0.5f, d});
  } else if (_item.kind == "AVATAR") {
    Portrait::paint(canvas, c, 0.4f * s.y, Portrait::texture(_avatar).get(), "", 1.0f, _avatar);
  } else if (_item.kind == "FRAME") {
    Portrait::paint(canvas, c + bx::vec2(0, 0.04f * s.y), 0.31f * s.y, Portrait::texture(_avatar).get(),
                    _item.design.model, 1.0f, _avatar);
  }
  canvas.pop_clip();
}

}  // namespace brelvano
