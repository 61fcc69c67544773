/*
 * Runs the extra-ball offer as a loop of waiting, offering and rewarding. HideUI takes the button
 * down and starts Cooldown; when that ends, a random draw and several conditions decide whether
 * ShowUI brings the button up. A click asks ADManager for the video, and its GIVEN event adds the
 * balls and goes back to HideUI. If the player does nothing, RandomPos on the button calls HideUI
 * once the on-screen time is over. The bottom banner is switched opposite to the button
 * throughout.
 */
#include "services/GameAd.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/render/SpriteCanvas.h"
#include "engine/resources/Resources.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIText.h"
#include "data/DotBallData.h"
#include "game/GameSingle.h"
#include "services/RandomPos.h"
#include "services/config/ConfigInt.h"
#include "services/house/HouseUi.h"

using namespace engine;

GameAd* GameAd::Instance = nullptr;

GameAd* GameAd::Build(SceneObject& parent, Vec2 at) {
  Scene& scene = parent.scene();
  auto* root = HouseUi::Node(scene, &parent, "GameAd", at, {150, 150});
  auto* bg = HouseUi::Card(scene, root, "AdButton", {0, 0}, {132, 132}, Color::RGB8(64, 180, 255, 235), 40);
  SceneObject* button = &bg->gameObject();
  button->AddComponent<UIButton>();
  auto* icon = HouseUi::Node(scene, button, "BallIcon", {0, 14}, {62, 62})->AddComponent<UIImage>();
  icon->preserveAspect = true;
  icon->raycastTarget = false;
  HouseUi::Label(scene, button, "Text", {0, -38}, {130, 46}, 36, Color::White(), "+10")->outline = true;
  auto* play = HouseUi::Node(scene, button, "VideoMark", {46, 46}, {40, 40})->AddComponent<UIImage>();
  play->sprite = SpriteCanvas::Disc(40, Color::White());
  play->color = Color::RGB8(255, 94, 98);
  play->raycastTarget = false;
  HouseUi::Label(scene, &play->gameObject(), "Play", {2, 0}, {40, 40}, 22, Color::White(), "\xE2\x96\xB6");
  button->AddComponent<RandomPos>();
  button->SetActive(false);
  // Added last, so that the children Awake looks up by name exist whenever it runs. Renaming
  // "AdButton", "Text" or "BallIcon" here means renaming them there too.
  return root->AddComponent<GameAd>();
}

void GameAd::Awake() {
  Instance = this;
  SceneObject* button = gameObject().Find("AdButton");
  if (!button) {
    Log().warn("GameAd: no AdButton below {}; the extra-ball offer never shows", gameObject().name());
    return;
  }
  _adButton = button->GetComponent<UIButton>();
  if (_adButton) _adButton->AddListener([this] { OnClick(); });
  if (auto* t = button->Find("Text")) _extraBallText = t->GetComponent<UIText>();
  if (auto* i = button->Find("BallIcon")) _ballImage = i->GetComponent<UIImage>();
}

void GameAd::OnEnable() {
  // The manager is remembered together with the handles it issued. With none present, no ad events
  // arrive until a later OnEnable finds one.
  subscribed_ = ADManager::instance;
  if (!subscribed_) return;
  loadHandle_ = subscribed_->RewardLoadSuccessEventHandler.Add([this] { OnRewardLoadSuccessEventHandler(); });
  showHandle_ = subscribed_->RewardShowEventHandler.Add(
      [this](const std::string& p, ADManager::AdShowType t) { OnRewardShowEventHandler(p, t); });
}

void GameAd::OnDisable() {
  cooling_ = false;  // routines stop with the component
  // If another manager has taken over, the remembered pointer may be dangling, so it is compared
  // but not followed.
  if (!subscribed_ || subscribed_ != ADManager::instance) return;
  subscribed_->RewardLoadSuccessEventHandler.Remove(loadHandle_);
  subscribed_->RewardShowEventHandler.Remove(showHandle_);
  subscribed_ = nullptr;
}

void GameAd::OnDestroy() {
  if (Instance == this) Instance = nullptr;
}

void GameAd::GameStart() { _showCount = 0; }

// A negative count is taken as 0, so a resumed game can't gain offers beyond _times.
void GameAd::GameResume(int showCount) { _showCount = showCount < 0 ? 0 : showCount; }

// A cooldown already waiting keeps the length it began with, while _showTime, _open and _times are
// read when it ends, so new values for those count at once.
void GameAd::GetABTest() {
  auto config = ADManager::AbtConfig(ADManager::EXTRA_BALL_AD);
  ConfigInt::Read(config, "open", _open);
  ConfigInt::Read(config, "extraBalls", _extraBalls);
  ConfigInt::Read(config, "times", _times);
  ConfigInt::Read(config, "cdSeconds", _cdSeconds);
  ConfigInt::Read(config, "showSeconds", _showSeconds);
  ConfigInt::Read(config, "showTime", _showTime);
  Log().debug("-----> extra balls : {}, times : {}", _extraBalls, _times);
  if (_extraBallText) _extraBallText->SetText("+" + std::to_string(_extraBalls));
}

bool GameAd::buttonShown() const { return _adButton && _adButton->gameObject().activeSelf(); }

void GameAd::HideUI() {
  // On the home layer the call changes nothing: button, banner and a running cooldown stay as they
  // are.
  if (homeLayerShown && homeLayerShown()) return;
  if (ADManager::instance) ADManager::instance->ShowBottomBanner();
  if (_adButton) _adButton->gameObject().SetActive(false);
  // Stopping first keeps at most one cooldown alive. A call in the middle of a wait starts the
  // full time again: after 150 of 200 seconds, another 200 follow.
  stopIEn();
  if (!isActiveAndEnabled()) return;  // an offer off the screen keeps no cooldown
  cooling_ = true;
  StartCoroutine(Cooldown());
}

engine::Routine GameAd::Cooldown() {
  Log().debug("-------------->HideUI waitTime ={}, _times {}", _cdSeconds, _times);
  co_await WaitForSeconds{static_cast<float>(_cdSeconds)};
  cooling_ = false;
  const int r = Random::Range(0, 100);
  // _showTime is a percentage: at 50, a draw of 49 passes and 50 fails. With _times at 2, counts 0
  // and 1 pass. If a condition fails, no new wait starts here; the next HideUI begins one.
  if (r < _showTime && _open == 1 && _showCount < _times && ADManager::RewardReady()) ShowUI();
}

void GameAd::stopIEn() {
  StopAllCoroutines();
  // A stopped Cooldown doesn't reach its own reset of the flag, so it is cleared here.
  cooling_ = false;
}

void GameAd::ShowUI() {
  Log().debug("--------> ShowUI");
  ShowBallIcon();
  if (_adButton) _adButton->gameObject().SetActive(true);
  if (ADManager::instance) ADManager::instance->HideBottomBanner();
}

void GameAd::ShowBallIcon() {
  GameSingle* game = GameSingle::Main();
  // Without a running game or a current ball the icon keeps its last sprite, and the offer still
  // comes up.
  if (!_ballImage || !game || !game->_currentDot) return;
  _ballImage->sprite = Resources::Get().LoadSprite("balls/game/" + game->_currentDot->Icon());
}

void GameAd::OnClick() {
  if (ADManager::instance) ADManager::instance->ShowRewardAd(ADManager::EXTRA_BALL_AD);
}

void GameAd::OnRewardLoadSuccessEventHandler() { HideUI(); }

void GameAd::OnRewardShowEventHandler(const std::string& placeId, ADManager::AdShowType type) {
  // The event reports every placement and stage of a reward ad, so the balls are given just for
  // this placement's GIVEN.
  if (type != ADManager::AdShowType::GIVEN || placeId != ADManager::EXTRA_BALL_AD) return;
  HideUI();
  // Counts rewarded videos, not appearances of the button: an offer that times out uses up none of
  // the limit.
  _showCount += 1;
  if (GameSingle* game = GameSingle::Main()) game->GameADAddBalls(_extraBalls);
  if (showTip) showTip(HouseUi::Text("ball_num") + " +" + std::to_string(_extraBalls));
}
