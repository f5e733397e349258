#pragma once
#include <functional>
#include <string>

#include "platform/base/color.h"
#include "platform/gui/button.h"
#include "ui/lobby/stand_picture.h"

namespace bx {
class Label;
}

namespace brelvano {

// One of the home screen's four big mode buttons: a picture over a glow in the mode's
// tone, and below it the title, a line, a live line and a call to action. The whole card
// is one button.
class ModeCard : public bx::Button {
 public:
  static constexpr float TEXTS = 168;  // height of the text block at the bottom
  static constexpr float TITLE_SIZE = 33;
  static constexpr float ABOUT_SIZE = 18;

  ModeCard(std::string title, std::string about, std::string call_to, StandPicture::Kind picture, bx::Color tone,
           std::function<void()> action);

  void show_picture(StandPicture::Kind picture);
  // The live line; amber unless told.
  void show_live(const std::string& text, bx::Color color = bx::Color::rgb8(0xf2c14e));
  bx::Label* live() const { return _live; }
  StandPicture::Kind picture() const { return _picture; }

  void draw(bx::Canvas& canvas) override;

 protected:
  void activate() override;

 private:
  StandPicture::Kind _picture;
  bx::Color _tone;
  void fit_texts();

  std::function<void()> _action;
  bx::Label* _title = nullptr;
  bx::Label* _about = nullptr;
  bx::Label* _live = nullptr;
};

}  // namespace brelvano
