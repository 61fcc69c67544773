/*
 * Declares the blast effects as static functions without state of their own: what they change
 * lives on the GameSingle passed in. Those that return an object give null when the effect cannot
 * be shown.
 */
#pragma once
#include <functional>

#include "engine/core/Math.h"
#include "engine/core/Routine.h"

namespace engine { class SceneObject; }

class GameSingle;
class BlockWidget;
class RandomLine;

// The controller's side of the blasts (ice, effects, the random blast routine). GameSingle's
// BoomBlast, ShowIce, HideIce, ShowBoomPs, RandomBlast, ShowRandomLocalPs and ShowRandomLine
// forward here.
class PieceBlasts {
 public:
  static constexpr float kGlowGrowSeconds = 0.5f;
  static constexpr float kGlowScale = 1.3f;

  static void BoomBlast(GameSingle& game);
  static void ShowIce(GameSingle& game);
  static void HideIce(GameSingle& game);
  static engine::SceneObject* ShowBoomPs(GameSingle& game, engine::Vec3 bornPos);
  static engine::SceneObject* ShowLineBoomPs(GameSingle& game, engine::Vec3 bornPos, engine::Vec3 angles);
  static void RandomBlast(GameSingle& game, BlockWidget& blockWidget);
  // The action runs with the grown glow, or at once with null when there is no effect; it may be
  // empty.
  static void ShowRandomLocalPs(GameSingle& game, engine::Vec3 bornPos,
                                std::function<void(engine::SceneObject*)> action);
  static RandomLine* ShowRandomLine(GameSingle& game, engine::Vec3 bornPos, engine::Vec3 endPos, BlockWidget* bw);
  static engine::SceneObject* ShowSpecialBornPS(GameSingle& game, engine::Vec2 position);

 private:
  // A coroutine copies its parameters into its own frame, but the controller is only pointed to,
  // so it must outlive the routine.
  static engine::Routine RandomBlastRoutine(GameSingle* game, engine::Vec3 centre, engine::SceneObject* glow);
};
