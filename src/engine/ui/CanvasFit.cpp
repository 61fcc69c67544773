/*
 * Finds the smallest canvas of the screen's shape that is at least designWidth wide and
 * referenceHeight tall.
 */
#include "engine/ui/CanvasFit.h"

#include <algorithm>

namespace engine {

CanvasFit CanvasFit::For(int pixelWidth, int pixelHeight, float designWidth, float referenceHeight) {
  if (pixelWidth <= 0 || pixelHeight <= 0) {
    pixelWidth = static_cast<int>(designWidth);
    pixelHeight = static_cast<int>(referenceHeight);
  }
  CanvasFit f;
  float w = static_cast<float>(pixelWidth), h = static_cast<float>(pixelHeight);
  // With the defaults, 1080 x 2400 gives 720 / 1080 * 2400 = 1600, so width is matched; 1920 x
  // 1080 gives 405, below 1280, so height is matched and the width becomes about 2276.
  float heightAtDesignWidth = designWidth / w * h;
  if (heightAtDesignWidth < referenceHeight) {
    f.matchHeight = true;
    f.height = referenceHeight;
    f.width = referenceHeight / h * w;
    f.unitsPerPixel = referenceHeight / h;
  } else {
    f.matchHeight = false;
    f.width = designWidth;
    f.height = heightAtDesignWidth;
    f.unitsPerPixel = designWidth / w;
  }
  return f;
}

float CanvasFit::DesignHeight(int pixelWidth, int pixelHeight, float designWidth, float referenceHeight) {
  // Keeps the division below away from zero, with the same fallback height as For.
  if (pixelWidth <= 0 || pixelHeight <= 0) return referenceHeight;
  return std::max(referenceHeight, designWidth / static_cast<float>(pixelWidth) * static_cast<float>(pixelHeight));
}

}  // namespace engine
