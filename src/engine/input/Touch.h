#pragma once
#include "engine/core/Math.h"

namespace engine {

enum class TouchPhase {
  Began,       // the finger went down this frame
  Moved,       // it moved this frame
  Stationary,  // still down, not moved this frame
  Ended,       // lifted this frame
  Canceled,    // taken away by the system (focus lost, app sent to the background)
};

// One finger (or the mouse standing in for the first finger) in the current frame.
// Positions are screen pixels with the origin at the top-left corner, y growing downwards, as SDL
// reports them; Input::ToYUp turns them into bottom-left, y-up coordinates.
struct Touch {
  int fingerId = 0;  // small number, stable while the finger is down, reused afterwards
  TouchPhase phase = TouchPhase::Canceled;
  Vec2 position{};
  Vec2 deltaPosition{};  // movement since the previous frame (zero when it began)
};

}  // namespace engine
