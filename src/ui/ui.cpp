/*
 * Supplies the look that screens share: a theme, factories for labels, buttons, panels and layout
 * boxes, small animations, and text formats for numbers, prices, dates and spans. The theme and
 * the factories meet through kind names: theme() registers styles under a name, and a label or
 * button only carries that name, so both sides must build it alike. Factories hand the widget to
 * the caller as a unique_ptr. The formatters take server JSON and give a fixed result for values
 * they cannot read. The font cache and the random generator of sheen() are the only state kept
 * between calls.
 */
#include "ui/ui.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <random>

#include "core/sfx.h"
#include "platform/base/loop.h"
#include "platform/base/resources.h"
#include "platform/base/tween.h"
#include "platform/gui/box.h"
#include "platform/gui/button.h"
#include "platform/gui/label.h"
#include "platform/gui/margin_box.h"
#include "platform/gui/panel_box.h"
#include "platform/gui/picture.h"
#include "platform/gui/picture_rect.h"
#include "platform/gui/shader_rect.h"
#include "platform/gui/style_box_flat.h"
#include "platform/gui/theme.h"
#include "platform/os/device.h"
#include "platform/text/font_face.h"
#include "ui/art/portrait.h"
#include "ui/smooth_scroll.h"

namespace brelvano {

namespace {

// A server value as a real: numbers as they are, numeric texts read, the rest 0.
double real_of(const nlohmann::json& v) {
  if (v.is_number()) return v.get<double>();
  if (v.is_boolean()) return v.get<bool>() ? 1.0 : 0.0;
  if (v.is_string()) {
    const std::string& s = v.get_ref<const std::string&>();
    char* end = nullptr;
    double d = std::strtod(s.c_str(), &end);
    // strtod() stops at the first character it cannot use, so "12abc" gives 12, while "abc" leaves
    // end at the start and falls through to 0. It also accepts "inf" and "nan", which is why
    // number() and duration() test for finite values.
    if (end != s.c_str()) return d;
  }
  return 0.0;
}

// Reads exactly count digits and checks the length as it goes, so a short text gives false. On
// false, out holds only a partial value and must not be used. From "2024-05", position 5 and count
// 2 give 5.
bool digits(std::string_view s, size_t from, size_t count, int& out) {
  out = 0;
  for (size_t i = from; i < from + count; ++i) {
    if (i >= s.size() || s[i] < '0' || s[i] > '9') return false;
    out = out * 10 + (s[i] - '0');
  }
  return true;
}

// Days since 1970-01-01 of a civil date (proleptic Gregorian).
long long days_from_civil(long long y, unsigned m, unsigned d) {
  // January and February count as months of the year before. The leap day then ends the year, and
  // one formula fits all month lengths.
  y -= m <= 2;
  // Division truncates towards zero, so negative years are shifted by 399 first to round down to
  // their 400-year era.
  const long long era = (y >= 0 ? y : y - 399) / 400;
  const unsigned yoe = static_cast<unsigned>(y - era * 400);
  // Day of a year that starts on 1 March: 1 March gives 0 and 1 January gives 306. Adding -3 to
  // the unsigned m wraps round but still ends at m - 3.
  const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  // An era has 146097 days, and 719468 days lie between 1 March of year 0 and 1 January 1970. For
  // that January date the era is 4 and doe is 135080, so 584388 + 135080 - 719468 gives 0.
  return era * 146097 + static_cast<long long>(doe) - 719468;
}

// The inverse of days_from_civil(): day 0 gives 1 January 1970, and negative days work too.
void civil_from_days(long long z, long long& y, unsigned& m, unsigned& d) {
  z += 719468;
  const long long era = (z >= 0 ? z : z - 146096) / 146097;
  const unsigned doe = static_cast<unsigned>(z - era * 146097);
  // Takes the leap days out of doe before dividing by 365; otherwise the last days of a long era
  // would count as an extra year.
  const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  y = static_cast<long long>(yoe) + era * 400;
  const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const unsigned mp = (5 * doy + 2) / 153;
  d = doy - (153 * mp + 2) / 5 + 1;
  // mp counts from March, so 0 becomes 3 and 10 becomes 1. The next line moves January and
  // February back into their own calendar year.
  m = mp < 10 ? mp + 3 : mp - 9;
  y += m <= 2;
}

// The button kinds of the theme. Each has two entries: with text (24 px sides) and
// icon-only (14 px sides); an unknown kind looks like "secondary".
constexpr std::array<std::string_view, 4> BUTTON_KINDS{"primary", "secondary", "danger", "quiet"};
// skin() tells the states apart by these exact texts, and theme() stores each style under the same
// text.
constexpr std::array<const char*, 5> BUTTON_STATES{"normal", "hover", "pressed", "disabled", "focus"};

// Used by theme() to register and by button() to look up, so the names always agree. "danger"
// without text gives "button_danger_icon"; an unknown kind with text gives "button_secondary".
std::string button_theme_kind(std::string_view kind, bool has_text) {
  if (std::find(BUTTON_KINDS.begin(), BUTTON_KINDS.end(), kind) == BUTTON_KINDS.end()) kind = "secondary";
  return "button_" + std::string(kind) + (has_text ? "" : "_icon");
}

// The label kinds of the theme, one per font, with the size and colour a label of that
// font has unless it asks for others.
struct LabelKind {
  std::string_view kind;
  std::string_view font;
  float size;
  bx::Color color;
};
// Two positions matter: label_kind_of() falls back to row 0, and paragraph() takes row 1.
constexpr std::array<LabelKind, 5> LABEL_KINDS{{
    {"label", Ui::FONT, 20, Ui::CREAM},
    {"paragraph", Ui::FONT, 20, Ui::MUTED},
    {"label_bold", Ui::FONT_BOLD, 20, Ui::CREAM},
    {"heading", Ui::FONT_HEAD, 28, Ui::CREAM},
    {"label_logo", Ui::FONT_LOGO, 20, Ui::CREAM},
}};

// "label" and "paragraph" share a font, so the paragraph row is passed over here and is reached
// only through paragraph().
const LabelKind& label_kind_of(std::string_view font) {
  for (const auto& k : LABEL_KINDS)
    if (k.font == font && k.kind != "paragraph") return k;
  return LABEL_KINDS[0];
}

// Size and colour are set on the label only where they differ from its kind; the others are left
// to the theme.
std::unique_ptr<bx::Label> make_label(const LabelKind& kind, std::string text, float size, bx::Color color) {
  auto l = std::make_unique<bx::Label>(std::move(text));
  l->set_kind(std::string(kind.kind));
  if (size != kind.size) l->set_font_size(size);
  if (color != kind.color) l->set_color(color);
  return l;
}

constexpr const char* MONTHS[12] = {"ene", "feb", "mar", "abr", "may", "jun",
                                    "jul", "ago", "sep", "oct", "nov", "dic"};

}  // namespace

// ---- fonts, style boxes, theme ----

std::shared_ptr<bx::FontFace> Ui::face(std::string_view font) {
  // Each font is loaded once and then shared, and whatever load_or_fallback() returned is what
  // stays. std::less<> allows a lookup by string_view without building a string.
  static std::map<std::string, std::shared_ptr<bx::FontFace>, std::less<>> faces;
  auto it = faces.find(font);
  if (it != faces.end()) return it->second;
  auto f = bx::FontFace::load_or_fallback(bx::resource_path(font));
  faces.emplace(std::string(font), f);
  return f;
}

PlateRef Ui::plate(Color color, float pad, Color edge, float cut) {
  // The edge's alpha is multiplied by the fill's, so both fade together: an edge of 0.8 on a fill
  // of 0.5 is drawn at 0.4.
  return Plate::make(color.lightened(0.07f), color.darkened(0.28f), edge.with_alpha(edge.a * color.a), pad, cut);
}

std::shared_ptr<bx::StyleBoxFlat> Ui::box(Color color, float radius, float pad, Color border, float width) {
  auto b = std::make_shared<bx::StyleBoxFlat>(color, radius, pad, border, width);
  b->aa = 0.7f;
  return b;
}

// Makes a new style on each call, so the caller may change the result without touching another
// entry. The order of the tests matters: focus is settled first for all kinds, then everything
// about "quiet", then the disabled look that the other kinds share.
std::shared_ptr<bx::StyleBox> Ui::skin(std::string_view kind, std::string_view state) {
  if (state == "focus") {
    auto p = Plate::make(CLEAR, CLEAR, CREAM, 10, kind == "quiet" ? 0 : 12);
    p->width = 2;
    p->edge_bottom = CREAM;
    return p;
  }
  if (kind == "quiet") {
    // Normal and disabled both give alpha 0, so a quiet button has no visible background until it
    // is hovered or pressed.
    const float a = state == "hover" ? 0.1f : state == "pressed" ? 0.18f : 0.0f;
    return box(CYAN.with_alpha(a), 8, 10);
  }
  if (state == "disabled")
    return Plate::make(Color::rgb8(0x1b2440, 0.75f), Color::rgb8(0x121930, 0.75f), LINE.with_alpha(0.45f), 10, 12);

  struct Look {
    Color top, bottom, edge, glow;
    float gloss;
  };
  Look look;
  if (kind == "primary")
    look = {Color::rgb8(0xffe6a0), Color::rgb8(0xd8932a), Color::rgb8(0xfff3cf), AMBER.with_alpha(0.45f), 0.22f};
  else if (kind == "danger")
    look = {Color::rgb8(0xa5344a), Color::rgb8(0x571526), Color::rgb8(0xff8d9a), CORAL.with_alpha(0.35f), 0.07f};
  else  // "secondary", and any kind it does not know
    look = {Color::rgb8(0x2b4684), Color::rgb8(0x152449), Color::rgb8(0x6f97e6), BLUE.with_alpha(0.4f), 0.07f};

  // The look holds the normal state, and hover and pressed adjust it. At rest only "primary"
  // glows, with 5; hovering gives each of these kinds 14, and pressing gives 4 and removes the
  // gloss.
  Color top = look.top, bottom = look.bottom;
  float gloss = look.gloss, glow_size = kind == "primary" ? 5.0f : 0.0f;
  if (state == "hover") {
    top = top.lightened(0.12f);
    bottom = bottom.lightened(0.12f);
    glow_size = 14;
  } else if (state == "pressed") {
    top = top.darkened(0.2f);
    bottom = bottom.darkened(0.2f);
    gloss = 0;
    glow_size = 4;
  }
  auto p = Plate::make(top, bottom, look.edge, 10, 12);
  p->gloss = gloss;
  p->glow = look.glow;
  p->glow_size = glow_size;
  return p;
}

std::shared_ptr<bx::Theme> Ui::theme() {
  auto th = std::make_shared<bx::Theme>();
  th->default_font = face(FONT);
  th->default_font_size = 20;
  for (const auto& k : LABEL_KINDS) {
    const std::string kind(k.kind);
    th->set_font(kind, face(k.font));
    th->set_font_size(kind, k.size);
    th->set_color(kind, "font_color", k.color);
  }

  for (std::string_view kind : BUTTON_KINDS) {
    const Color text_color = kind == "primary" ? INK : CREAM;
    for (bool has_text : {true, false}) {
      const std::string k = button_theme_kind(kind, has_text);
      const float side = has_text ? 24.0f : 14.0f;
      for (const char* state : BUTTON_STATES) {
        auto s = skin(kind, state);
        // Changes the two sides only and keeps the top and bottom padding that skin() chose. Text
        // and icon-only entries need different sides, which works because each has its own style
        // object.
        s->set_margin(0, side);
        s->set_margin(2, side);
        th->set_style(k, state, s);
      }
      for (const char* name :
           {"font_color", "font_hover_color", "font_pressed_color", "font_focus_color", "font_hover_pressed_color"})
        th->set_color(k, name, text_color);
      th->set_color(k, "font_disabled_color", CREAM.with_alpha(0.42f));
      th->set_font(k, face(FONT_HEAD));
      th->set_font_size(k, 25);
      th->set_constant(k, "h_separation", 10);
    }
  }

  for (const char* kind : {"text_field", "spin_box"}) {
    th->set_style(kind, "normal", box(WELL, 8, 14, LINE, 2));
    th->set_style(kind, "focus", box(CLEAR, 8, 14, CYAN, 2));
    th->set_style(kind, "read_only", box(PANEL.with_alpha(0.6f), 8, 14, LINE.with_alpha(0.4f), 2));
  }
  th->set_color("text_field", "font_color", CREAM);
  th->set_color("text_field", "font_placeholder_color", MUTED.with_alpha(0.75f));
  th->set_color("text_field", "caret_color", AMBER);
  th->set_color("text_field", "font_uneditable_color", MUTED);

  th->set_style("scroll", "panel", std::make_shared<bx::StyleBox>());
  th->set_style("panel", "panel", plate(PANEL, 20));

  th->set_style("scroll_bar", "track", box(Color(0, 0, 0, 0.15f), 4, 4));
  for (const char* s : {"grabber", "grabber_highlight", "grabber_pressed"})
    th->set_style("scroll_bar", s, box(LINE, 4, 4));

  th->set_style("slider", "track", box(WELL, 5, 5, LINE, 1));
  {
    auto fill = Plate::make(CYAN, BLUE, CLEAR, 5);
    fill->radius = 5;
    for (const char* s : {"fill", "fill_highlight"}) th->set_style("slider", s, fill);
  }
  // A 34 px cream disc with a one-pixel soft edge.
  auto knob = bx::Picture::generate(34, 34, [](int x, int y) {
    // Measured from the pixel's centre to the disc's centre. Pixel (0, 16) lies about 16.51 away
    // and gets alpha 0.49, a corner lies beyond 17 and gets 0, and pixels within 16 are opaque.
    const float d = std::hypot(x + 0.5f - 17.0f, y + 0.5f - 17.0f);
    return CREAM.with_alpha(std::clamp(17.0f - d, 0.0f, 1.0f));
  });
  for (const char* s : {"knob", "knob_highlight", "knob_disabled"}) th->set_picture("slider", s, knob);

  th->set_style("progress_bar", "background", box(WELL, 5, 4, LINE.with_alpha(0.8f), 1));
  {
    auto fill = Plate::make(CYAN, BLUE, CLEAR, 4);
    fill->radius = 5;
    fill->glow = CYAN.with_alpha(0.25f);
    fill->glow_size = 4;
    th->set_style("progress_bar", "fill", fill);
  }

  th->set_style("option_list", "normal", box(WELL, 8, 14, LINE, 2));
  th->set_style("option_list", "hover", box(PANEL_HI, 6, 14, LINE, 2));
  th->set_style("option_list", "pressed", box(PANEL_HI, 6, 14, LINE, 2));
  th->set_style("option_list", "focus", box(CLEAR, 6, 14, AMBER, 2));
  th->set_style("option_list", "disabled", box(PANEL.with_alpha(0.6f), 8, 14, LINE.with_alpha(0.4f), 2));
  th->set_color("option_list", "font_color", CREAM);
  th->set_color("option_list", "font_disabled_color", MUTED);

  th->set_style("popup_menu", "panel", box(PANEL, 6, 10, LINE, 2));
  th->set_style("popup_menu", "hover", box(PANEL_HI, 4, 6));
  th->set_constant("popup_menu", "v_separation", 18);
  th->set_color("popup_menu", "font_color", CREAM);
  return th;
}

// ---- text and pictures ----

std::unique_ptr<bx::Label> Ui::label(std::string text, float size, Color color, std::string_view font) {
  // An empty font name means the plain one.
  const LabelKind& kind = label_kind_of(font.empty() ? FONT : font);
  auto l = make_label(kind, std::move(text), size, color);
  // A font outside the four keeps the plain kind's colours and is the label's own.
  if (!font.empty() && kind.font != font) l->set_font(face(font));
  return l;
}

std::unique_ptr<bx::Label> Ui::paragraph(std::string text, float size, Color color) {
  auto l = make_label(LABEL_KINDS[1], std::move(text), size, color);
  // Wrapping needs a width to break the text at, so the paragraph asks its parent for all the free
  // width.
  l->set_wrap(true);
  l->set_h_flags(bx::SIZE_EXPAND_FILL);
  return l;
}

std::unique_ptr<bx::Label> Ui::heading(std::string text, float size) {
  return label(std::move(text), size, CREAM, FONT_HEAD);
}

std::string Ui::icon_file(std::string_view name) { return "assets/icons/" + std::string(name) + ".svg"; }

std::unique_ptr<bx::PictureRect> Ui::icon(std::string_view name, float size, Color color) {
  auto p = std::make_unique<bx::PictureRect>(icon_file(name));
  p->set_fit(bx::PictureRect::Fit::ASPECT_CENTERED);
  p->set_min_size({size, size});
  p->set_v_flags(bx::SIZE_SHRINK_CENTER);
  p->set_tint(color);
  // Lets clicks and hovering pass to the control the icon lies on.
  p->set_mouse_filter(bx::MouseFilter::IGNORE);
  return p;
}

std::unique_ptr<Portrait> Ui::avatar(const json& id, float size) {
  return std::make_unique<Portrait>(id, std::string(), size * 1.16f);
}

// ---- buttons and motion ----

std::unique_ptr<bx::Button> Ui::button(std::string text, std::function<void()> action, std::string_view kind,
                                       std::string_view icon_name) {
  // Read before text is moved into the button, after which its content can no longer be relied on.
  const bool has_text = !text.empty();
  auto b = std::make_unique<bx::Button>(std::move(text));
  b->set_kind(button_theme_kind(kind, has_text));
  b->set_min_size({64, 60});
  if (!icon_name.empty()) {
    b->set_icon(icon_file(icon_name));
    b->set_icon_max_width(28);
    // Beside a text the icon needs no minimum width from here, so it drops to 0. An icon-only
    // button keeps 64 by 60.
    if (has_text) b->set_min_size({0, 60});
  }
  if (kind != "quiet") lively(b.get());
  bx::Button* raw = b.get();
  b->pressed.connect(raw, [action = std::move(action)] {
    // The click is played before the action, which may take the button off the screen. Both the
    // sound player and the action may be absent.
    if (Sfx* sfx = Sfx::current_or_null()) sfx->play("click", 0.6);
    if (action) action();
  });
  return b;
}

namespace {
// Animates the scale of a control from its present value, so a new movement can start in the
// middle of another. It does nothing outside the tree.
void scale_to(bx::Control* c, float target, double seconds) {
  if (!c->inside_tree()) return;
  // A disabled button may shrink but not grow: a target of 1.05 becomes 1, while 0.965 stays.
  if (auto* b = dynamic_cast<bx::Button*>(c); b && b->disabled()) target = std::min(target, 1.0f);
  // Set on each call because layout may have changed the size; scaling from an old pivot would
  // shift the control sideways.
  c->set_pivot(c->size() * 0.5f);
  // The tween's functions run on later frames, when the control may be gone, so they go through a
  // weak reference.
  bx::Weak<bx::Control> w(c);
  bx::tween(c)
      .prop<bx::vec2>(
          "scale", [w] { return w ? w->scale() : bx::vec2(1); },
          [w](const bx::vec2& v) {
            if (w) w->set_scale(v);
          },
          bx::vec2(target), seconds)
      .ease(target >= 1.0f ? bx::Trans::BACK : bx::Trans::QUAD, bx::EaseDir::OUT);
}
}  // namespace

// Releasing a button brings it to 1 and not to grow_to, so it grows again only when the pointer
// next enters.
void Ui::lively(bx::Control* control, float grow_to) {
  control->mouse_entered_signal.connect(control, [control, grow_to] { scale_to(control, grow_to, 0.16); });
  control->mouse_exited_signal.connect(control, [control] { scale_to(control, 1.0f, 0.14); });
  if (auto* b = dynamic_cast<bx::Button*>(control)) {
    b->button_down.connect(b, [b] { scale_to(b, 0.965f, 0.06); });
    b->button_up.connect(b, [b] { scale_to(b, 1.0f, 0.18); });
  }
}

void Ui::sheen(bx::Control* control, float every, float strength, Color tint) {
  static std::mt19937 rng{std::random_device{}()};
  auto s = std::make_unique<bx::ShaderRect>("ui_sheen");
  s->set_preset(bx::Preset::FULL_RECT);
  s->set_mouse_filter(bx::MouseFilter::IGNORE);
  s->set_param("every", every);
  s->set_param("strength", strength);
  // A random start keeps several sheens on one screen from moving in step. The lower bound of 1e-3
  // keeps the range valid when every is 0 or negative.
  s->set_param("offset", std::uniform_real_distribution<float>(0.0f, std::max(every, 1e-3f))(rng));
  s->set_param("tint", tint);
  control->add(std::move(s));
}

void Ui::enter(const std::vector<bx::Control*>& controls, float step) {
  for (size_t i = 0; i < controls.size(); ++i) {
    bx::Control* c = controls[i];
    if (!c) continue;
    // Hidden at once, so a control that is still waiting for its turn does not show before it
    // fades in.
    c->set_alpha(0);
    bx::Weak<bx::Control> w(c);
    bx::tween(c)
        .prop<float>(
            "alpha", [w] { return w ? w->alpha() : 1.0f; },
            [w](const float& a) {
              if (w) w->set_alpha(a);
            },
            1.0f, 0.2)
        .delay(static_cast<double>(std::min<size_t>(i, 12)) * step);
  }
}

std::unique_ptr<bx::ShaderRect> Ui::backdrop(int kind) {
  auto s = std::make_unique<bx::ShaderRect>(kind < 5 ? "ui_back" : "card_back");
  s->set_preset(bx::Preset::FULL_RECT);
  s->set_h_flags(bx::SIZE_EXPAND_FILL);
  s->set_v_flags(bx::SIZE_EXPAND_FILL);
  s->set_mouse_filter(bx::MouseFilter::IGNORE);
  s->set_param("kind", kind);
  s->set_param("aspect", 1.0f);
  bx::ShaderRect* raw = s.get();
  // The shader needs the real proportions, so they are sent again at each resize: 1280 by 720
  // gives 1.78. The lower bound of 1 avoids a division by zero while the height is 0.
  s->resized.connect(raw, [raw] {
    raw->set_param("aspect", raw->size().x / std::max(raw->size().y, 1.0f));
  });
  return s;
}

// ---- layout ----

std::unique_ptr<bx::Box> Ui::row(float gap) { return std::make_unique<bx::Box>(false, gap); }
std::unique_ptr<bx::Box> Ui::column(float gap) { return std::make_unique<bx::Box>(true, gap); }

// Takes up free space in both directions. One on each side of a widget in a row centres it.
std::unique_ptr<bx::Control> Ui::spacer() {
  auto c = std::make_unique<bx::Control>("spacer");
  c->set_h_flags(bx::SIZE_EXPAND_FILL);
  c->set_v_flags(bx::SIZE_EXPAND_FILL);
  c->set_mouse_filter(bx::MouseFilter::IGNORE);
  return c;
}

std::unique_ptr<bx::PanelBox> Ui::panel(std::unique_ptr<bx::Control> content, Color color, float pad) {
  auto p = std::make_unique<bx::PanelBox>();
  p->set_style_override("panel", plate(color, pad));
  // Null content is allowed and gives an empty panel.
  if (content) p->add(std::move(content));
  return p;
}

std::unique_ptr<SmoothScroll> Ui::scroll(std::unique_ptr<bx::Control> content) {
  auto s = std::make_unique<SmoothScroll>(true);
  s->set_h_flags(bx::SIZE_EXPAND_FILL);
  s->set_v_flags(bx::SIZE_EXPAND_FILL);
  auto margin = std::make_unique<bx::MarginBox>(bx::vec4(6, 0, 16, 0));
  margin->set_h_flags(bx::SIZE_EXPAND_FILL);
  if (content) {
    // The margin stands between the scroll and the content, so it has to pass on the content's
    // vertical flags. They are read before the move below empties the pointer. The horizontal
    // flags are replaced, whatever the caller set.
    margin->set_v_flags(content->v_flags());
    content->set_h_flags(bx::SIZE_EXPAND_FILL);
    margin->add(std::move(content));
  }
  s->add(std::move(margin));
  return s;
}

void Ui::clear(bx::Node* node) {
  if (!node) return;
  // A node outside the tree may have no loop of its own, so the current one serves instead.
  bx::Loop* loop = node->loop() ? node->loop() : bx::Loop::current_or_null();
  // Goes from the last child to the first. Each child leaves the tree now, but the queued lambda
  // holds it until the next frame; with no loop at all it is released at the end of its pass.
  while (node->child_count() > 0) {
    std::shared_ptr<bx::Node> child(node->remove_child(node->child(node->child_count() - 1)));
    // Freed on the next frame, so a handler of the child that asked for this can finish.
    if (loop) loop->next_frame([child] {});
  }
}

// ---- tables and formats ----

Ui::Color Ui::ball_color(int number) {
  // Numbers 9 to 15 share the colours of 1 to 7, so 9 becomes 1 and 15 becomes 7, while 8 keeps
  // its own. Anything outside 0 to 15 takes entry 0, which also keeps the index in range.
  if (number >= 9 && number <= 15) number -= 8;
  if (number < 0 || number > 8) number = 0;
  return BALL_COLORS[static_cast<size_t>(number)];
}

// A string comes back without the quotes that dump() would add, null becomes an empty text, and
// other values are written as JSON, so 12 gives "12".
std::string Ui::text_of(const json& value) {
  if (value.is_string()) return value.get<std::string>();
  if (value.is_null()) return {};
  return value.dump();
}

std::pair<std::string, Ui::Color> Ui::rarity(const json& key) {
  const RarityRow& row = RARITY[static_cast<size_t>(rarity_rank(key))];
  return {std::string(row.name), row.color};
}

// An unknown key gets rank 0, the same as the first row, so rarity() can use the result as an
// index without a check.
int Ui::rarity_rank(const json& key) {
  const std::string k = text_of(key);
  for (size_t i = 0; i < RARITY.size(); ++i)
    if (RARITY[i].key == k) return static_cast<int>(i);
  return 0;
}

std::string Ui::number(double value) {
  // NaN and both infinities are shown as 0.
  if (!std::isfinite(value)) value = 0;
  // Beyond this the digits are not worth showing exactly; keeps the cast defined.
  constexpr double LIMIT = 9.0e18;
  value = std::round(value);  // halves away from zero
  if (value > LIMIT) value = LIMIT;
  if (value < -LIMIT) value = -LIMIT;
  long long n = static_cast<long long>(value);
  const bool negative = n < 0;
  // LIMIT keeps n above the smallest long long, the one value whose negation would overflow.
  unsigned long long u = negative ? static_cast<unsigned long long>(-n) : static_cast<unsigned long long>(n);
  std::string digits = std::to_string(u);
  std::string out;
  out.reserve(digits.size() + digits.size() / 3 + 1);
  if (negative) out.push_back('-');
  for (size_t i = 0; i < digits.size(); ++i) {
    // A dot goes in wherever the digits still to come are a multiple of three. For 1234567 that is
    // before the 2 and before the 5, giving "1.234.567"; the test of i keeps "123" from starting
    // with a dot.
    if (i > 0 && (digits.size() - i) % 3 == 0) out.push_back('.');
    out.push_back(digits[i]);
  }
  return out;
}

std::string Ui::number(const json& value) { return number(real_of(value)); }

// 1500 gives "1.500 monedas" for COINS and "$1.500 USD" for USD. Amounts are rounded to whole
// units by number().
std::string Ui::money(const json& value, std::string_view currency) {
  if (currency == "COINS") return number(value) + " monedas";
  return "$" + number(value) + " " + std::string(currency);
}

std::string Ui::price(const json& value, std::string_view currency) {
  // The test uses the value before rounding, and null counts as free too.
  if (value.is_null() || real_of(value) == 0.0) return "Gratis";
  return money(value, currency);
}

// Shows the time in the device's own zone; the overload below takes the offset as an argument, so
// its result depends on its input alone.
std::string Ui::date(const json& iso) { return date(iso, bx::os::utc_offset_minutes()); }

std::string Ui::date(const json& iso, int utc_offset_minutes) {
  constexpr const char* NONE = "—";
  if (!iso.is_string()) return NONE;
  const std::string& s = iso.get_ref<const std::string&>();
  if (s.empty()) return NONE;
  int year, month, day, hour, minute, second;
  // Expects a date, a "T" or a space, and a time with seconds. Text after the seconds is not read,
  // and the time is taken as UTC.
  const bool ok = digits(s, 0, 4, year) && s.size() > 4 && s[4] == '-' && digits(s, 5, 2, month) &&
                  s.size() > 7 && s[7] == '-' && digits(s, 8, 2, day) && s.size() > 10 &&
                  (s[10] == 'T' || s[10] == ' ') && digits(s, 11, 2, hour) && s.size() > 13 &&
                  s[13] == ':' && digits(s, 14, 2, minute) && s.size() > 16 && s[16] == ':' &&
                  digits(s, 17, 2, second);
  // ok has to be tested first: after a failed part the later numbers were never set. Second 60 is
  // let through for leap seconds and simply counts on into the next minute.
  if (!ok || month < 1 || month > 12 || day < 1 || day > 31 || hour > 23 || minute > 59 || second > 60)
    return NONE;
  // The offset is added to the total seconds and not to the hour, so day, month and year roll over
  // by themselves. "2024-05-01T00:30:00" with -300 minutes becomes "30 abr, 7:30 p. m.".
  long long t = days_from_civil(year, static_cast<unsigned>(month), static_cast<unsigned>(day)) * 86400LL +
                hour * 3600LL + minute * 60LL + second + utc_offset_minutes * 60LL;
  // Rounds down for times before 1970 as well: t = -1 gives day -1 and second 86399, where plain
  // division would give day 0 and a negative time.
  long long days = t >= 0 ? t / 86400 : (t - 86399) / 86400;
  long long secs = t - days * 86400;
  long long y;
  unsigned m, d;
  civil_from_days(days, y, m, d);
  const int h = static_cast<int>(secs / 3600);
  const int min = static_cast<int>(secs % 3600 / 60);
  // Hours 0 and 12 are both shown as 12, and 13 becomes 1.
  const int h12 = h % 12 == 0 ? 12 : h % 12;
  char buf[64];
  std::snprintf(buf, sizeof buf, "%u %s, %d:%02d %s", d, MONTHS[m - 1], h12, min, h < 12 ? "a. m." : "p. m.");
  return buf;
}

std::string Ui::duration(const json& seconds) {
  double v = real_of(seconds);
  if (!std::isfinite(v)) v = 0;
  // Parts of a second are cut off, not rounded, so 59.9 gives "0:59".
  v = std::trunc(v);
  // Limited before the cast, which is undefined for a double that does not fit a long long.
  if (std::fabs(v) > 9.0e15) v = std::copysign(9.0e15, v);
  long long s = static_cast<long long>(v);
  // A negative span shows its sign once, in front ("-1:05"), not inside the seconds.
  const char* sign = s < 0 ? "-" : "";
  if (s < 0) s = -s;
  char buf[48];
  // Minutes are not split into hours: 65 gives "1:05" and 3725 gives "62:05".
  std::snprintf(buf, sizeof buf, "%s%lld:%02lld", sign, s / 60, s % 60);
  return buf;
}

}  // namespace brelvano
