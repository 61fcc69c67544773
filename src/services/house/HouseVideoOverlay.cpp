/*
 * Plays the rewarded house video as a small state machine: Hidden, Playing, Ended. Play starts the
 * stage animation and the countdown, Update feeds Tick until the time is up, and Finish grants the
 * reward and swaps the countdown for the end card. CloseByPlayer hides the overlay from either
 * visible state. A full watch reports onOpen, onGiven, onClose; closing early reports onAbandon in
 * place of onGiven.
 */
#include "services/house/HouseVideoOverlay.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIText.h"
#include "services/house/HouseUi.h"
#include "services/house/HouseVideoStage.h"

using namespace engine;

namespace {
constexpr float kBackdropSize = 6000.f;  // covers the window whatever room the banner takes
}

HouseVideoOverlay* HouseVideoOverlay::Build(SceneObject& layer, float canvasHeight) {
  Scene& scene = layer.scene();
  const float top = canvasHeight / 2;
  auto* root = HouseUi::Fill(scene, &layer, "HouseVideo");
  auto* overlay = root->AddComponent<HouseVideoOverlay>();
  HouseUi::Shade(scene, root, "Backdrop", {kBackdropSize, kBackdropSize}, Color::RGB8(4, 6, 18, 252));
  // Keeps space for the top row and the pitch card: a canvas height of 1280 gives a stage of 800,
  // ending at -400, while the pitch card below starts at -440. From 1340 up the stage stays at
  // 860.
  const Vec2 stageSize{660, std::min(860.f, canvasHeight - 480)};
  // The video's own screen: a lit frame the animation plays in.
  HouseUi::Card(scene, root, "Frame", {0, 0}, stageSize + Vec2{12, 12}, HouseUi::kDiamond, 30);
  HouseUi::Card(scene, root, "Screen", {0, 0}, stageSize, Color::RGB8(16, 22, 58), 26);
  auto* title = HouseUi::LabelKey(scene, root, "Title", {0, stageSize.y / 2 - 60}, {600, 90}, 72, Color::White(),
                               "game_title");
  title->outline = true;
  title->outlineColor = Color::RGB8(64, 40, 160);
  overlay->stage_ = HouseVideoStage::Build(*root, stageSize);
  HouseUi::LabelKey(scene, root, "AdMark", {-300, top - 60}, {100, 50}, 30, HouseUi::kAccent, "ad_label");
  overlay->countdown_ = HouseUi::Label(scene, root, "Countdown", {0, top - 60}, {420, 60}, 36, Color::White(), "");
  overlay->closeButton_ = HouseUi::Button(scene, root, "Close", {300, top - 60}, {84, 84}, Color::RGB8(255, 94, 98),
                                          "\xC3\x97", [overlay] { overlay->CloseByPlayer(); });

  auto* pitch = HouseUi::Card(scene, root, "Pitch", {0, -top + 115}, {640, 170}, HouseUi::kCard, 36);
  HouseUi::LabelKey(scene, &pitch->gameObject(), "Title", {0, 40}, {600, 60}, 34, Color::White(), "ad_house_video")
      ->wrap = false;
  HouseUi::ButtonKey(scene, &pitch->gameObject(), "PlayNow", {0, -34}, {300, 74}, Color::RGB8(64, 180, 255),
                  "ad_play_now", [overlay] { overlay->ClickAd(); });

  auto* end = HouseUi::Card(scene, root, "EndCard", {0, 0}, {560, 300}, HouseUi::kCard, 40);
  overlay->endCard_ = &end->gameObject();
  overlay->endText_ = HouseUi::LabelKey(scene, overlay->endCard_, "Text", {0, 50}, {520, 80}, 46, HouseUi::kAccent,
                                       "ad_reward_earned");
  overlay->endCloseButton_ = HouseUi::ButtonKey(scene, overlay->endCard_, "CloseEnd", {0, -70}, {260, 84},
                                                Color::RGB8(64, 180, 255), "ad_close",
                                                [overlay] { overlay->CloseByPlayer(); });
  // The end card stays hidden until Finish; the root stays hidden until Play.
  overlay->endCard_->SetActive(false);
  root->SetActive(false);
  return overlay;
}

void HouseVideoOverlay::Play(const std::string& placement, float seconds, bool watchAtOnce, Listener listener) {
  // The refused call's listener gets no callback.
  if (showing()) return;  // one video at a time, as on a phone
  placement_ = placement;
  listener_ = std::move(listener);
  // A zero or negative length still plays for one second.
  left_ = std::max(1.f, seconds);
  watchAtOnce_ = watchAtOnce;
  clicked_ = false;
  shownSeconds_ = -1;
  state_ = State::Playing;
  gameObject().SetActive(true);
  gameObject().SetAsLastSibling();
  // The last showing may have ended on the end card with the countdown and close button off, so
  // all three are put back.
  endCard_->SetActive(false);
  countdown_->gameObject().SetActive(true);
  closeButton_->gameObject().SetActive(true);
  stage_->Restart();
  stage_->playing = true;
  ShowCountdown();
  hold_.Begin(engine().time());
  // Called last, when the state, the screen and the hold are already in place for the handler.
  if (listener_.onOpen) listener_.onOpen(placement_);
}

void HouseVideoOverlay::ShowCountdown() {
  // Rounded up, so 4.2 seconds left reads 5 and 0 appears only at the end. The text is rebuilt
  // just when the whole second changes; the -1 set by Play forces the first one.
  const int s = static_cast<int>(std::ceil(left_));
  if (s == shownSeconds_) return;
  shownSeconds_ = s;
  countdown_->SetText(HouseUi::Text("ad_reward_in") + " " + std::to_string(s));
}

void HouseVideoOverlay::Update() {
  if (!showing()) return;
  hold_.Keep(engine().time());
  if (watchAtOnce_) {
    // The bot "watches" the whole video in one frame: the reward, then the close.
    Finish();
    CloseByPlayer();
    return;
  }
  // Real time, so the video goes on whatever the hold does to the game's time.
  Tick(engine().time().unscaledDeltaTime());
}

void HouseVideoOverlay::Tick(float dt) {
  // Nothing counts down on the end card; it waits for the player to close it.
  if (state_ != State::Playing) return;
  left_ = std::max(0.f, left_ - dt);
  ShowCountdown();
  if (left_ <= 0) Finish();
}

void HouseVideoOverlay::Finish() {
  if (state_ != State::Playing) return;
  // Leaving Playing before onGiven is what limits the reward to one per showing: a second Finish
  // returns at the check above.
  state_ = State::Ended;
  left_ = 0;
  stage_->playing = false;
  countdown_->gameObject().SetActive(false);
  closeButton_->gameObject().SetActive(false);
  endCard_->SetActive(true);
  if (listener_.onGiven) listener_.onGiven(placement_);
}

void HouseVideoOverlay::CloseByPlayer() {
  if (!showing()) return;
  // Must be read before Hide, which overwrites state_. It is false once Finish has run, so a
  // rewarded video is not reported as abandoned.
  const bool early = state_ == State::Playing;
  // Copied because a Play from a handler would overwrite placement_ before onClose is called.
  const std::string placement = placement_;
  Listener listener = listener_;  // a handler may start the next video
  // Hiding comes before the callbacks, so the overlay is free again when a handler calls Play.
  Hide();
  if (early && listener.onAbandon) listener.onAbandon(placement);
  if (listener.onClose) listener.onClose(placement);
}

void HouseVideoOverlay::ClickAd() {
  // Clicks count during playback only; on the end card they are ignored.
  if (state_ != State::Playing || clicked_) return;
  clicked_ = true;  // one click per showing is all an advertiser counts
  if (listener_.onClick) listener_.onClick(placement_);
}

void HouseVideoOverlay::Hide() {
  state_ = State::Hidden;
  stage_->playing = false;
  hold_.End(engine().time());
  gameObject().SetActive(false);
}

void HouseVideoOverlay::OnDestroy() {
  // Hide may have ended the hold already, hence the check. The listener is not told about a
  // destroyed overlay.
  if (hold_.held()) hold_.End(engine().time());
}
