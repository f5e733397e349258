#pragma once
#include <string>

#include "platform/render/node3d.h"

namespace bx {
class Camera;
class Viewport;
}  // namespace bx

namespace brelvano {

class Room;

// A room with a table in it, lit by the room's own look and seen from the menu side.
// What the window shows until the table view stands; the room pictures of the tests use it too.
class Showcase : public bx::Node3D {
 public:
  explicit Showcase(const std::string& room_key, const std::string& design = "");

  // The view's environment and shadows for this room.
  void dress(bx::Viewport& view) const;
  // Turns the camera slowly around the table.
  void set_orbit(bool on) { set_process(on); }

  Room* room() const { return _room; }
  bx::Camera* camera() const { return _camera; }

 protected:
  void process(double dt) override;

 private:
  Room* _room;
  bx::Camera* _camera;
  double _angle = 0;
};

}  // namespace brelvano
