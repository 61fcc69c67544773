/*
 * Ends an offer that was left unanswered by hiding the button and handing over to GameAd::HideUI
 * for the next cooldown.
 */
#include "services/RandomPos.h"

#include "engine/core/SceneObject.h"
#include "services/ADManager.h"
#include "services/GameAd.h"

RandomPos* RandomPos::intance = nullptr;

void RandomPos::Awake() { intance = this; }

void RandomPos::OnDestroy() {
  if (intance == this) intance = nullptr;
}

void RandomPos::OnEnable() { StartCoroutine(OnScreen()); }

engine::Routine RandomPos::OnScreen() {
  co_await engine::WaitForSeconds{static_cast<float>(GameAd::Instance ? GameAd::Instance->_showSeconds : 20)};
  // Hidden here as well, because HideUI returns early while the home layer is shown.
  gameObject().SetActive(false);
  if (GameAd::Instance) GameAd::Instance->HideUI();
}

void RandomPos::xiaoshi() {
  gameObject().SetActive(false);  // also ends its timer
  // Unlike HideUI, this starts no new cooldown, so the banner has to be brought back separately
  // below.
  if (GameAd::Instance) GameAd::Instance->stopIEn();
  if (ADManager::instance) ADManager::instance->ShowBottomBanner();
}
