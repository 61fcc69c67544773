/*
 * Loads picture files into sprites through SDL_image and copies rectangles out of existing
 * sprites. Both return a new sprite with its own pixels, or null when there is nothing to return.
 */
#include "engine/render/SpriteFile.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>

#include "engine/render/Sprite.h"

namespace engine {

std::shared_ptr<Sprite> SpriteFile::Load(const std::string& path, std::string& error) {
  SDL_Surface* loaded = IMG_Load(path.c_str());
  if (!loaded) {
    error = IMG_GetError();
    return nullptr;
  }
  // Converting to one format lets the copy loop rely on four bytes per pixel in the order r, g, b,
  // a.
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(loaded);
  if (!rgba) {
    error = SDL_GetError();
    return nullptr;
  }
  if (rgba->w <= 0 || rgba->h <= 0 || rgba->w > kMaxSide || rgba->h > kMaxSide) {
    error = "picture of " + std::to_string(rgba->w) + " x " + std::to_string(rgba->h) + " pixels";
    SDL_FreeSurface(rgba);
    return nullptr;
  }
  auto sprite = Sprite::Create(rgba->w, rgba->h, 1.f);
  SDL_LockSurface(rgba);
  for (int y = 0; y < rgba->h; ++y) {
    // Rows are stepped by pitch because a surface may pad them beyond width * 4 bytes.
    const auto* row = static_cast<const uint8_t*>(rgba->pixels) + static_cast<ptrdiff_t>(y) * rgba->pitch;
    for (int x = 0; x < rgba->w; ++x) {
      const uint8_t* p = row + x * 4;
      sprite->SetPixel(x, y, Color32{p[0], p[1], p[2], p[3]});
    }
  }
  SDL_UnlockSurface(rgba);
  SDL_FreeSurface(rgba);
  return sprite;
}

std::shared_ptr<Sprite> SpriteFile::Cut(const Sprite& source, int x, int y, int w, int h, Vec2 pivot) {
  // Both corners are clamped, so the overhang is cut off and not shifted: x = -4 with w = 10 keeps
  // columns 0 to 5.
  const int x0 = std::clamp(x, 0, source.width()), y0 = std::clamp(y, 0, source.height());
  const int x1 = std::clamp(x + w, 0, source.width()), y1 = std::clamp(y + h, 0, source.height());
  // Stops here because Sprite would raise an empty size to 1x1.
  if (x1 <= x0 || y1 <= y0) return nullptr;
  auto cut = Sprite::Create(x1 - x0, y1 - y0, source.pixelsPerUnit, pivot);
  for (int py = y0; py < y1; ++py)
    for (int px = x0; px < x1; ++px) cut->SetPixel(px - x0, py - y0, source.GetPixel(px, py));
  return cut;
}

}  // namespace engine
