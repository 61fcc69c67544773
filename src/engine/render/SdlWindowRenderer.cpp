/*
 * Opens an SDL window, draws each frame into a texture of the window's pixel size and copies that
 * to the window. BeginFrame or BeginRegion selects the texture as render target, the base class
 * draws, and EndFrame switches back, copies and presents. The texture outlives the present, so
 * BeginRegion can redraw just a part, and Screenshot and ReadPixel can read the last frame.
 * Without render target support frame_ stays null and drawing goes straight to the window.
 */
#include "engine/render/SdlWindowRenderer.h"

#include <SDL.h>

#include <cstdlib>
#include <cstring>

#include "engine/core/Log.h"

namespace engine {

namespace {

// SDL falls back to these when no display answers; a window on them is never seen. They are
// only fine when someone asked for them by name (tests, recording tools).
bool InvisibleDriverNotAskedFor() {
  const char* driver = SDL_GetCurrentVideoDriver();
  if (!driver) return false;
  const bool invisible = std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0;
  const char* asked = std::getenv("SDL_VIDEODRIVER");
  // An SDL_VIDEODRIVER set to an empty string counts as not asking.
  return invisible && !(asked && *asked);
}

}  // namespace

std::unique_ptr<SdlWindowRenderer> SdlWindowRenderer::Create(const std::string& title, int width, int height,
                                                              std::string& error) {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    error = std::string("no display: ") + SDL_GetError();
    return nullptr;
  }
  // The object exists before the window does, so on each early return below its destructor undoes
  // just what was made so far, including the video init.
  std::unique_ptr<SdlWindowRenderer> r(new SdlWindowRenderer());
  r->videoInit_ = true;
  if (InvisibleDriverNotAskedFor()) {
    error = std::string("SDL could only offer its invisible '") + SDL_GetCurrentVideoDriver() + "' driver";
    return nullptr;
  }
  r->window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!r->window_) {
    error = std::string("no display: the window could not be opened: ") + SDL_GetError();
    return nullptr;
  }
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
  r->sdl_ = SDL_CreateRenderer(r->window_, -1,
                               SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC | SDL_RENDERER_TARGETTEXTURE);
  // Recorded before the fallback, so it stays false when the software renderer is used.
  r->accelerated_ = r->sdl_ != nullptr;
  if (!r->sdl_) {
    Log().warn("no accelerated renderer ({}), drawing in software", SDL_GetError());
    r->sdl_ = SDL_CreateRenderer(r->window_, -1, SDL_RENDERER_SOFTWARE);
  }
  if (!r->sdl_) {
    error = std::string("no renderer for the window: ") + SDL_GetError();
    return nullptr;
  }
  SDL_RendererInfo info{};
  SDL_GetRendererInfo(r->sdl_, &info);
  Log().info("window {}x{} with renderer '{}'", r->width(), r->height(), info.name ? info.name : "?");
  return r;
}

// Things go before what they depend on: textures, renderer, window, video subsystem. The cache
// must be emptied here, or the base destructor would destroy textures after their renderer is
// gone.
SdlWindowRenderer::~SdlWindowRenderer() {
  DropTextures();
  if (frame_) SDL_DestroyTexture(frame_);
  if (sdl_) SDL_DestroyRenderer(sdl_);
  sdl_ = nullptr;
  if (window_) SDL_DestroyWindow(window_);
  if (videoInit_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

int SdlWindowRenderer::width() const {
  int w = 1, h = 1;
  if (sdl_) SDL_GetRendererOutputSize(sdl_, &w, &h);
  return w;
}

int SdlWindowRenderer::height() const {
  int w = 1, h = 1;
  if (sdl_) SDL_GetRendererOutputSize(sdl_, &w, &h);
  return h;
}

bool SdlWindowRenderer::EnsureFrameTexture() {
  if (!SDL_RenderTargetSupported(sdl_)) return false;
  int w = width(), h = height();
  // A resize from 800x600 to 1000x600 drops the old texture and its picture with it. If creating
  // the new one fails, frame_ is null and the next BeginFrame tries again.
  if (frame_ && w == frameW_ && h == frameH_) return true;
  if (frame_) SDL_DestroyTexture(frame_);
  frame_ = SDL_CreateTexture(sdl_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, w, h);
  frameW_ = w;
  frameH_ = h;
  return frame_ != nullptr;
}

void SdlWindowRenderer::BeginFrame(Color clear) {
  // The target is chosen first, as the base class clears whichever one is current.
  if (sdl_) SDL_SetRenderTarget(sdl_, EnsureFrameTexture() ? frame_ : nullptr);
  SdlRendererBase::BeginFrame(clear);
}

bool SdlWindowRenderer::BeginRegion(Color clear, const ClipRect& region) {
  // Only a frame texture of the window's size still holds the last frame.
  if (!sdl_ || !frame_ || frameW_ != width() || frameH_ != height()) return false;
  SDL_SetRenderTarget(sdl_, frame_);
  ClearRegion(clear, region);
  return true;
}

void SdlWindowRenderer::EndFrame() {
  if (sdl_) {
    if (frame_ && SDL_GetRenderTarget(sdl_) == frame_) {
      SDL_SetRenderTarget(sdl_, nullptr);
      // The texture replaces the window's pixels without blending. It is copied whole even after
      // BeginRegion, since SDL does not promise to keep the window's back buffer across presents.
      SDL_SetTextureBlendMode(frame_, SDL_BLENDMODE_NONE);
      SDL_RenderCopy(sdl_, frame_, nullptr, nullptr);
    }
    SDL_RenderPresent(sdl_);
  }
  ++stats_.frames;
}

bool SdlWindowRenderer::Screenshot(const std::string& path) {
  if (!sdl_) return false;
  if (!frame_) Log().warn("no frame texture: the screenshot reads the window as it is now");
  // ReadTarget reads the current target, so frame_ is selected for the read and the earlier target
  // put back, which lets a frame in progress go on drawing where it was.
  SDL_Texture* before = SDL_GetRenderTarget(sdl_);
  if (frame_) SDL_SetRenderTarget(sdl_, frame_);
  SDL_Surface* s = ReadTarget();
  SDL_SetRenderTarget(sdl_, before);
  bool ok = SavePng(s, path);
  if (s) SDL_FreeSurface(s);
  return ok;
}

bool SdlWindowRenderer::ReadPixel(int x, int y, Color32& out) const {
  if (!sdl_ || !frame_ || x < 0 || y < 0 || x >= frameW_ || y >= frameH_) return false;
  SDL_Texture* before = SDL_GetRenderTarget(sdl_);
  SDL_SetRenderTarget(sdl_, frame_);
  SDL_Rect r{x, y, 1, 1};
  uint8_t p[4] = {};
  bool ok = SDL_RenderReadPixels(sdl_, &r, SDL_PIXELFORMAT_RGBA32, p, 4) == 0;
  SDL_SetRenderTarget(sdl_, before);
  // On a failed read out keeps the caller's value.
  if (ok) out = {p[0], p[1], p[2], p[3]};
  return ok;
}

}  // namespace engine
