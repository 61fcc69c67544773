/*
 * Fills triangles with SDL_RenderGeometry and keeps one SDL texture per sprite id. A frame starts
 * in BeginFrame or ClearRegion, which reset the per-frame counts and clear the current render
 * target; DrawTriangles then asks TextureFor for an up-to-date texture. The textures belong to
 * sdl_, so the cache has to be emptied before that renderer is destroyed. The frame count paces
 * the sweep of textures whose sprites are gone.
 */
#include "engine/render/SdlRendererBase.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstddef>

#include "engine/core/Log.h"
#include "engine/render/Sprite.h"

namespace engine {

// DrawTriangles reinterprets the Vertex buffer as SDL_Vertex, so a changed size or field offset
// would garble the picture; these checks stop the build instead.
static_assert(sizeof(Vertex) == sizeof(SDL_Vertex), "Vertex must match SDL_Vertex");
static_assert(offsetof(Vertex, color) == offsetof(SDL_Vertex, color), "Vertex must match SDL_Vertex");
static_assert(offsetof(Vertex, uv) == offsetof(SDL_Vertex, tex_coord), "Vertex must match SDL_Vertex");

SdlRendererBase::~SdlRendererBase() { DropTextures(); }

void SdlRendererBase::DropTextures() {
  for (auto& [id, t] : textures_)
    if (t.texture) SDL_DestroyTexture(t.texture);
  textures_.clear();
}

void SdlRendererBase::SweepDeadTextures() {
  for (auto it = textures_.begin(); it != textures_.end();) {
    if (it->second.alive.expired()) {
      SDL_DestroyTexture(it->second.texture);
      it = textures_.erase(it);
    } else {
      ++it;
    }
  }
}

void SdlRendererBase::BeginFrame(Color clear) {
  stats_.drawCalls = 0;
  stats_.triangles = 0;
  if (!sdl_) return;
  // Runs at frame counts 0, 120, 240 and so on, so a dead sprite's texture can stay in the cache
  // for a while before it is destroyed.
  if (stats_.frames % 120 == 0) SweepDeadTextures();
  Color32 c = Color32::From(clear);
  SDL_RenderSetClipRect(sdl_, nullptr);
  SDL_SetRenderDrawBlendMode(sdl_, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(sdl_, c.r, c.g, c.b, 255);
  SDL_RenderClear(sdl_);
}

// Callers check sdl_ and select the render target first. The region is filled as a rectangle
// because SDL_RenderClear ignores the clip and would wipe the part of the last frame that must
// stay.
void SdlRendererBase::ClearRegion(Color clear, const ClipRect& region) {
  if (stats_.frames % 120 == 0) SweepDeadTextures();
  stats_.drawCalls = 0;
  stats_.triangles = 0;
  const Color32 c = Color32::From(clear);
  const SDL_Rect r{region.x, region.y, region.width, region.height};
  SDL_RenderSetClipRect(sdl_, &r);
  SDL_SetRenderDrawBlendMode(sdl_, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(sdl_, c.r, c.g, c.b, 255);
  SDL_RenderFillRect(sdl_, &r);
}

void SdlRendererBase::SetClipRect(const ClipRect* rect) {
  if (!sdl_) return;
  if (!rect) {
    SDL_RenderSetClipRect(sdl_, nullptr);
    return;
  }
  // SDL takes an empty rectangle as "no clip": an empty clip must hide everything instead.
  SDL_Rect r{rect->x, rect->y, rect->width > 0 ? rect->width : 1, rect->height > 0 ? rect->height : 1};
  // This one-pixel rectangle lies wholly above and to the left of the target, so nothing drawn can
  // land in it.
  if (rect->width <= 0 || rect->height <= 0) r = {-2, -2, 1, 1};
  SDL_RenderSetClipRect(sdl_, &r);
}

SDL_Texture* SdlRendererBase::TextureFor(const Sprite& sprite) {
  CachedTexture& entry = textures_[sprite.id()];
  // If the texture was uploaded at version 2 and the sprite is now at 3, creation is skipped and
  // the new pixels go into the same texture.
  if (entry.texture && entry.version == sprite.version()) return entry.texture;
  if (!entry.texture) {
    entry.texture = SDL_CreateTexture(sdl_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, sprite.width(),
                                      sprite.height());
    if (!entry.texture) {
      Log().warn("texture for sprite '{}' ({}x{}) not made: {}", sprite.name, sprite.width(), sprite.height(),
                 SDL_GetError());
      // The lookup above already added an entry; erasing it keeps null textures out of the map and
      // lets the next draw try again. The entry reference is dead from here on.
      textures_.erase(sprite.id());
      return nullptr;
    }
    SDL_SetTextureScaleMode(entry.texture, SDL_ScaleModeLinear);
    entry.alive = sprite.lifeToken();
  }
  SDL_UpdateTexture(entry.texture, nullptr, sprite.pixels(), sprite.width() * 4);
  entry.version = sprite.version();
  ++stats_.textureUploads;
  return entry.texture;
}

void SdlRendererBase::DrawTriangles(const Sprite* texture, BlendMode blend, std::span<const Vertex> vertices,
                                    std::span<const int> indices) {
  if (!sdl_ || vertices.empty() || indices.empty()) return;
  SDL_BlendMode mode = blend == BlendMode::Additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND;
  SDL_Texture* tex = nullptr;
  // SDL takes the blend mode from the texture when there is one and from the renderer's draw state
  // otherwise. A cached texture keeps the mode of its last draw, so it is set on every call.
  if (texture) {
    tex = TextureFor(*texture);
    if (!tex) return;
    SDL_SetTextureBlendMode(tex, mode);
  } else {
    SDL_SetRenderDrawBlendMode(sdl_, mode);
  }
  SDL_RenderGeometry(sdl_, tex, reinterpret_cast<const SDL_Vertex*>(vertices.data()),
                     static_cast<int>(vertices.size()), indices.data(), static_cast<int>(indices.size()));
  ++stats_.drawCalls;
  stats_.triangles += static_cast<int>(indices.size() / 3);
}

SDL_Surface* SdlRendererBase::ReadTarget() const {
  int w = 0, h = 0;
  if (SDL_GetRendererOutputSize(sdl_, &w, &h) != 0) return nullptr;
  if (SDL_Texture* target = SDL_GetRenderTarget(sdl_)) SDL_QueryTexture(target, nullptr, nullptr, &w, &h);
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
  if (!s) return nullptr;
  if (SDL_RenderReadPixels(sdl_, nullptr, SDL_PIXELFORMAT_RGBA32, s->pixels, s->pitch) != 0) {
    Log().warn("reading the frame back failed: {}", SDL_GetError());
    SDL_FreeSurface(s);
    return nullptr;
  }
  return s;
}

bool SdlRendererBase::SavePng(SDL_Surface* surface, const std::string& path) {
  if (!surface) return false;
  if (IMG_SavePNG(surface, path.c_str()) != 0) {
    Log().warn("screenshot {} not written: {}", path, IMG_GetError());
    return false;
  }
  return true;
}

}  // namespace engine
