/*
 * Hands text entry to SDL, and does nothing while SDL's video subsystem isn't initialised.
 */
#include "platform/gui/text_input.h"

#include <SDL.h>


namespace bx {
void TextInput::start(KeyboardHint, Rect2 r) {
  if (!SDL_WasInit(SDL_INIT_VIDEO)) return;
  SDL_Rect rect{static_cast<int>(r.pos.x), static_cast<int>(r.pos.y), static_cast<int>(r.size.x),
                static_cast<int>(r.size.y)};
  // Set first, so that entry starts with the field's place known.
  SDL_SetTextInputRect(&rect);
  SDL_StartTextInput();
}

void TextInput::stop() {
  if (!SDL_WasInit(SDL_INIT_VIDEO)) return;
  SDL_StopTextInput();
}

}  // namespace bx
