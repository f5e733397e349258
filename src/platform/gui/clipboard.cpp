/*
 * Stores each text privately and, while SDL video runs, in the system clipboard too; reading
 * prefers the system's text.
 */
#include "platform/gui/clipboard.h"

#include <SDL.h>

namespace bx {
namespace {
std::string& own_clipboard() {
  static std::string s;
  return s;
}
}  // namespace

void Clipboard::set(const std::string& text) {
  own_clipboard() = text;
  if (SDL_WasInit(SDL_INIT_VIDEO)) SDL_SetClipboardText(text.c_str());
}

std::string Clipboard::get() {
  if (SDL_WasInit(SDL_INIT_VIDEO) && SDL_HasClipboardText()) {
    char* t = SDL_GetClipboardText();
    std::string s = t ? t : "";
    // SDL allocated this text, so SDL must free it.
    SDL_free(t);
    // Empty system text falls through to the private copy.
    if (!s.empty()) return s;
  }
  return own_clipboard();
}

}  // namespace bx
