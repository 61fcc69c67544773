#pragma once
#include "engine/core/Component.h"

// Keyboard habits of the desktop: P or Space pauses a game in play, as the pause button does, and
// resumes it again from the pause panel.
// (Escape is the back key and reaches the panels through the back-key listener.)
class DesktopKeys : public engine::Component {
 public:
  void Update() override;
};
