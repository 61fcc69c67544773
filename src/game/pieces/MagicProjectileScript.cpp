#include "game/pieces/MagicProjectileScript.h"

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Collider2D.h"
#include "game/GameSingle.h"
#include "game/pieces/BlockWidget.h"

void MagicProjectileScript::OnTriggerEnter2D(engine::Collider2D& other) {
  engine::SceneObject& hit = other.gameObject();
  if (hit.tag() == "pool") {
    if (!gameObject().destroyed()) engine().scene().Destroy(object());
    return;
  }
  if (hit.tag() != "block") return;
  engine::SceneObject* holder = hit.parent();
  BlockWidget* block = holder ? holder->GetComponent<BlockWidget>() : nullptr;
  if (!block || block->readyToDestroy) return;
  // The line-blast path lowers the pending line count, so raise it first: it must never go below 0.
  if (auto* game = GameSingle::Main()) game->ModifyLineHitCount(1);
  block->LineBlastDestroyBlock();
}
