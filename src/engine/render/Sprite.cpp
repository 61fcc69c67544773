/*
 * Holds a picture's pixels and lets their painting be put off. A deferred sprite waits in one
 * static queue of weak pointers until a first pixel access or PaintPending runs Paint. Either
 * route empties painter_, which is what marks the sprite painted, so the queue later passes over
 * it.
 */
#include "engine/render/Sprite.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <deque>

namespace engine {
namespace {
std::atomic<uint64_t> g_nextSpriteId{1};

// Deferred sprites in the order they were made; gone or painted ones are skipped.
std::deque<std::weak_ptr<Sprite>>& Pending() {
  static std::deque<std::weak_ptr<Sprite>> pending;
  return pending;
}
}  // namespace

Sprite::Sprite(int width, int height, float ppu, Vec2 piv)
    : pixelsPerUnit(ppu > 0 ? ppu : 100.f),
      pivot(piv),
      width_(std::max(1, width)),
      height_(std::max(1, height)),
      pixels_(static_cast<size_t>(width_) * height_, Color32{0, 0, 0, 0}),
      id_(g_nextSpriteId++),
      token_(std::make_shared<int>(0)) {}

std::shared_ptr<Sprite> Sprite::Create(int width, int height, float ppu, Vec2 piv) {
  return std::make_shared<Sprite>(width, height, ppu, piv);
}

std::shared_ptr<Sprite> Sprite::Deferred(int width, int height, float ppu, Vec2 piv, Painter painter) {
  // Built as 0 by 0, which the constructor raises to a single pixel, so the full-size buffer is
  // not allocated before the real size is set.
  auto s = std::make_shared<Sprite>(0, 0, ppu, piv);
  s->width_ = std::max(1, width);
  s->height_ = std::max(1, height);
  s->pixels_.clear();
  s->pixels_.shrink_to_fit();
  s->painter_ = std::move(painter);
  if (s->painter_) {
    // The sweep runs only at sizes that are powers of two from 256 up (256 & 255 is 0, 257 & 256
    // is not), so most pushes skip the scan.
    auto& pending = Pending();
    // Pictures that were painted or dropped leave their places behind: sweep them now and then.
    if (pending.size() >= 256 && (pending.size() & (pending.size() - 1)) == 0)
      std::erase_if(pending, [](const std::weak_ptr<Sprite>& w) {
        auto alive = w.lock();
        return !alive || alive->painted();
      });
    pending.push_back(s);
  } else s->pixels_.assign(static_cast<size_t>(s->width_) * s->height_, Color32{0, 0, 0, 0});
  return s;
}

void Sprite::Paint() {
  // painter_ must be empty before the call: otherwise pixels() inside the painter would enter
  // Paint again without end.
  Painter painter = std::move(painter_);
  painter_ = nullptr;  // the painter reads pixels() too
  pixels_.assign(static_cast<size_t>(width_) * height_, Color32{0, 0, 0, 0});
  painter(*this);
  MarkChanged();
}

bool Sprite::PaintPending(double seconds) {
  using Clock = std::chrono::steady_clock;
  const auto deadline = Clock::now() + std::chrono::duration<double>(seconds);
  auto& pending = Pending();
  while (!pending.empty()) {
    std::shared_ptr<Sprite> next = pending.front().lock();
    pending.pop_front();
    if (!next || next->painted()) continue;
    next->Paint();
    // The clock is read only after a paint, so even a budget of zero paints one waiting sprite.
    if (Clock::now() >= deadline) break;
  }
  return !pending.empty();
}

size_t Sprite::pendingCount() {
  auto& pending = Pending();
  return static_cast<size_t>(std::count_if(pending.begin(), pending.end(), [](const std::weak_ptr<Sprite>& w) {
    auto s = w.lock();
    return s && !s->painted();
  }));
}

Color32 Sprite::GetPixel(int x, int y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return {0, 0, 0, 0};
  return pixels()[static_cast<size_t>(y) * width_ + x];
}

void Sprite::SetPixel(int x, int y, Color32 c) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  // The version stays as it is, so a caller calls MarkChanged() once after its last pixel.
  pixels()[static_cast<size_t>(y) * width_ + x] = c;
}

}  // namespace engine
