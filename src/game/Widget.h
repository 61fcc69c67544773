#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"

// Base of every board piece, and of the launcher and the bottom bar. The activation and
// deactivation hooks are the engine's OnEnable/OnDisable; Clear and InvokeUpdate are the two
// virtual operations the controller calls. Pooled pieces register InvokeUpdate on the controller's
// scaled frame list in OnEnable (RegisterScaledUpdate), unregister in OnDisable, and leave the board
// through Clear(false), which returns them to their pool.
class Widget : public engine::Component {
 public:
  // Position in the parent's frame (canvas units for board pieces).
  engine::Vec2 mPos{};

  // Set by the controller's pools: true while the piece waits in a pool, so it is never queued
  // twice and membership needs no scan.
  bool inPool = false;

  virtual void Clear(bool isRemove) {}
  virtual void InvokeUpdate(float tim) {}

  // mPos = newPos.xy, local position = newPos; a physics body on the piece follows to the new
  // world position at once.
  void UpdatePosition(engine::Vec3 newPos);

  void OnDestroy() override;

 protected:
  // Registers / unregisters InvokeUpdate on Game::main's scaled frame list (no-op without one).
  void RegisterScaledUpdate();
  void UnregisterScaledUpdate();
};
