#pragma once
#include <initializer_list>
#include <memory>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "platform/base/color.h"
#include "platform/base/math.h"
#include "platform/gui/style_box.h"

namespace brelvano {

// The style box behind most panels, cards and buttons: a vertical two-colour gradient
// with rounded and chamfered corners, an optional lean, outer glow, gloss band and outline.
class Plate : public bx::StyleBox {
 public:
  using Color = bx::Color;

  Color top{0, 0, 0, 1};
  Color bottom{0, 0, 0, 1};
  Color edge_top{0, 0, 0, 0};     // transparent: no outline of its own
  Color edge_bottom{0, 0, 0, 0};
  float width = 1.5f;             // outline width
  float radius = 10.0f;
  float cut = 0.0f;               // chamfer of the top-left and bottom-right corners
  float skew = 0.0f;              // x shifts by -(y - vertical centre) * skew
  Color glow{0, 0, 0, 0};
  float glow_size = 0.0f;
  float gloss = 0.0f;

  // top a, bottom b, edge_top edge, edge_bottom the edge darkened by 0.45 at alpha × 0.8.
  static std::shared_ptr<Plate> make(Color a, Color b, Color edge = Color(0, 0, 0, 0), float pad = 12,
                                     float cut = 0);
  std::shared_ptr<Plate> copy() const { return std::make_shared<Plate>(*this); }

  // Sets fields by name ("top", "radius", "glow_size", ..., or "margin_left", "margin_top",
  // "margin_right", "margin_bottom", "margin" for all four) and gives the plate back.
  // A colour given to a number field, or a number to a colour field, is ignored.
  using Value = std::variant<float, Color>;
  Plate& with(std::initializer_list<std::pair<std::string_view, Value>> changes);
  Plate& with(std::string_view field, Value value);

  // The closed outline of the rectangle grown by `grow` on every side, clockwise from
  // the top-left corner: 24 points, or 16 when `cut` is set, so the body and the
  // glow's outer edge pair up point by point.
  std::vector<bx::vec2> outline(const bx::Rect2& rect, float grow = 0.0f) const;

  // What drawing into a rectangle puts down, in order: glow, fill, gloss, outline.
  struct Paint {
    // Glow: triangles (three vertices each).
    std::vector<bx::vec2> glow_points;
    std::vector<Color> glow_colors;
    // Fill and gloss: fans from their first point.
    std::vector<bx::vec2> fill_points;
    std::vector<Color> fill_colors;
    std::vector<bx::vec2> gloss_points;
    std::vector<Color> gloss_colors;
    // Outline: a closed anti-aliased line.
    std::vector<bx::vec2> line_points;
    std::vector<Color> line_colors;
    float line_width = 0;
    bool empty() const {
      return glow_points.empty() && fill_points.empty() && gloss_points.empty() && line_points.empty();
    }
  };
  Paint paint(const bx::Rect2& rect) const;

  void draw(bx::Canvas& canvas, bx::Rect2 rect) const override;
};

using PlateRef = std::shared_ptr<Plate>;

}  // namespace brelvano
