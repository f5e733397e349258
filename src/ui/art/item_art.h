#pragma once
#include <array>
#include <cstddef>
#include <deque>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "core/session_records.h"
#include "platform/base/color.h"
#include "platform/base/task.h"
#include "platform/gui/control.h"

namespace bx {
class Picture;
class ShaderRect;
}  // namespace bx

namespace brelvano {

// The picture of one store item in a card, a purchase dialog or a celebration: a plate tinted
// by the item's rarity, a soft glow, and over them a picture chosen by the item's kind.
// Tables, catalogue cues, ball sets, effects and rooms show their pre-rendered picture
// (assets/renders/<kind>_<model>.webp); a cue in colours of its own is photographed on an
// off-screen ItemStage through one queue shared by every picture; avatars and frames are
// painted with the portrait painter; backgrounds show their live backdrop, without plate or glow.
// The picture is at least `height` tall, takes the width it is given, clips what it draws
// and lets the pointer through.
class ItemArt : public bx::Control {
 public:
  struct KindNames {
    std::string_view key;
    std::string_view plural;    // the store's and the inventory's tabs
    std::string_view singular;  // the item screen's title, the worn-item buttons
    std::string_view icon;      // a name of the icon set
  };
  static constexpr std::array<KindNames, 8> KINDS = {{{"CUE", "Tacos", "Taco", "cue"},
                                                      {"TABLE", "Mesas", "Mesa", "table"},
                                                      {"BALLS", "Bolas", "Bolas", "target"},
                                                      {"EFFECT", "Efectos", "Efecto", "star"},
                                                      {"AVATAR", "Avatares", "Avatar", "profile"},
                                                      {"FRAME", "Marcos", "Marco de perfil", "crown"},
                                                      {"BACKGROUND", "Fondos", "Fondo de perfil", "palette"},
                                                      {"ROOM", "Ambientes", "Ambiente", "play"}}};
  // The row of a kind; nullptr for a key outside the table.
  static const KindNames* kind_names(std::string_view kind);

  static constexpr float HEIGHT = 170;
  static constexpr const char* RENDERS = "assets/renders/";
  static constexpr bx::ivec2 SHOT_SIZE{560, 300};
  static constexpr int DEVELOP_FRAMES = 4;  // processed frames before a snapshot is read
  static constexpr double RETRY = 0.1;      // a waiting picture looks at the cache this often
  static constexpr float PLATE_RADIUS = 6;

  explicit ItemArt(StoreItem item, float height = HEIGHT);
  ~ItemArt() override;

  const StoreItem& item() const { return _item; }
  // The chosen picture (pre-rendered, or the snapshot once it came); nullptr for none.
  const std::shared_ptr<bx::Picture>& picture() const { return _picture; }
  // The rarity's colour (COMMON's for a rarity outside the table).
  bx::Color glow() const { return _glow; }
  // Painted content that moves (animated avatar or frame) redraws every second frame.
  bool animated() const { return _animated; }
  // The resource path of the picture shown, "" for none or a snapshot.
  const std::string& source() const { return _source; }
  // Whether this picture waits for (or got) a snapshot.
  bool photographed() const { return _photo; }

  void draw(bx::Canvas& canvas) override;

  // ---- shared by every picture ----
  // Empties the snapshot cache (the store and inventory call it when they close). Queued
  // designs are still photographed and stored in the emptied cache.
  static void forget();
  // The one radial glow texture: opaque white at the centre, white of alpha 0 at the middle of
  // its edges. Tinted by each caller.
  static const std::shared_ptr<bx::Picture>& halo();
  // Draws the halo over a box of side 2 x radii centred on `at`, tinted.
  static void paint_halo(bx::Canvas& canvas, bx::vec2 at, bx::vec2 radii, bx::Color tint);
  // Whether a cue's pre-rendered picture is true to its design: the design's model is in the
  // cue catalogue (an empty design counts as the house cue) and every part colour it gives
  // equals the catalogue's (a text that is not a colour reads as black).
  static bool _is_catalog(const ItemDesign& design);
  // "assets/renders/<kind>_<model>.webp" in lower case, "house" for an empty model; a model
  // of other characters than a-z, 0-9 and "_" gives the kind's house picture.
  static std::string render_path(std::string_view kind, std::string_view model);
  // The house picture of a kind: the house table's and room's pictures, "<kind>_house" else.
  static std::string house_path(std::string_view kind);
  // The pre-rendered picture of a kind's model, the house picture for a table or room without
  // one; nullptr when there is none.
  static std::shared_ptr<bx::Picture> prerendered(std::string_view kind, std::string_view model);
  static constexpr const char* CUP = "assets/renders/cup_champion.webp";
  // The snapshot cache's key of a design: its fields in a fixed order.
  static std::string design_key(const ItemDesign& design);
  // The shared snapshot state, for checks.
  static std::size_t queued();
  static std::size_t cached();
  static bool developing();
  static bool has_shot(const std::string& key);
  static std::uint64_t shots_taken();

 protected:
  void entered_tree() override;
  void process(double dt) override;

 private:
  void choose();
  bx::Task<void> request();
  static void enqueue(const std::string& key, const ItemDesign& design);
  static bx::Task<void> develop();

  StoreItem _item;
  float _height;
  std::shared_ptr<bx::Picture> _picture;
  std::string _source;
  bx::Color _glow;
  bool _animated = false;
  bool _photo = false;
  bool _asked = false;
  int _frame = 0;
  std::string _avatar;  // the painted avatar (avatar and frame items)

  struct Darkroom;
  static Darkroom& darkroom();
};

}  // namespace brelvano
