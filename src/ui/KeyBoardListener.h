#pragma once
#include "engine/core/Component.h"
#include "engine/util/EventList.h"

// The back key (Escape on the desktop): every panel that is active adds its handler when shown and
// removes it when hidden, so one press reaches all of them, in the order they were shown, and each
// decides what the key means there.
class KeyBoardListener : public engine::Component {
 public:
  using OnBackKeyEvent = engine::EventList<>;
  OnBackKeyEvent onBackKeyEvent;

  // The one in the current scene, or null.
  static KeyBoardListener* Find();

  // Raises the back key as the platform would (tests, the desktop's window close).
  void RaiseBack();

  void Update() override;
  // Panels reach the listener through the UI root; when the scene is torn down the listener may go
  // before the panels that unsubscribe from it, so the root forgets it first.
  void OnDestroy() override;
};
