#include "app/Autoplay.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/input/Input.h"
#include "engine/render/RenderSystem.h"
#include "game/GameSingle.h"
#include "game/PLAYSTATUS.h"
#include "game/TopWidget.h"
#include "game/pieces/BlockWidget.h"
#include "engine/ui/UIButton.h"
#include "services/ADManager.h"
#include "services/GameAd.h"
#include "services/house/HouseAdLayer.h"
#include "services/house/HouseInterstitialOverlay.h"
#include "services/house/HouseVideoOverlay.h"
#include "ui/panels/PassPanel.h"
#include "ui/panels/ResumePanel.h"

namespace {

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

bool Autoplay::PlayGameOver() {
  PassPanel* pass = PassPanel::intance;
  if (!pass || !pass->gameObject().activeInHierarchy()) {
    gameOverFrames_ = 0;
    return false;
  }
  // A moment on the screen first, as a player would look at it.
  if (++gameOverFrames_ < 20 || pass->isEnd || pass->waitingForVideo()) return true;
  if (pass->reviveOfferShown()) {
    if (ADManager::RewardReady()) pass->OnRevive();
    else pass->OnSkipRevive();
  } else if (pass->restartShown()) {
    pass->OnRestart();
  }
  return true;
}

bool Autoplay::CloseAdScreens() {
  HouseAdLayer* ads = HouseAdLayer::Current();
  if (!ads) return false;
  // Like a player, the bot closes a video once its reward is in and a card once it may.
  if (ads->video && ads->video->state() == HouseVideoOverlay::State::Ended) ads->video->CloseByPlayer();
  if (ads->interstitial && ads->interstitial->closable()) ads->interstitial->CloseByPlayer();
  return (ads->video && ads->video->showing()) || (ads->interstitial && ads->interstitial->showing());
}

bool Autoplay::TakeOffer() {
  GameAd* offer = GameAd::Instance;
  if (!offer || !offer->buttonShown() || !offer->_adButton) return false;
  ++offersTaken;
  offer->_adButton->Click();  // the video plays to its end at once in bot runs
  return true;
}

void Autoplay::Update() {
  if (CloseAdScreens()) return;
  // Offered a saved game, the bot goes on with it, as a player keen to play would.
  if (auto* resume = ResumePanel::intance; resume && resume->gameObject().activeInHierarchy()) {
    if (!resume->isEnd) resume->OnResume();
    return;
  }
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
        ++volleysFired;
      }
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
