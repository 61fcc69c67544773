#pragma once
#include <memory>
#include <string>

#include "engine/render/SdlRendererBase.h"

struct SDL_Window;
struct SDL_Texture;

namespace engine {

// A resizable window with an accelerated, vsynced SDL renderer (software when no accelerated one
// exists). Each frame is drawn into a target texture first, so the last frame can be read back for
// a screenshot at any time.
class SdlWindowRenderer : public SdlRendererBase {
 public:
  // Null with a clear message in error when no window can be made (for example: no display).
  static std::unique_ptr<SdlWindowRenderer> Create(const std::string& title, int width, int height,
                                                    std::string& error);
  ~SdlWindowRenderer() override;

  int width() const override;
  int height() const override;
  bool hasPixels() const override { return true; }

  void BeginFrame(Color clear) override;
  bool BeginRegion(Color clear, const ClipRect& region) override;
  void EndFrame() override;
  bool Screenshot(const std::string& path) override;
  bool ReadPixel(int x, int y, Color32& out) const override;

  SDL_Window* window() const { return window_; }
  bool accelerated() const { return accelerated_; }

 private:
  SdlWindowRenderer() = default;
  bool EnsureFrameTexture();

  SDL_Window* window_ = nullptr;
  SDL_Texture* frame_ = nullptr;
  int frameW_ = 0, frameH_ = 0;
  bool accelerated_ = false;
  bool videoInit_ = false;  // this window holds a reference on SDL's video subsystem
};

}  // namespace engine
