/*
 * Stores looks in maps and hands them out by control kind and entry name. The setters replace an
 * entry and return the theme, so calls can be chained; the getters return a pointer into the map,
 * or null when there is no entry, which lets a caller tell a missing entry from a stored zero.
 * Theme::fallback() fills one theme with a look for the built-in kinds through the same setters.
 */
#include "platform/gui/theme.h"

#include "platform/base/resources.h"
#include "platform/gui/style_box_flat.h"
#include "platform/text/font_face.h"

namespace bx {
namespace {
template <class M, class K>
auto* find_in(const M& m, const K& k) {
  auto it = m.find(k);
  return it == m.end() ? nullptr : &it->second;
}
}  // namespace

const std::shared_ptr<Theme>& Theme::fallback() {
  // Built on the first call and shared from then on, so a change made through the returned pointer
  // reaches every user of the fallback.
  static std::shared_ptr<Theme> t = [] {
    auto th = std::make_shared<Theme>();
    th->default_font = FontFace::load_or_fallback(resource_path("assets/fonts/Barlow-Medium.ttf"));
    th->default_font_size = 20;
    Color text(0.95f, 0.96f, 1.0f), dim(0.6f, 0.65f, 0.75f);
    // Every box gets corner radius 6 and a margin of 8 on each side, so it adds 16 to the
    // content's width and height. With the default width of 0 no border is drawn.
    auto box = [](Color c, Color edge = Color(0, 0, 0, 0), float w = 0) {
      return std::make_shared<StyleBoxFlat>(c, 6, 8, edge, w);
    };
    th->set_color("label", "font_color", text);
    th->set_style("panel", "panel", box(Color(0.1f, 0.12f, 0.2f)));
    th->set_constant("box", "separation", 4);
    th->set_constant("grid", "h_separation", 4);
    th->set_constant("grid", "v_separation", 4);
    for (const char* kind : {"button", "option_list"}) {
      th->set_style(kind, "normal", box(Color(0.17f, 0.27f, 0.5f)));
      th->set_style(kind, "hover", box(Color(0.22f, 0.34f, 0.6f)));
      th->set_style(kind, "pressed", box(Color(0.1f, 0.17f, 0.35f)));
      th->set_style(kind, "disabled", box(Color(0.15f, 0.17f, 0.25f, 0.75f)));
      // The background's alpha is 0, so StyleBoxFlat::draw paints just the border and what lies
      // beneath stays visible. The focus boxes of the text field and the spin box work the same
      // way.
      th->set_style(kind, "focus", box(Color(0, 0, 0, 0), text, 2));
      th->set_color(kind, "font_color", text);
      th->set_color(kind, "font_disabled_color", text.with_alpha(0.42f));
      th->set_constant(kind, "h_separation", 10);
    }
    th->set_style("text_field", "normal", box(Color(0.04f, 0.07f, 0.15f), Color(0.2f, 0.29f, 0.49f), 2));
    // Has the same margins as "normal", so the text doesn't shift when the field gains focus.
    th->set_style("text_field", "focus", box(Color(0, 0, 0, 0), Color(0.25f, 0.85f, 1.0f), 2));
    th->set_style("text_field", "read_only", box(Color(0.06f, 0.1f, 0.2f, 0.6f), Color(0.2f, 0.29f, 0.49f, 0.4f), 2));
    th->set_color("text_field", "font_color", text);
    th->set_color("text_field", "font_placeholder_color", dim.with_alpha(0.75f));
    th->set_color("text_field", "font_uneditable_color", dim);
    th->set_color("text_field", "caret_color", Color(0.95f, 0.76f, 0.31f));
    th->set_color("text_field", "selection_color", Color(0.25f, 0.55f, 1.0f, 0.4f));
    th->set_style("slider", "track", box(Color(0.04f, 0.07f, 0.15f), Color(0.2f, 0.29f, 0.49f), 1));
    th->set_style("slider", "fill", box(Color(0.25f, 0.85f, 1.0f)));
    th->set_style("progress_bar", "background", box(Color(0.04f, 0.07f, 0.15f)));
    th->set_style("progress_bar", "fill", box(Color(0.25f, 0.85f, 1.0f)));
    th->set_style("scroll_bar", "track", box(Color(0, 0, 0, 0.15f)));
    // The three states look alike here, but each gets a box of its own, so changing one leaves the
    // others as they are.
    for (const char* s : {"grabber", "grabber_highlight", "grabber_pressed"})
      th->set_style("scroll_bar", s, box(Color(0.2f, 0.29f, 0.49f)));
    th->set_style("popup_menu", "panel", box(Color(0.06f, 0.1f, 0.2f), Color(0.2f, 0.29f, 0.49f), 2));
    th->set_style("popup_menu", "hover", box(Color(0.1f, 0.17f, 0.33f)));
    th->set_constant("popup_menu", "v_separation", 8);
    th->set_color("popup_menu", "font_color", text);
    th->set_style("tooltip", "panel", box(Color(0.06f, 0.1f, 0.2f, 0.95f), Color(0.2f, 0.29f, 0.49f), 1));
    th->set_color("tooltip", "font_color", text);
    // SpinBox::arrange copies this box's margins to the field inside, so they also decide where
    // the number stands.
    th->set_style("spin_box", "normal", box(Color(0.04f, 0.07f, 0.15f), Color(0.2f, 0.29f, 0.49f), 2));
    th->set_style("spin_box", "focus", box(Color(0, 0, 0, 0), Color(0.25f, 0.85f, 1.0f), 2));
    return th;
  }();
  return t;
}

// Like the other setters, it calls note_change before touching its map. Code that adds a setter
// should keep that call.
Theme& Theme::set_color(const std::string& kind, const std::string& name, Color c) {
  note_change();
  _colors[{kind, name}] = c;
  return *this;
}
// The box is shared, not copied: one box may serve several entries, and editing it directly
// changes them all without passing through note_change.
Theme& Theme::set_style(const std::string& kind, const std::string& name, std::shared_ptr<StyleBox> s) {
  note_change();
  _styles[{kind, name}] = std::move(s);
  return *this;
}
Theme& Theme::set_constant(const std::string& kind, const std::string& name, float v) {
  note_change();
  _constants[{kind, name}] = v;
  return *this;
}
// Fonts and font sizes are keyed by kind alone, so a kind has one of each, while colours, styles,
// constants and pictures also need a name.
Theme& Theme::set_font(const std::string& kind, std::shared_ptr<FontFace> f) {
  note_change();
  _fonts[kind] = std::move(f);
  return *this;
}
Theme& Theme::set_font_size(const std::string& kind, float size) {
  note_change();
  _font_sizes[kind] = size;
  return *this;
}
Theme& Theme::set_picture(const std::string& kind, const std::string& name, std::shared_ptr<Picture> p) {
  note_change();
  _pictures[{kind, name}] = std::move(p);
  return *this;
}

const Color* Theme::color(const std::string& kind, const std::string& name) const {
  return find_in(_colors, Key{kind, name});
}
// There are two levels of null: a null result means no entry, while a result pointing to an empty
// shared_ptr means that a null box was stored. Fonts and pictures follow the same pattern.
const std::shared_ptr<StyleBox>* Theme::style(const std::string& kind, const std::string& name) const {
  return find_in(_styles, Key{kind, name});
}
const float* Theme::constant(const std::string& kind, const std::string& name) const {
  return find_in(_constants, Key{kind, name});
}
const std::shared_ptr<FontFace>* Theme::font(const std::string& kind) const { return find_in(_fonts, kind); }
const float* Theme::font_size(const std::string& kind) const { return find_in(_font_sizes, kind); }
const std::shared_ptr<Picture>* Theme::picture(const std::string& kind, const std::string& name) const {
  return find_in(_pictures, Key{kind, name});
}

}  // namespace bx
