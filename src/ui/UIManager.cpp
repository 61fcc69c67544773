/*
 * Start-up, screen fitting and application events meet here. Awake fills the callbacks other
 * modules call back through, runs the one-time initialisation, publishes selfInstance and then
 * registers with the platform. From there control arrives from outside: focus, pause and quit
 * events all end in saving a running game and flushing the store, and a completed mask clip
 * continues in whatever maskFollowUps holds under its id. StartTime, reset on each focus loss,
 * links the focus and quit handlers so that a stay already reported is not counted again.
 */
#include "ui/UIManager.h"

#include <charconv>
#include <cstdlib>

#include "audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/Platform.h"
#include "engine/tween/TweenAnimation.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIGraphic.h"
#include "engine/ui/UIHitTester.h"
#include "engine/ui/UIText.h"
#include "game/GameSingle.h"
#include "game/MainPanelLink.h"
#include "game/utils.h"
#include "lang/MyLangage.h"
#include "services/ADManager.h"
#include "services/AnalysisManager.h"
#include "storage/GameUser.h"
#include "storage/InitScript.h"
#include "storage/Storage.h"
#include "ui/KeyBoardListener.h"
#include "ui/panels/GamePanel.h"

UIManager* UIManager::selfInstance = nullptr;
bool UIManager::isIphoneX = false;
int UIManager::screenWight = 720;
int UIManager::screenHight = 1280;

namespace {
// A stay shorter than this is not worth reporting.
constexpr int64_t kMinReportedStay = 2;
const engine::Color kDisabledTint(0.55f, 0.55f, 0.6f, 1);
}  // namespace

// The value -1 is reserved as the request for a fresh seed, so it cannot itself be used as a fixed
// one. Any other value goes to the generator unchanged and gives a repeatable sequence.
void UIManager::UpdateRandomState(int seed) {
  if (seed == -1) seed = engine::Random::FreshSeed();
  engine::Random::InitState(seed);
}

void UIManager::InitCanvas(int widthPixels, int heightPixels) {
  if (widthPixels <= 0 || heightPixels <= 0) return;
  screenWight = 720;
  // Scales the height by the same factor that brings the width to 720: a 1080 by 2400 screen gives
  // 720 / 1080 * 2400, about 1600. The cast drops the fraction.
  screenHight = static_cast<int>(720.f / static_cast<float>(widthPixels) * static_cast<float>(heightPixels));
  engine::Log().debug("----> screen height : {}  screen wight : {}", screenHight, screenWight);
  // This is an integer division, so the quotient passes 1 only from a full 2 upwards: 1600 / 720
  // gives 2 and is tall, 1400 / 720 gives 1 and is not.
  isIphoneX = screenHight / screenWight > 1;
}

void UIManager::ButtonVisible(engine::UIButton* btn, bool visible) {
  if (!btn) return;
  btn->interactable = visible;
  const engine::Color tint = visible ? engine::Color::White() : kDisabledTint;
  std::vector<engine::UIGraphic*> graphics;
  // The tint goes to the graphics under the button too, so its icon and caption grey out together
  // with its face.
  btn->gameObject().GetComponentsInChildren<engine::UIGraphic>(graphics, true);
  for (auto* g : graphics) g->tint = tint;
}

int64_t UIManager::Now() { return utils::GetTimeStamp(true); }

void UIManager::Awake() {
  if (!_raycast) _raycast = gameObject().GetComponent<engine::UIHitTester>();
  // The callbacks are in place before InitAll runs, because the start-up goes through these hooks.
  // They look up the current panel and game at call time and give 0 or do nothing while there is
  // none, so they hold no pointer to this object.
  auto& hooks = InitScript::hooks();
  hooks.updateRandomState = [] { UpdateRandomState(-1); };
  hooks.initAudio = [] { AudioSystem::Init(); };
  GameUser::onDiamondShown = [](int d) {
    if (MainPanelLink::current) MainPanelLink::current->UpdateDiamond(d);
  };
  GameUser::currentScore = []() -> int64_t {
    return MainPanelLink::current ? MainPanelLink::current->CurrentScore() : 0;
  };
  GameUser::currentCombo = [] { return GameSingle::Main() ? GameSingle::Main()->GetCombo() : 0; };
  InitScript::InitAll();
  MyLangage::getIntance();  // the language start-up needs the store InitAll opened
  if (!kbl) kbl = KeyBoardListener::Find();
  selfInstance = this;
  if (!aim) {
    if (engine::SceneObject* mask = gameObject().FindChild("MashImage"))
      aim = mask->GetComponent<engine::TweenAnimation>();
  }
  StartTime = Now();
  ListenToPlatform();
}

// The guest login is sent once per object: loggedIn_ makes a repeated Start harmless.
void UIManager::Start() {
  if (loggedIn_) return;
  loggedIn_ = true;
  engine::Log().debug("event tracking: guest login as {}", AnalysisManager::GetDeviceId());
  AnalysisManager::LoginAsGuest(AnalysisManager::GetDeviceId());
}

void UIManager::OnDestroy() {
  StopListening();
  // Cleared only if it still points here, so a manager that has already replaced this one stays
  // registered.
  if (selfInstance == this) selfInstance = nullptr;
}

void UIManager::Update() {
  resetRandomTim += engine().time().deltaTime();
  if (resetRandomTim >= 1.0f) {
    resetRandomTim = 0;
    UpdateRandomState(-1);
  }
}

// --- pointer and masks --------------------------------------------------------------------------

void UIManager::EnableRaycast() {
  // Turns on both this object's hit tester and the global switch, because DisableRaycast uses one
  // or the other depending on whether _raycast was set. Whichever was switched off comes back.
  if (_raycast) _raycast->SetEnabled(true);
  engine::UIHitTester::SetGlobalEnabled(true);
}

void UIManager::DisableRaycast() {
  if (_raycast) _raycast->SetEnabled(false);
  else engine::UIHitTester::SetGlobalEnabled(false);
}

void UIManager::PlayMask(const char* clip) {
  // A missing mask object or clip means no transition and therefore no completion either. Code
  // that waits for a follow-up has to check HasClip first, as GamePanel::OnShop does.
  if (aim && aim->HasClip(clip)) aim->Restart(clip);
}

void UIManager::OnMaskComplete(const std::string& clip) {
  // A clip without a follow-up, or with an empty one, simply ends here. The lookup uses find, so
  // asking does not add an empty entry to the map.
  auto it = maskFollowUps.find(clip);
  if (it != maskFollowUps.end() && it->second) it->second();
}

void UIManager::BianHei() { PlayMask("mash_show"); }
void UIManager::BianHei1() { PlayMask("mash_show2"); }
void UIManager::BianHei2() { PlayMask("mash_show3"); }
void UIManager::BianHei3() { PlayMask("mash_show4"); }
void UIManager::BianBai() { PlayMask("mash_show1"); }

// --- application events -------------------------------------------------------------------------

void UIManager::ListenToPlatform() {
  // platform_ doubles as the sign that the handlers are registered: without a platform it stays
  // null and StopListening has nothing to remove.
  platform_ = engine().Get<engine::Platform>();
  if (!platform_) {
    engine::Log().warn("UIManager: no platform events; the game is saved only at round transitions");
    return;
  }
  // Files the game writes for itself (the picture to share) go to its own data folder; without
  // this root the path would start at the file system's root.
  utils::SetWritableRoot(platform_->dataFolder().string());
  // The three handlers capture this, so their handles are kept and must be given back before the
  // object goes; OnDestroy does that through StopListening.
  focusHandle_ = platform_->onFocus.Add([this](bool focused) { OnApplicationFocus(focused); });
  pauseHandle_ = platform_->onPause.Add([this](bool paused) { OnApplicationPause(paused); });
  quitHandle_ = platform_->onQuit.Add([this] { OnApplicationQuit(); });
}

void UIManager::StopListening() {
  if (!platform_) return;
  platform_->onFocus.Remove(focusHandle_);
  platform_->onPause.Remove(pauseHandle_);
  platform_->onQuit.Remove(quitHandle_);
  platform_ = nullptr;
}

void UIManager::ShowFocusAd() { TryShowFocusAd(); }

bool UIManager::TryShowFocusAd() {
  const int64_t now = Now();
  const auto config = ADManager::AbtConfig(ADManager::WAKEUP_INTER);
  // A configured cool-down replaces _focusCdTime; when the key is absent the value from before
  // stays, at first 120 seconds.
  if (auto it = config.find("cdSeconds"); it != config.end()) {
    int value = 0;
    const char* end = it->second.data() + it->second.size();
    auto [ptr, ec] = std::from_chars(it->second.data(), end, value);
    // The whole text has to be consumed: "90" is accepted, while "90s" stops the parse before the
    // end and is refused like text with no number in it. The old cool-down is then kept and no ad
    // is tried.
    if (ec != std::errc() || ptr != end) {
      engine::Log().error("wakeup_inter: cdSeconds \"{}\" is not a whole number", it->second);
      return false;
    }
    _focusCdTime = value;
  }
  const int64_t last = Storage::GetLastFocusAdTime();
  const bool ready = ADManager::InterstitialReady(ADManager::WAKEUP_INTER);
  engine::Log().debug("focus ad : {}", ready);
  // With the last ad at 1000 and a cool-down of 120, the first moment that qualifies is 1120. The
  // time is stored before the ad is requested, and an ad that is not ready leaves the old time
  // standing, so the next focus gain can try again.
  if (now >= last + static_cast<int64_t>(_focusCdTime) && ready) {
    Storage::SetLastFocusAdTime(now);
    if (ADManager::instance) ADManager::instance->ShowInterstitialAd(ADManager::WAKEUP_INTER);
  }
  return true;
}

void UIManager::OnApplicationFocus(bool focused) {
  if (focused) {
    // A broken configuration stops this focus gain here; the next one tries again.
    if (!TryShowFocusAd()) return;
    if (ADManager::instance) ADManager::instance->ShowBottomBanner();
    return;
  }
  // On losing focus the stay is reported and StartTime moved to now before anything is saved, so a
  // quit that follows measures only from this point.
  if (ADManager::instance) ADManager::instance->HideBottomBanner();
  const int64_t now = Now();
  AnalysisManager::Log("T02", std::to_string(now - StartTime));
  StartTime = now;
  SaveRunningGame();
  FlushStore();
}

void UIManager::OnApplicationPause(bool paused) {
  if (paused) {
    PauseForBackground();
    FlushStore();
    return;
  }
  // A finger that was aiming when the application left never lifted.
  EnableRaycast();
}

void UIManager::OnApplicationQuit() {
  const int64_t stay = Now() - StartTime;
  // A quit right after a focus loss would report a stay of 0 or 1 second on top of the one just
  // sent; the minimum of 2 drops it.
  if (stay >= kMinReportedStay) AnalysisManager::Log("T02", std::to_string(stay));
  SaveRunningGame();
  FlushStore();
}

void UIManager::PauseForBackground() {
  GameSingle* game = GameSingle::Main();
  if (!game || game->status != PLAYSTATUS::RUN) return;
  // Saves here first because the panel's own pause refuses while it is busy or on the home layer,
  // and the running game must be stored in those cases too. The pause comes second since it
  // changes the status from RUN, which the check above needs.
  game->SaveGame();
  if (gamePanel) gamePanel->OnApplicationBackground();
}

void UIManager::SaveRunningGame() {
  GameSingle* game = GameSingle::Main();
  if (game && game->status == PLAYSTATUS::RUN) game->SaveGame();
}

void UIManager::FlushStore() { Storage::SaveConfig(); }
