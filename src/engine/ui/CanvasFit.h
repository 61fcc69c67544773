#pragma once

namespace engine {

// How a design canvas of a fixed width fits a screen: match width, or match height on screens wider
// than 9:16. With match width the canvas is designWidth wide and as tall as the screen's shape
// gives (at least referenceHeight on every screen that matches width); with match height it is
// referenceHeight tall and wider than designWidth.
struct CanvasFit {
  float width = 720;
  float height = 1280;
  bool matchHeight = false;
  float unitsPerPixel = 1;  // canvas units per screen pixel

  static CanvasFit For(int pixelWidth, int pixelHeight, float designWidth = 720, float referenceHeight = 1280);
  // The canvas height at a width of designWidth: designWidth / width * height, at least referenceHeight.
  static float DesignHeight(int pixelWidth, int pixelHeight, float designWidth = 720, float referenceHeight = 1280);
};

}  // namespace engine
