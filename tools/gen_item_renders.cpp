// Draws the pre-rendered item pictures into assets/renders/: one per catalogue model and the
// house one of each kind (cue, table, balls, effect, room), and the champion's cup. Each is
// drawn with the client's own renderer on a hidden window: items through ItemStage, rooms
// through the table view in its room; written as WebP with alpha.
//
// Usage: gen_item_renders OUT_DIR [STAMP]
// The pictures depend only on the models, materials, shaders and this tool, so a fingerprint
// of those files is kept beside them: when it matches and every picture is there, nothing is
// drawn again (a second build of the same checkout, a sanitizer build, reuses them).
#include <webp/encode.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

#include "game/balls/ball_set.h"
#include "game/effects/ball_fx.h"
#include "game/cues/cue_model.h"
#include "game/effects/effect_demo.h"
#include "game/effects/pocket_effect.h"
#include "game/finish.h"
#include "game/rooms.h"
#include "game/stage/item_stage.h"
#include "game/stage/trophy.h"
#include "game/table_designs.h"
#include "game/view/table_view.h"
#include "platform/base/loop.h"
#include "platform/base/resources.h"
#include "platform/os/window.h"
#include "platform/render/image.h"
#include "platform/render/viewport.h"

namespace fs = std::filesystem;
using namespace brelvano;

namespace {

constexpr bx::ivec2 SIZE{560, 300};
constexpr double FRAME = 1.0 / 60.0;

// ---- the fingerprint ----

std::uint64_t fnv(std::uint64_t h, const char* data, std::size_t n) {
  for (std::size_t i = 0; i < n; ++i) {
    h ^= static_cast<unsigned char>(data[i]);
    h *= 1099511628211ull;
  }
  return h;
}

std::string fingerprint() {
  const fs::path root = bx::source_dir();
  std::vector<fs::path> files;
  for (const char* dir : {"src/game", "src/platform/render", "shaders", "assets/textures"}) {
    if (!fs::exists(root / dir)) continue;
    for (const auto& e : fs::recursive_directory_iterator(root / dir))
      if (e.is_regular_file()) files.push_back(e.path());
  }
  files.push_back(root / "tools/gen_item_renders.cpp");
  std::sort(files.begin(), files.end());
  std::uint64_t h = 1469598103934665603ull;
  for (const fs::path& f : files) {
    const std::string rel = fs::relative(f, root).generic_string();
    h = fnv(h, rel.data(), rel.size());
    std::ifstream in(f, std::ios::binary);
    const std::string body((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    h = fnv(h, body.data(), body.size());
  }
  char text[32];
  std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(h));
  return text;
}

// ---- writing ----

// A render target holds colour weighed by coverage at the edges; the picture keeps it straight.
void unweigh(bx::Image& img) {
  std::uint8_t* px = img.data();
  const std::size_t n = static_cast<std::size_t>(img.width()) * img.height() * 4;
  for (std::size_t i = 0; i < n; i += 4) {
    const int a = px[i + 3];
    if (a == 0 || a == 255) continue;
    for (int c = 0; c < 3; ++c) px[i + c] = static_cast<std::uint8_t>(std::min(255, px[i + c] * 255 / a));
  }
}

bool save_webp(const fs::path& path, const bx::Image& img) {
  WebPConfig config;
  if (!WebPConfigInit(&config)) return false;
  config.quality = 88.0f;
  config.method = 2;
  config.alpha_quality = 100;
  WebPPicture pic;
  if (!WebPPictureInit(&pic)) return false;
  pic.width = img.width();
  pic.height = img.height();
  pic.use_argb = 1;
  WebPMemoryWriter writer;
  WebPMemoryWriterInit(&writer);
  pic.writer = WebPMemoryWrite;
  pic.custom_ptr = &writer;
  bool ok = WebPPictureImportRGBA(&pic, img.data(), img.width() * 4) && WebPEncode(&config, &pic);
  if (ok) {
    const fs::path part = path.string() + ".part";
    {
      std::ofstream f(part, std::ios::binary);
      f.write(reinterpret_cast<const char*>(writer.mem), static_cast<std::streamsize>(writer.size));
      ok = static_cast<bool>(f);
    }
    if (ok) fs::rename(part, path);
  }
  WebPPictureFree(&pic);
  WebPMemoryWriterClear(&writer);
  return ok;
}

// ---- the shots ----

struct Shot {
  std::string name;                       // file name without ".webp"
  std::function<bx::Image(bx::Loop&)> draw;
};

// Steps the loop by `seconds` without drawing, so that what animates itself gets there.
void run(bx::Loop& loop, double seconds) {
  for (double t = 0; t < seconds; t += FRAME) loop.step(FRAME);
}

bx::Image stage_shot(bx::Loop& loop, const std::function<void(ItemStage&)>& dress, double settle = 0) {
  auto* stage = loop.root().make<ItemStage>(SIZE);
  dress(*stage);
  run(loop, settle + FRAME);
  stage->render_now();
  bx::Image img = stage->read_pixels();
  loop.root().clear_children();
  return img;
}

Shot item(const std::string& kind, const std::string& model) {
  std::string lower = kind;
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return {lower + "_" + (model.empty() ? "house" : model), [kind, model](bx::Loop& loop) {
            // Models are mounted by their catalogue key: "" is the house one.
            ItemDesign design;
            design.model = model == "house" ? "" : model;
            double settle = 0;
            if (kind == "EFFECT") settle = BallFx::needed(model) ? 0.6 : 0.35;
            return stage_shot(loop, [&](ItemStage& s) {
              s.mount(kind, design);
              if (kind == "CUE") s.pose("CUE");
              else if (kind == "TABLE") s.look({-0.5f, 0.45f}, 43.0f, {0, -1.0f, 0});
              else if (kind == "BALLS") s.look({-0.5f, 0.45f}, 5.3f, {0, 0.1f, 0});
              else s.look({-0.5f, 0.45f}, 6.4f, {0, 0.1f, 0});
            }, settle);
          }};
}

Shot cup() {
  return {"cup_champion", [](bx::Loop& loop) {
            return stage_shot(loop, [](ItemStage& s) {
              auto* trophy = s.pivot()->make<Trophy>();
              trophy->set_position({0, -1.3f, 0});
              trophy->set_rotation(glm::angleAxis(-0.35f, bx::vec3(0, 1, 0)));
              s.look({0, 0.16f}, 7.0f);
            });
          }};
}

Shot room(const std::string& key, const std::string& name) {
  return {name, [key](bx::Loop& loop) {
            bx::Viewport viewport(SIZE);
            auto* view = loop.root().make<TableView>();
            view->set_viewport(&viewport);
            view->dress(TableDesigns::HOUSE, key);
            view->set_menu_mode(true);
            run(loop, 0.5);
            viewport.render(loop.time());
            bx::Image img = viewport.read_pixels();
            view->set_viewport(nullptr);
            loop.root().clear_children();
            return img;
          }};
}

std::vector<Shot> shots() {
  std::vector<Shot> all;
  for (const CueEntry& e : CueModel::ALL) all.push_back(item("CUE", std::string(e.key)));
  // The house table and room are catalogue entries of their own ("classic_club", "royal_club").
  for (const auto& [id, entry] : TableDesigns::ALL()) all.push_back(item("TABLE", id));
  all.push_back(item("BALLS", "house"));
  for (const auto& [key, skin] : BallSet::SKINS())
    if (!key.empty()) all.push_back(item("BALLS", key));
  all.push_back(item("EFFECT", "house"));
  for (const auto& [key, entry] : PocketEffect::ALL())
    if (!key.empty()) all.push_back(item("EFFECT", key));
  for (const RoomEntry& r : Room::ALL) all.push_back(room(r.key, "room_" + r.key));
  all.push_back(cup());
  // Each name once (a catalogue may list its house entry under its own key too).
  std::vector<Shot> unique;
  for (Shot& s : all)
    if (std::none_of(unique.begin(), unique.end(), [&](const Shot& u) { return u.name == s.name; }))
      unique.push_back(std::move(s));
  return unique;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: gen_item_renders OUT_DIR [STAMP]\n");
    return 2;
  }
  const fs::path out = argv[1];
  fs::create_directories(out);
  const fs::path print = out / ".inputs";
  const std::string wanted = fingerprint();
  std::vector<Shot> list = shots();
  auto touch_stamp = [&] {
    if (argc > 2) std::ofstream(argv[2]) << wanted << "\n";
  };
  {
    std::ifstream in(print);
    std::string held;
    in >> held;
    const bool all_there =
        std::all_of(list.begin(), list.end(), [&](const Shot& s) { return fs::exists(out / (s.name + ".webp")); });
    if (held == wanted && all_there) {
      touch_stamp();
      return 0;
    }
  }

  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  // A few workers, each with a GL context of its own, share the list; most of a picture's
  // time is building programs and meshes on the processor.
  const int workers = static_cast<int>(std::clamp(std::thread::hardware_concurrency() / 2, 1u, 4u));
  std::vector<pid_t> children;
  int slice = 0;
  for (int w = 1; w < workers; ++w) {
    const pid_t pid = fork();
    if (pid == 0) {
      slice = w;
      children.clear();
      break;
    }
    if (pid > 0) children.push_back(pid);
  }
  bx::Window::Options o;
  o.hidden = true;
  o.width = 64;
  o.height = 64;
  o.vsync = false;
  std::string error;
  auto window = bx::Window::open(o, &error);
  int failed = 0;
  if (!window) {
    // No GL here: the client shows plates alone where pictures are missing.
    std::fprintf(stderr, "gen_item_renders: no GL context (%s); no pictures drawn\n", error.c_str());
    failed = -1;
  } else {
    Finish::set_level(2);
    bx::Loop loop;
    const bool timed = std::getenv("BRELVANO_RENDER_TIMES") != nullptr;
    for (std::size_t i = static_cast<std::size_t>(slice); i < list.size(); i += static_cast<std::size_t>(workers)) {
      const Shot& s = list[i];
      const auto t0 = std::chrono::steady_clock::now();
      bx::Image img = s.draw(loop);
      if (timed)
        std::fprintf(stderr, "%s %.0f ms\n", s.name.c_str(),
                     std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
      unweigh(img);
      if (img.empty() || !save_webp(out / (s.name + ".webp"), img)) {
        std::fprintf(stderr, "gen_item_renders: %s not written\n", s.name.c_str());
        ++failed;
      }
    }
  }
  if (slice > 0) std::_Exit(failed > 0 ? 1 : failed < 0 ? 3 : 0);
  for (pid_t pid : children) {
    int status = 0;
    waitpid(pid, &status, 0);
    const int code = WIFEXITED(status) ? WEXITSTATUS(status) : 1;
    if (code == 3 && failed == 0) failed = -1;
    else if (code != 0 && code != 3) ++failed;
  }
  if (failed < 0) {
    touch_stamp();
    return 0;
  }
  if (failed) return 1;
  std::ofstream(print) << wanted << "\n";
  touch_stamp();
  return 0;
}
