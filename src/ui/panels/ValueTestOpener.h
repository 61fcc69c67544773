#pragma once
#include "engine/core/Component.h"

// Opens and closes the developer tuning panel on the desktop with Ctrl+Shift+T, and opens it at
// start when the run asked for it (--tuning). Lives on an object that is always active, because
// the panel itself is hidden.
class ValueTestOpener : public engine::Component {
 public:
  static bool openAtStart;

  void Start() override;
  void Update() override;

  // Shows the panel when hidden, hides it when shown.
  static void Toggle();
};
