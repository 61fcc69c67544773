// What the page tells the game between frames (a hidden tab gets no frames, so these cannot wait
// for the event queue): hiding the page is the application going to the background (save, flush),
// and fonts a language needed have arrived.
#include <emscripten.h>

#include "engine/lang/Localization.h"
#include "engine/platform/Platform.h"
#include "engine/render/FontLibrary.h"

extern "C" {

EMSCRIPTEN_KEEPALIVE void tamblor_page_hidden() {
  if (auto* platform = engine::Platform::TryGet()) platform->RaisePause(true);
}

EMSCRIPTEN_KEEPALIVE void tamblor_page_shown() {
  if (auto* platform = engine::Platform::TryGet()) platform->RaisePause(false);
}

EMSCRIPTEN_KEEPALIVE void tamblor_fonts_arrived() {
  engine::FontLibrary::Instance().Refresh();
  // Texts lay themselves out again as on a language switch, now with the new faces.
  if (auto* lang = engine::Localization::TryGet()) lang->onLanguageChanged.Invoke(lang->language());
}

}
