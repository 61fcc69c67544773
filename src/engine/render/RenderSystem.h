#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawContext.h"
#include "engine/render/Drawable.h"
#include "engine/render/FrameRecorder.h"
#include "engine/render/Renderer.h"

namespace engine {

// Draws the scene once per frame: every enabled drawable on an active object, sorted (see SortKey),
// through one backend. The camera's pixel size follows the backend's target each frame.
class RenderSystem : public EngineSystem {
 public:
  explicit RenderSystem(std::unique_ptr<Renderer> backend);
  ~RenderSystem() override;

  Renderer& renderer() { return *backend_; }
  Camera& camera() { return camera_; }
  const Camera& camera() const { return camera_; }
  Color clearColor = Color::Black();
  // Headless runs that only want the last picture draw it on demand (DrawFrame) and skip the rest.
  bool drawEveryFrame = true;

  void Render(Engine& engine) override;
  int order() const override { return 1000; }

  // Draws the frame now (Render calls it); tests may call it without stepping the engine.
  void DrawFrame();
  // Builds the frame and hands it to the backend only when it differs from the last one shown (or
  // after Invalidate: the window lost its picture). True when it was drawn.
  bool DrawFrameIfChanged();
  void Invalidate() { shownValid_ = false; }
  // Whether an enabled drawable moves on its own (see Drawable::Animating).
  bool AnyAnimating() const;
  int64_t framesSkipped() const { return framesSkipped_; }
  // Pixels the last DrawFrameIfChanged that drew put down again (the whole target, or the changes).
  int64_t redrawnPixels() const { return recorder_ ? recorder_->redrawnPixels() : 0; }
  bool Screenshot(const std::string& path) { return backend_->Screenshot(path); }

  void Register(Drawable* d);
  void Unregister(Drawable* d);
  const std::vector<Drawable*>& drawables() const { return drawables_; }
  size_t drawnLastFrame() const { return drawnLastFrame_; }

  // The render system of the running engine, or null when it has none.
  static RenderSystem* Find();

 private:
  void RegisterExisting(Engine& engine);
  void SortDrawList();
  void DrawList(DrawContext& context);

  std::unique_ptr<Renderer> backend_;
  Camera camera_;
  DrawContext context_;
  std::vector<Drawable*> drawables_;
  struct Entry {
    SortKey key;
    Drawable* drawable;
  };
  std::vector<Entry> sorted_;
  uint32_t nextSequence_ = 0;
  size_t drawnLastFrame_ = 0;
  bool scannedScene_ = false;
  // The frame built to be compared with the one on screen, and what that one summed to.
  std::unique_ptr<FrameRecorder> recorder_;
  std::unique_ptr<DrawContext> recordContext_;
  uint64_t shownSum_ = 0;
  bool shownValid_ = false;
  int64_t framesSkipped_ = 0;
};

}  // namespace engine
