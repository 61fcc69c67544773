/*
 * Draws with SDL's software renderer into a memory surface that is both the render target and the
 * picture read back. The constructor makes the surface, then the renderer on it; when either
 * fails, sdl_ stays null and the reads return false. SDL queues draw commands, so a flush must
 * come before the pixels are looked at.
 */
#include "engine/render/OffscreenRenderer.h"

#include <SDL.h>

#include <algorithm>

#include "engine/core/Log.h"

namespace engine {

OffscreenRenderer::OffscreenRenderer(int width, int height)
    : width_(std::max(1, width)), height_(std::max(1, height)) {
  surface_ = SDL_CreateRGBSurfaceWithFormat(0, width_, height_, 32, SDL_PIXELFORMAT_RGBA32);
  if (surface_) sdl_ = SDL_CreateSoftwareRenderer(surface_);
  if (!sdl_) {
    error_ = std::string("offscreen renderer not made: ") + SDL_GetError();
    Log().error("{}", error_);
  }
}

OffscreenRenderer::~OffscreenRenderer() {
  DropTextures();
  if (sdl_) SDL_DestroyRenderer(sdl_);
  sdl_ = nullptr;
  if (surface_) SDL_FreeSurface(surface_);
}

// The surface keeps the last frame: what lies outside region stays.
bool OffscreenRenderer::BeginRegion(Color clear, const ClipRect& region) {
  if (!sdl_) return false;
  ClearRegion(clear, region);
  return true;
}

void OffscreenRenderer::EndFrame() {
  if (sdl_) {
    SDL_RenderFlush(sdl_);
    SDL_RenderPresent(sdl_);
  }
  ++stats_.frames;
}

bool OffscreenRenderer::Screenshot(const std::string& path) {
  if (!sdl_) {
    Log().warn("screenshot {} not taken: {}", path, error_);
    return false;
  }
  SDL_RenderFlush(sdl_);
  return SavePng(surface_, path);
}

bool OffscreenRenderer::ReadPixel(int x, int y, Color32& out) const {
  if (!sdl_ || x < 0 || y < 0 || x >= width_ || y >= height_) return false;
  SDL_RenderFlush(sdl_);
  // Rows are pitch bytes apart, which may be more than width * 4: the pixel x = 3, y = 2 starts at
  // byte 2 * pitch + 12.
  const auto* row = static_cast<const uint8_t*>(surface_->pixels) + static_cast<size_t>(y) * surface_->pitch;
  const uint8_t* p = row + static_cast<size_t>(x) * 4;
  out = {p[0], p[1], p[2], p[3]};
  return true;
}

}  // namespace engine
