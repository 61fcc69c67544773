#include "app/Autoplay.h"

#include <algorithm>
#include <cmath>

#include <SDL_events.h>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/input/Input.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/UIButton.h"
#include "game/GameSingle.h"
#include "game/PLAYSTATUS.h"
#include "game/TopWidget.h"
#include "game/pieces/BlockWidget.h"
#include "services/ADManager.h"
#include "services/GameAd.h"
#include "services/house/ConsentDialog.h"
#include "services/house/HouseAdLayer.h"
#include "services/house/HouseInterstitialOverlay.h"
#include "services/house/HouseVideoOverlay.h"
#include "services/leaderboard/LeaderboardScreen.h"
#include "ui/panels/GamePanel.h"
#include "ui/panels/PassPanel.h"
#include "ui/panels/PausePanel.h"
#include "ui/panels/ResumePanel.h"

namespace {

// The pause habit: how far into a volley the game goes to the background, and for how long.
constexpr int kPauseAfterFrames = 25;
constexpr int kBackgroundFrames = 40;
constexpr int64_t kPauseEveryVolleys = 5;

// The bot's own generator: the game's shared sequence must not depend on whether a bot plays.
uint32_t g_botState = 0x2545F491u;
float BotUniform(float lo, float hi) {
  g_botState ^= g_botState << 13;
  g_botState ^= g_botState >> 17;
  g_botState ^= g_botState << 5;
  return lo + (hi - lo) * static_cast<float>(g_botState & 0xFFFFFF) / static_cast<float>(0xFFFFFF);
}

}  // namespace

float Autoplay::FingerXFor(engine::Vec2 d) {
  if (d.y >= -1e-4f) d.y = -1e-4f;  // the launcher only shoots downward
  float r = std::fabs(d.x / -d.y);  // x * (|x| + 0.01) = r
  float x = (-0.01f + std::sqrt(0.0001f + 4.f * r)) / 2.f;
  return d.x < 0 ? -x : x;
}

engine::Vec2 Autoplay::ChooseAim(GameSingle& game) const {
  engine::Vec2 from = game.topWidget->gameObject().position().xy();
  // The blocks in the highest occupied row are the ones about to end the game.
  float bestRow = -1;
  for (auto* b : game.liveBlock)
    if (b && b->gameObject().activeInHierarchy()) bestRow = std::max(bestRow, b->mColRow.y);
  std::vector<BlockWidget*> targets;
  for (auto* b : game.liveBlock)
    if (b && b->gameObject().activeInHierarchy() && b->mColRow.y >= bestRow - 1) targets.push_back(b);
  engine::Vec2 to{from.x + BotUniform(-1.5f, 1.5f), from.y - 3.f};
  if (!targets.empty()) {
    auto pick = static_cast<size_t>(BotUniform(0, 0.999f) * static_cast<float>(targets.size()));
    to = targets[std::min(pick, targets.size() - 1)]->gameObject().position().xy();
    to.x += BotUniform(-0.25f, 0.25f);
  }
  return to - from;
}

void Autoplay::Inject(int phase, engine::Vec2 world) {
  auto* input = engine::Input::Current();
  auto* render = engine().Get<engine::RenderSystem>();
  if (!input || !render) return;
  input->InjectTouch(static_cast<engine::TouchPhase>(phase), render->camera().WorldToScreen(world));
}

void Autoplay::SetHabits(const std::string& habits) {
  fastHabit_ = habits.find("fast") != std::string::npos;
  pauseHabit_ = habits.find("pause") != std::string::npos;
}

// A finger on a button for one frame, lifted the next, as a tap is. It goes through the input
// system as a player's finger does, so the record of a bot game replays it like any other touch.
bool Autoplay::Tap(engine::SceneObject* target) {
  if (tapFrames_ > 0) {
    Inject(static_cast<int>(engine::TouchPhase::Ended), tapAt_);
    tapFrames_ = 0;
    return true;
  }
  if (!target || !target->activeInHierarchy()) return false;
  tapAt_ = target->position().xy();
  Inject(static_cast<int>(engine::TouchPhase::Began), tapAt_);
  tapFrames_ = 1;
  return true;
}

bool Autoplay::TapFastButton() {
  GamePanel* panel = GamePanel::intance;
  return Tap(panel ? panel->fastGo : nullptr);
}

// A panel that waits for the player: the bot goes on with the game, as a player keen to play would.
bool Autoplay::AnswerPanels() {
  if (tapFrames_ > 0) return Tap(nullptr);
  if (auto* resume = ResumePanel::intance; resume && resume->gameObject().activeInHierarchy()) {
    if (!resume->isEnd && resume->_resumeButton) Tap(&resume->_resumeButton->gameObject());
    return true;
  }
  if (auto* pause = PausePanel::intance; pause && pause->gameObject().activeInHierarchy()) {
    if (!pause->isEnd && pause->_resumeButton) Tap(&pause->_resumeButton->gameObject());
    return true;
  }
  return false;
}

// Made up the way the device reports them, so the game hears them as from a real device.
void Autoplay::SendAppEvent(uint32_t type) {
  auto* input = engine::Input::Current();
  if (!input) return;
  SDL_Event e{};
  e.type = type;
  input->InjectSdlEvent(e);
}

void Autoplay::FlyingHabits(GameSingle& game) {
  ++flightFrames_;
  if (fastHabit_ && !game.isFast && TapFastButton()) return;
  if (!pauseHabit_ || volleysFired % kPauseEveryVolleys != kPauseEveryVolleys - 2) return;
  if (flightFrames_ == kPauseAfterFrames) SendAppEvent(SDL_APP_WILLENTERBACKGROUND);
  if (flightFrames_ == kPauseAfterFrames + kBackgroundFrames) SendAppEvent(SDL_APP_DIDENTERFOREGROUND);
}

bool Autoplay::CloseAdScreens() {
  HouseAdLayer* ads = HouseAdLayer::Current();
  if (!ads) return false;
  // Like a player, the bot closes whatever service screen is on top: a video once its reward is
  // in, a card once it may, the leaderboard at once, and it accepts the privacy question. Each with
  // a tap on the screen's button, so a record of the run replays the close.
  const std::string top = ads->TopScreenName();
  if (top.empty()) return false;
  engine::UIButton* button = nullptr;
  if (top == "HouseVideo" && ads->video && ads->video->state() == HouseVideoOverlay::State::Ended)
    button = ads->video->endCloseButton();
  else if (top == "HouseInterstitial" && ads->interstitial && ads->interstitial->closable())
    button = ads->interstitial->closeButton();
  else if (top == "LeaderboardScreen" && ads->leaderboard)
    button = ads->leaderboard->closeButton();
  else if (top == "ConsentDialog" && ads->consent && ads->consent->asking())
    button = ads->consent->acceptButton();
  if (button) Tap(&button->gameObject());
  return true;
}

bool Autoplay::TakeOffer() {
  GameAd* offer = GameAd::Instance;
  if (!offer || !offer->buttonShown() || !offer->_adButton) return false;
  ++offersTaken;
  Tap(&offer->_adButton->gameObject());  // the video plays to its end at once in bot runs
  return true;
}

// The lost game's screen: a moment to look at it, then the revive when a video is ready, else
// settle, then restart; each by a tap on its button, as a finger would (a record replays taps).
bool Autoplay::PlayGameOver() {
  PassPanel* pass = PassPanel::intance;
  if (!pass || !pass->gameObject().activeInHierarchy()) {
    gameOverFrames_ = 0;
    return false;
  }
  if (tapFrames_ > 0) return Tap(nullptr);
  if (++gameOverFrames_ < 20 || pass->isEnd || pass->waitingForVideo()) return true;
  engine::UIButton* button = nullptr;
  if (pass->reviveOfferShown()) button = ADManager::RewardReady() ? pass->reviveBtn : pass->_skipBtn;
  else if (pass->restartShown()) button = pass->_restartBtn;
  if (button && Tap(&button->gameObject())) gameOverFrames_ = 0;
  return true;
}

void Autoplay::Update() {
  if (AnswerPanels()) return;
  if (CloseAdScreens()) return;
  if (PlayGameOver()) return;
  auto* game = GameSingle::Main();
  if (!game || !game->topWidget) return;
  const bool running = game->status == PLAYSTATUS::RUN;
  switch (phase_) {
    case Phase::Idle: {
      if (!running || game->LockTouch() || game->topWidget->isShot || game->topWidget->ReadyCount() == 0) {
        idleFrames_ = 0;
        return;
      }
      if (++idleFrames_ < 6) return;  // let the new row settle a moment, like a person would
      if (TakeOffer()) return;
      engine::Vec2 from = game->topWidget->gameObject().position().xy();
      finger_ = {from.x + FingerXFor(ChooseAim(*game)), from.y - 1.5f};
      // The finger lands a little off and slides onto its aim, as a hand does: a finger that never
      // moves never aims.
      Inject(static_cast<int>(engine::TouchPhase::Began), finger_ + engine::Vec2{0, 0.3f});
      phase_ = Phase::Hold;
      holdFrames_ = 0;
      return;
    }
    case Phase::Down:
    case Phase::Hold:
      Inject(static_cast<int>(engine::TouchPhase::Moved), finger_ + engine::Vec2{0, 0.1f * (2 - holdFrames_)});
      if (++holdFrames_ >= 3) phase_ = Phase::Up;
      return;
    case Phase::Up:
      Inject(static_cast<int>(engine::TouchPhase::Ended), finger_);
      phase_ = Phase::Flying;
      holdFrames_ = 0;
      return;
    case Phase::Flying:
      if (game->topWidget->isShot && holdFrames_ == 0) {
        holdFrames_ = 1;
        flightFrames_ = 0;
        ++volleysFired;
      }
      if (holdFrames_ == 1) FlyingHabits(*game);
      if (holdFrames_ == 0 && ++idleFrames_ > 30) {  // the lift fired nothing: try again
        phase_ = Phase::Idle;
        idleFrames_ = 0;
        return;
      }
      if (holdFrames_ == 1 && !game->topWidget->isShot) {
        ++volleysEnded;
        phase_ = Phase::Idle;
        idleFrames_ = 0;
        if (onVolleyEnded) onVolleyEnded();
      }
      return;
  }
}
