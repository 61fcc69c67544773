#pragma once
#include <memory>
#include <unordered_map>

#include "engine/render/Renderer.h"

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Surface;

namespace engine {

// What the window and the offscreen backends share: SDL_RenderGeometry drawing and the texture cache
// (one texture per sprite, uploaded on first use and again only when the sprite's pixels change).
class SdlRendererBase : public Renderer {
 public:
  ~SdlRendererBase() override;

  void BeginFrame(Color clear) override;
  void DrawTriangles(const Sprite* texture, BlendMode blend, std::span<const Vertex> vertices,
                     std::span<const int> indices) override;
  void SetClipRect(const ClipRect* rect) override;

  size_t cachedTextureCount() const { return textures_.size(); }
  // For a picture made elsewhere shown in this window (a replay being watched).
  SDL_Renderer* sdlRenderer() const { return sdl_; }

 protected:
  // Call from the subclass destructor, while the SDL renderer still exists.
  void DropTextures();
  // Clears region of the current target and clips what follows to it (BeginRegion).
  void ClearRegion(Color clear, const ClipRect& region);
  SDL_Texture* TextureFor(const Sprite& sprite);
  // Reads the current render target into a new RGBA32 surface (caller frees), or null.
  SDL_Surface* ReadTarget() const;
  static bool SavePng(SDL_Surface* surface, const std::string& path);

  SDL_Renderer* sdl_ = nullptr;

 private:
  struct CachedTexture {
    SDL_Texture* texture = nullptr;
    uint32_t version = 0;
    std::weak_ptr<void> alive;  // expires with the sprite, so its texture can go
  };
  void SweepDeadTextures();

  std::unordered_map<uint64_t, CachedTexture> textures_;
};

}  // namespace engine
