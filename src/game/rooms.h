#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "game/finish.h"
#include "game/rooms/catalogue.h"
#include "game/shapes.h"
#include "platform/base/color.h"
#include "platform/base/math.h"
#include "platform/render/mesh_data.h"
#include "platform/render/node3d.h"

namespace bx {
class MeshNode;
class MultiMeshNode;
class TextLabel;
}  // namespace bx

namespace brelvano {

// The light look of one room, read by the table view (background, fog, lights, sky, ball
// reflections) and by the lobby's table browser (`name`).
struct RoomEntry {
  std::string key;
  std::string name;
  bx::Color back;
  float ambient;
  bx::Color light;
  float energy;
  bx::Color fill;
  float fill_energy;
  bx::Color room;
  bx::Color lamp;
  bx::Color sign;
};

// The scenery around the table, built once in code by the scene builder of its key. What
// stands on the floor beside the table is the near part (always shown); walls, wall
// decoration, lamps, skies and the logo sign are the far part, shown only in menu mode.
// Every irregular size or colour is a fixed hash of loop indices, so a key always builds
// the same room.
class Room : public bx::Node3D {
 public:
  static constexpr float FLOOR = -8.2f;
  static constexpr float WALL_Z = -27.0f;
  static constexpr float TOP = 22.0f;
  static constexpr const char* HOUSE = "royal_club";

  // The catalogue, in its order.
  static const std::vector<RoomEntry> ALL;
  // The record of a key; the house record for a key the catalogue lacks.
  static const RoomEntry& of(std::string_view key);
  static bool known(std::string_view key);

  // A key the catalogue lacks (also "") builds the house room.
  explicit Room(std::string_view key = HOUSE);

  // The key actually built.
  std::string id;
  // The far part: the room's first child.
  bx::Node3D* far = nullptr;
  // The sign's two words, first word first (3D text labels).
  std::vector<bx::TextLabel*> sign_parts;

  // The widest neighbourhood one joined mesh spans (room units; see `_join`), so culling and
  // the width on screen still judge a piece of furniture rather than the whole room.
  static constexpr float JOIN_SPAN = 12.0f;

  // frac(v) = v - floor(v), the base of every fixed scatter.
  static double frac(double v);

  struct Wash {
    bx::vec3 centre;
    float radius;
    bx::Color color;
  };

 private:
  using Profile = Shapes::Profile;
  using Points = std::vector<bx::vec3>;

  // Placement into the build target.
  bx::MeshNode* _put(bx::MeshData mesh, const MaterialPtr& material, bx::vec3 at = bx::vec3(0),
                     bx::vec3 turn = bx::vec3(0));
  bx::MultiMeshNode* _many(const bx::MeshData& mesh, const MaterialPtr& material, const std::vector<bx::mat4>& spots,
                           const std::vector<bx::Color>& colors = {});
  bx::MeshNode* _block(bx::vec3 size, const MaterialPtr& material, bx::vec3 at, bx::vec3 turn = bx::vec3(0),
                       float bevel = 0.08f);
  bx::MeshNode* _bar(bx::vec3 a, bx::vec3 b, float radius, const MaterialPtr& material);
  bx::MeshNode* _lathe(const Profile& profile, int sides, const MaterialPtr& material, bx::vec3 at,
                       bx::vec3 turn = bx::vec3(0), bool flat = false, float unit = 1.0f);
  static bx::MeshData _ball(float radius, int sides = 32);
  // A `_ball` placed with coarser stand-ins for while it is small in the picture.
  bx::MeshNode* _put_ball(float radius, int sides, const MaterialPtr& material, bx::vec3 at = bx::vec3(0),
                          bx::vec3 turn = bx::vec3(0));
  static MaterialPtr _tinted(float roughness, bool lit = false);

  // Shared scenery.
  void _floor(Kind kind, bx::Color a, bx::Color b, float roughness, const Values& more = {});
  void _rug(bx::Color a, bx::Color b, bx::Color border);
  void _walls(Kind kind, bx::Color a, bx::Color b, float roughness, const std::vector<Wash>& washes,
              const Values& more = {});
  void _sign(bx::Color color);
  void _lamps(const MaterialPtr& shade, bx::Color inside, const MaterialPtr& cord, std::string_view shape = "bell");

  // Furniture.
  void _armchair(const MaterialPtr& leather, const MaterialPtr& legs, bx::vec3 at, float turn, float width = 5.0f);
  void _stool(const MaterialPtr& seat, const MaterialPtr& metal, bx::vec3 at);
  void _side_table(const MaterialPtr& top, const MaterialPtr& metal, bx::vec3 at);
  void _cue_rack(const MaterialPtr& wood, bx::vec3 at);
  void _picture(const MaterialPtr& frame, const MaterialPtr& art, bx::vec3 at, bx::vec2 size);
  void _bottles(bx::vec3 at, float width, int rows, const MaterialPtr& shelf, const MaterialPtr& back);
  void _curtain(const MaterialPtr& material, float from, float to, float bottom, float top, float z, int folds);
  void _spot(const MaterialPtr& body, bx::Color beam, bx::vec3 at, float big = 1.0f);
  void _screen(bx::vec3 at, bx::vec2 size, bx::Color tone, std::string_view title, std::string_view score);

  // Glowing lines and backdrops.
  bx::MeshNode* _neon(const Points& points, bx::Color color, float radius = 0.13f, float energy = 4.0f,
                      int smooth_steps = 1);
  void _skyline(float z, float base, float tall, bx::Color tone, float salt, int count = 26);
  void _sky(bx::Color low, bx::Color high, float z = -44.0f, float bottom = -14.0f, float top = 34.0f);
  void _stars(int count, float z, float bottom);
  static constexpr const char* LOGO_FONT = "assets/fonts/BarlowCondensed-ExtraBoldItalic.ttf";
  // A 3D text label in the logo font, centred on `at`, facing +z; the outline in the same colour, faint.
  bx::TextLabel* _label(std::string_view text, bx::Color color, bx::vec3 at, int font_size, float pixel_size,
                     int outline);

  // The scene builders, one per key of rooms/catalogue.h, each in rooms/<key>.cpp.
#define BRELVANO_ROOM_BUILDER(key, ...) void _##key();
  BRELVANO_ROOMS(BRELVANO_ROOM_BUILDER)
#undef BRELVANO_ROOM_BUILDER

  // Key to scene builder, covering every key of the catalogue.
  using Builder = void (Room::*)();
  static const std::vector<std::pair<std::string_view, Builder>>& _builders();

  // Pieces beside each other that share a parent, a material and their shadow are joined into
  // one mesh: a room is drawn as a few dozen meshes rather than over a hundred small ones, each
  // of which costs the driver a draw. Only pieces `_put` placed whose mesh, material and
  // placement stayed as built join; transparent, mirrored and stand-in carrying pieces stay apart.
  struct Piece {
    bx::MeshNode* node;
    std::shared_ptr<bx::Mesh> mesh;
    bx::MeshData data;
  };
  void _join();

  // The build target: the room itself for the near part, `far` afterwards.
  bx::Node3D* _to = nullptr;
  // What `_put` placed, until `_join` has run.
  std::vector<Piece> _pieces;
  // The floor `_floor` laid, which `_rug` cuts.
  bx::MeshNode* _ground = nullptr;
};

// Helpers the scene builders share.
namespace room {
inline bx::Color hex(std::uint32_t rgb) { return bx::Color::rgb8(rgb); }
// Rotation by Euler angles composed as about y, times about x, times about z.
bx::quat turn(bx::vec3 euler);
// A full transform: translation, then the turn, then the scale.
bx::mat4 place(bx::vec3 at, bx::vec3 euler = bx::vec3(0), bx::vec3 scale = bx::vec3(1));
inline float lerp(float a, float b, float t) { return a + (b - a) * t; }
// A triangular prism centred on the origin: base along x at the bottom, apex up, extruded along z.
bx::MeshData prism(bx::vec3 size);
}  // namespace room

}  // namespace brelvano
