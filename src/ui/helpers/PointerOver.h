#pragma once

// Whether the pointer (the first touch, else the mouse) is over any UI element right now.
class PointerOver {
 public:
  static bool IsOverUI();
};
