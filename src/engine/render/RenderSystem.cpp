/*
 * Keeps a list of drawables it does not own and turns it into frames: copy the list with fresh
 * sort keys, sort it, then draw each entry through a DrawContext. DrawFrame sends the result
 * straight to the backend; DrawFrameIfChanged sends it to a recorder first and shows it only when
 * its sum differs from that of the last shown frame. Each drawable stores its own index in the
 * list, so the two must change together.
 */
#include "engine/render/RenderSystem.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/render/FontLibrary.h"

namespace engine {

RenderSystem::RenderSystem(std::unique_ptr<Renderer> backend)
    : backend_(std::move(backend)), context_(*backend_) {
  camera_.SetPixelSize(backend_->width(), backend_->height());
}

RenderSystem::~RenderSystem() {
  for (auto* d : drawables_) {
    d->system_ = nullptr;
    d->index_ = -1;
  }
}

RenderSystem* RenderSystem::Find() { return Engine::HasCurrent() ? Engine::Current().Get<RenderSystem>() : nullptr; }

void RenderSystem::Register(Drawable* d) {
  if (!d || d->system_ == this) return;
  if (d->system_) d->system_->Unregister(d);
  d->system_ = this;
  d->index_ = static_cast<int>(drawables_.size());
  d->sequence_ = nextSequence_++;
  drawables_.push_back(d);
}

// Removes in constant time by moving the last drawable into the gap: with [A, B, C, D], removing B
// gives [A, D, C] and D's index becomes 1. index_ is reset only after the swap, because d may
// itself be the last entry.
void RenderSystem::Unregister(Drawable* d) {
  if (!d || d->system_ != this) return;
  int i = d->index_;
  if (i >= 0 && i < static_cast<int>(drawables_.size()) && drawables_[i] == d) {
    Drawable* last = drawables_.back();
    drawables_[i] = last;
    last->index_ = i;
    drawables_.pop_back();
  }
  d->system_ = nullptr;
  d->index_ = -1;
}

void RenderSystem::RegisterExisting(Engine& engine) {
  // Drawables enabled before this system was added have not registered yet.
  std::vector<SceneObject*> stack{&engine.scene().root()};
  while (!stack.empty()) {
    SceneObject* obj = stack.back();
    stack.pop_back();
    // This leaves out the whole subtree, as the children are not pushed.
    if (!obj->activeInHierarchy()) continue;
    for (auto& c : obj->components())
      if (auto* d = dynamic_cast<Drawable*>(c.get()); d && d->isActiveAndEnabled()) Register(d);
    for (auto* ch : obj->children()) stack.push_back(ch);
  }
}

void RenderSystem::Render(Engine& engine) {
  if (!scannedScene_) {
    scannedScene_ = true;
    RegisterExisting(engine);
  }
  if (drawEveryFrame) DrawFrame();
}

bool RenderSystem::AnyAnimating() const {
  for (const Drawable* d : drawables_)
    if (d->Animating()) return true;
  return false;
}

void RenderSystem::SortDrawList() {
  sorted_.resize(drawables_.size());
  for (size_t i = 0; i < drawables_.size(); ++i) {
    sorted_[i].drawable = drawables_[i];
    drawables_[i]->MakeSortKey(sorted_[i].key);
  }
  std::sort(sorted_.begin(), sorted_.end(),
            [](const Entry& a, const Entry& b) { return SortKey::Less(a.key, b.key); });
}

void RenderSystem::DrawList(DrawContext& context) {
  camera_.SetPixelSize(backend_->width(), backend_->height());
  context.BeginFrame(camera_);
  SortDrawList();
  ClipRect clip;
  for (auto& e : sorted_) {
    // The clip is set anew for each drawable, so one drawable's rectangle does not carry over to
    // the next.
    context.SetClip(e.drawable->ScreenClip(context, clip) ? &clip : nullptr);
    e.drawable->Draw(context);
  }
  drawnLastFrame_ = sorted_.size();
  context.EndFrame();
}

void RenderSystem::DrawFrame() {
  backend_->BeginFrame(clearColor);
  DrawList(context_);
  backend_->EndFrame();
  shownValid_ = false;  // the next comparison starts from a frame of its own
  FontLibrary::Instance().AfterFrame();  // the frame is out: glyph pages may be dropped now
}

bool RenderSystem::DrawFrameIfChanged() {
  if (!recorder_) {
    recorder_ = std::make_unique<FrameRecorder>(*backend_);
    recordContext_ = std::make_unique<DrawContext>(*recorder_);
  }
  recorder_->BeginFrame(clearColor);
  DrawList(*recordContext_);
  recorder_->EndFrame();
  const uint64_t sum = recorder_->sum();
  // The sums are compared only while shownValid_ holds, so the first call, one after Invalidate
  // and one after DrawFrame each show the frame even if the sums match.
  if (shownValid_ && sum == shownSum_) {
    ++framesSkipped_;
    return false;
  }
  recorder_->Show(shownValid_);
  shownSum_ = sum;
  shownValid_ = true;
  FontLibrary::Instance().AfterFrame();
  return true;
}

}  // namespace engine
