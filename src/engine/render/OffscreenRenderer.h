#pragma once
#include <string>

#include "engine/render/SdlRendererBase.h"

struct SDL_Surface;

namespace engine {

// SDL's software renderer drawing into an RGBA surface of a fixed pixel size: real pixels with no
// display, for headless runs and screenshots.
class OffscreenRenderer : public SdlRendererBase {
 public:
  OffscreenRenderer(int width, int height);
  ~OffscreenRenderer() override;

  bool ok() const { return sdl_ != nullptr; }
  const std::string& error() const { return error_; }

  int width() const override { return width_; }
  int height() const override { return height_; }
  bool hasPixels() const override { return ok(); }

  bool BeginRegion(Color clear, const ClipRect& region) override;
  void EndFrame() override;
  bool Screenshot(const std::string& path) override;
  bool ReadPixel(int x, int y, Color32& out) const override;
  // The pixels drawn so far (a replay shown in another window sends them there).
  SDL_Surface* surface() const { return surface_; }

 private:
  int width_, height_;
  SDL_Surface* surface_ = nullptr;
  std::string error_;
};

}  // namespace engine
