/*
 * Shows a particle burst until kLife has run out, then recycles it. Awake picks the particle
 * system, OnEnable resets the timer, PSInit tints and starts the burst, and InvokeUpdate counts
 * down to Clear.
 */
#include "game/pieces/PSWidget.h"

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/render/ParticleSystem.h"
#include "game/GameSingle.h"

void PSWidget::Awake() {
  // The named child wins, then a system on the object itself, then one found among its children.
  if (auto* quan = gameObject().Find("BOOM/quan"))
    if (auto* p = quan->GetComponent<engine::ParticleSystem>()) ps = p;
  if (!ps) ps = gameObject().GetComponent<engine::ParticleSystem>();
  if (!ps) ps = gameObject().GetComponentInChildren<engine::ParticleSystem>(true);
}

void PSWidget::OnEnable() {
  endTim = kLife;
  RegisterScaledUpdate();
}

void PSWidget::OnDisable() { UnregisterScaledUpdate(); }

void PSWidget::Clear(bool isRemove) {
  if (ps) ps->Stop();
  gameObject().SetActive(false);
  if (isRemove)
    engine().scene().Destroy(object());
  else if (auto* game = GameSingle::Main())
    game->RecyclePS(this);
}

void PSWidget::PSInit(engine::Color c) {
  if (!ps) return;
  // Block bursts take the broken block's colour; the pickup burst is white anyway.
  ps->startColor = {c.r, c.g, c.b, ps->startColor.a};
  // Alpha is kept at both ends, so the template's own fade survives the tint.
  ps->endColor = {c.r, c.g, c.b, ps->endColor.a};
  ps->Play();
}

void PSWidget::InvokeUpdate(float tim) {
  endTim -= tim;
  if (endTim <= 0) Clear(false);
}
