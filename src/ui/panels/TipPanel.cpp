/*
 * Asks for confirmation before a restart and carries the restart out. Countinue goes back to the
 * pause panel. Back locks the panel through isEnd and starts the darkening, whose end calls
 * BianBai through the follow-up registered in Awake. BianBai hides this panel, restarts through
 * PausePanel, logs the event and finally tries the pause interstitial.
 */
#include "ui/panels/TipPanel.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/tween/TweenAnimation.h"
#include "game/utils.h"
#include "services/ADManager.h"
#include "services/AnalysisManager.h"
#include "storage/DictionaryExtends.h"
#include "storage/Storage.h"
#include "ui/KeyBoardListener.h"
#include "ui/UIManager.h"
#include "ui/panels/GamePanel.h"
#include "ui/panels/PanelText.h"
#include "ui/panels/PausePanel.h"

TipPanel* TipPanel::intance = nullptr;

namespace {
// Awake registers the follow-up under this name and Back tests for the clip by it, so both must
// use the same string.
constexpr const char* kConfirmMask = "mash_show2";
}

void TipPanel::Awake() {
  intance = this;
  if (!tipTxt) tipTxt = PanelText::TextAt(gameObject(), "allpa/Text");
  if (auto* ui = UIManager::selfInstance) ui->maskFollowUps[kConfirmMask] = [this] { BianBai(); };
}

void TipPanel::OnDestroy() {
  // Clears the pointer only if it is still this panel, so another instance that took it over stays
  // reachable.
  if (intance == this) intance = nullptr;
}

void TipPanel::OnEnable() {
  BasePanel::OnEnable();
  if (auto* kbl = KeyBoardListener::Find(); kbl && !backHooked_) {
    // The back key declines the restart, just as the continue choice does.
    backHandle_ = kbl->onBackKeyEvent.Add([this] { Countinue(); });
    backHooked_ = true;
  }
  PanelText::SetKey(tipTxt, "gomenu");
  if (tipaim) tipaim->Restart("tip_show");
}

void TipPanel::OnDisable() {
  BasePanel::OnDisable();
  if (auto* kbl = KeyBoardListener::Find(); kbl && backHooked_) kbl->onBackKeyEvent.Remove(backHandle_);
  backHooked_ = false;
}

void TipPanel::Countinue() {
  // Once Back has set isEnd, the back key can no longer cancel a restart that is already darkening
  // the screen.
  if (isEnd) return;
  PlayButtonSound();
  if (auto* pause = PausePanel::intance) {
    pause->gameObject().SetActive(true);
    pause->show_Pau();
  }
  gameObject().SetActive(false);
  PausePanel::istips = false;
}

void TipPanel::Back() {
  if (isEnd) return;
  isEnd = true;
  PlayButtonSound();
  auto* ui = UIManager::selfInstance;
  // The darkening clip's end runs BianBai; without the clip the restart happens at once.
  if (ui && ui->aim && ui->aim->HasClip(kConfirmMask)) ui->BianHei1();
  else BianBai();
}

void TipPanel::BianBai() {
  // The follow-up hangs on the mask clip, not on this panel, so it can arrive while the panel is
  // hidden; nothing may restart then.
  if (!gameObject().activeInHierarchy()) return;
  if (auto* ui = UIManager::selfInstance) ui->BianBai();
  gameObject().SetActive(false);
  PausePanel* pause = PausePanel::intance;
  if (pause) pause->gameObject().SetActive(true);
  PausePanel::istips = false;
  if (pause) pause->OnRestart();
  GamePanel* main = GamePanel::intance;
  AnalysisManager::Log("T09", {{"U", AnalysisManager::GetDeviceId()},
                               {"M", "0"},
                               {"G", "0"},
                               {"D", GamePanel::PlayTimeText(main ? main->costTim : 0.f)},
                               {"E", std::to_string(Storage::GetCurrentBallId())},
                               {"P", "-1"},
                               {"S", main ? std::to_string(main->targetScore) : "0"}});
  ShowPauseAD();
}

// The end of the cool-down counts as due: with lastShown 1000 and 300 seconds, 1299 is too early
// and 1300 is allowed.
bool TipPanel::PauseAdDue(int64_t now, int64_t lastShown, int cooldownSeconds) {
  return now >= lastShown + static_cast<int64_t>(cooldownSeconds);
}

void TipPanel::ShowPauseAD() {
  engine::Log().debug("========> SHOW PASUSE AD ");
  const int64_t now = utils::GetTimeStamp(true);
  const auto config = ADManager::AbtConfig(ADManager::PAUSE_INTER);
  if (auto it = config.find("cdSeconds"); it != config.end()) {
    // A missing or unreadable setting leaves the value already held, at first kDefaultPauseCd.
    if (auto cd = DictionaryExtends::ParseInteger<int>(it->second)) _pauseCDTime = *cd;
  }
  const bool ready = ADManager::InterstitialReady(ADManager::PAUSE_INTER);
  engine::Log().debug("pause ad : {}", ready);
  const int64_t last = Storage::GetLastPauseAdTime();
  if (!ready || !PauseAdDue(now, last, _pauseCDTime)) return;
  // Written only when an ad is about to be requested, so a restart with no ad ready does not use
  // up the cool-down.
  Storage::SetLastPauseAdTime(now);
  ADManager::instance->ShowInterstitialAd(ADManager::PAUSE_INTER);
}
