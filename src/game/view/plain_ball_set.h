#pragma once
#include <map>
#include <memory>
#include <string>

#include "game/finish.h"
#include "platform/base/math.h"
#include "platform/render/mesh.h"
#include "platform/render/node3d.h"

namespace bx {
class MeshNode;
}

namespace brelvano {

// Sixteen plain spheres in the ball colours, racked: what the view shows until the real
// ball set with its skins and effects stands in its place. Offers the same calls the view
// and the aim tools use (`balls`, `rack`, `refine`, `surround`, `paint`).
class PlainBallSet : public bx::Node3D {
 public:
  struct Ball {
    bx::MeshNode* node = nullptr;
    bx::vec2 pos{0, 0};
    bool pocketed = false;
    bool sinking = false;
  };

  PlainBallSet();

  std::map<int, Ball> balls;

  void rack();
  // Spheres of the current quality level's detail.
  void refine();
  // The room's lighting values; kept for the skins of the real set.
  void surround(const Values& values) { _surround = values; }
  const Values& surroundings() const { return _surround; }
  void paint(const std::string& skin) { _skin = skin; }
  void place(int n, bx::vec2 p, bool pocketed = false);

 private:
  Values _surround;
  std::string _skin;
  int _detail_level = -1;
};

}  // namespace brelvano
