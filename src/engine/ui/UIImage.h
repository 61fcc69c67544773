#pragma once
#include <memory>

#include "engine/ui/UIGraphic.h"

namespace engine {

class Sprite;

// A UI picture (or a plain colour rectangle when sprite is null) filling its rect. Sliced stretches
// a sprite with borders by its nine slices; Filled shows only fillAmount of it (horizontal from the
// left, vertical from the bottom, or radial clockwise from the top).
class UIImage : public UIGraphic {
 public:
  enum class Type { Simple, Sliced, Filled };
  enum class FillMethod { Horizontal, Vertical, Radial360 };

  std::shared_ptr<Sprite> sprite;
  Type type = Type::Simple;
  FillMethod fillMethod = FillMethod::Horizontal;
  float fillAmount = 1;
  bool preserveAspect = false;

  void Draw(DrawContext& ctx) override;

 private:
  void DrawSimple(DrawContext& ctx, const Affine2D& m, Rect r, Color32 c);
  void DrawSliced(DrawContext& ctx, const Affine2D& m, Rect r, Color32 c);
  void DrawFilled(DrawContext& ctx, const Affine2D& m, Rect r, Color32 c);
};

}  // namespace engine
