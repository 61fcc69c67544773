/*
 * Runs the panel shown after a lost game: an optional, timed revive offer, then the settlement
 * with score, best score, restart button and perhaps a diamond gift. OnEnable resets the state of
 * the last showing and picks the first stage; the countdown, the skip button or a video event
 * leads from the offer to CompletePanel, which settles once per showing. Revive and gift are both
 * paid for by a reward video, whose events come back through OnRewardShowEventHandler. The
 * showCompleted flag separates the two stages, and isEnd makes most button handlers ignore taps.
 */
#include "ui/panels/PassPanel.h"

#include <cfenv>
#include <cmath>
#include <fmt/format.h>

#include "audio/AudioSystem.h"
#include "data/Talkdate.h"
#include "data/TuningData.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/tween/TweenAnimation.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIText.h"
#include "game/GameSingle.h"
#include "game/utils.h"
#include "services/AnalysisManager.h"
#include "services/GameCenterManager.h"
#include "storage/GameUser.h"
#include "storage/Storage.h"
#include "ui/KeyBoardListener.h"
#include "ui/RewardAnimation.h"
#include "ui/UIManager.h"
#include "ui/panels/DailyGift.h"
#include "ui/panels/GamePanel.h"
#include "ui/panels/PanelText.h"
#include "ui/panels/TipText.h"

PassPanel* PassPanel::intance = nullptr;

namespace {

// Counted in frames, not seconds: the count-up takes one second at 60 frames per second and longer
// at a lower rate.
constexpr int kCountUpFrames = 60;
constexpr float kTickEvery = 1.1f;
constexpr int kNoVideoTip = 1;  // "Language_24": no video right now
constexpr float kTipY = 20;

using PanelText::ButtonAt;
using PanelText::SetShown;
using PanelText::TextAt;

void SetText(engine::UIText* t, const std::string& s) {
  if (t) t->SetText(s);
}
void SetShown(engine::UIButton* button, bool on) {
  if (button) button->gameObject().SetActive(on);
}
bool Shown(const engine::SceneObject* obj) { return obj && obj->activeSelf(); }

// The settlement and the count-up both take the score from here, so they agree; without a main
// panel it is 0.
int64_t FinalScore() { return GamePanel::intance ? GamePanel::intance->targetScore : 0; }

}  // namespace

// --- creation -----------------------------------------------------------------------------------

void PassPanel::Awake() {
  intance = this;
  LookUp();
  // OnEnable builds canRevive and canGive from these values, so they have to be in place before it
  // runs.
  ReadConfig();
  SetText(DiaNum, std::to_string(GameUser::Instance().diamond));
}

void PassPanel::OnDestroy() {
  // Another instance may have taken over the pointer since; that one stays registered.
  if (intance == this) intance = nullptr;
}

// Fills in only the references that are still null, so one set beforehand wins over the path
// lookup. _newRecord has to be found before newRecordTxt, which is searched for beneath it.
void PassPanel::LookUp() {
  engine::SceneObject& root = gameObject();
  if (!_newRecord) _newRecord = root.Find("NewRecord");
  if (!newRecordTxt && _newRecord) newRecordTxt = _newRecord->GetComponentInChildren<engine::UIText>(true);
  if (!scoreTxt) scoreTxt = TextAt(root, "ScoreTxt");
  if (!bestScoreTitle) bestScoreTitle = root.Find("BestScoreTitle");
  if (!bestScoreTxt) bestScoreTxt = TextAt(root, "BestScoreTitle/BestScore");
  if (!reviveBtn) reviveBtn = ButtonAt(root, "ReviveItem/ReviveButton");
  if (!reviveItem) reviveItem = root.Find("ReviveItem");
  if (!reviveTxt) reviveTxt = TextAt(root, "ReviveItem/ReviveButton/Text");
  if (!reviveTxt1) reviveTxt1 = TextAt(root, "ReviveItem/ReviveBtn/Text");
  if (!_reviveBallText) _reviveBallText = TextAt(root, "ReviveItem/ReviveButton/BallText");
  if (!_revivePowerText) _revivePowerText = TextAt(root, "ReviveItem/ReviveButton/PowerText");
  if (!_shareItem) _shareItem = root.Find("ShareItm");
  if (!shareTxt) shareTxt = TextAt(root, "ShareItm/ShareText");
  if (!_shareDiamondGo) _shareDiamondGo = root.Find("ShareItm/ShareDiamondGo");
  if (!_shareDiamondtxt) _shareDiamondtxt = TextAt(root, "ShareItm/ShareDiamondGo/Text");
  if (!_shareBtn) _shareBtn = ButtonAt(root, "ShareItm/ShareBtn");
  if (!_restartBtn) _restartBtn = ButtonAt(root, "RestartButton");
  if (!FindGift) FindGift = root.Find("FindGift");
  if (!giveNum) giveNum = TextAt(root, "FindGift/dialist/dianum");
  if (!givetxt) givetxt = TextAt(root, "FindGift/Text");
  if (!givelq) givelq = TextAt(root, "FindGift/givebtn/givetxt");
  if (!_giveBtn) _giveBtn = ButtonAt(root, "FindGift/givebtn");
  if (!DiaNum) DiaNum = TextAt(root, "ItemGo/DiaGo/DiaNum");
  if (!rewardAnim) {
    if (auto* obj = root.Find("RewardAnimTrans")) rewardAnim = obj->GetComponent<RewardAnimation>();
  }
}

void PassPanel::ReadConfig() {
  const PassConfig c = PassConfig::FromAds();
  open = c.open;
  giveOpen = c.giveOpen;
  daynum = c.daynum;
  gailv = c.gailv;
  givebeilv = c.givebeilv;
}

void PassPanel::Start() {
  BasePanel::Start();
  if (_restartBtn) _restartBtn->AddListener([this] { OnRestart(); });
  if (reviveBtn) reviveBtn->AddListener([this] { OnRevive(); });
  if (_skipBtn) _skipBtn->AddListener([this] { OnSkipRevive(); });
  if (_giveBtn) _giveBtn->AddListener([this] { GiveBtn(); });
  // The shift is relative to the current position, so it belongs in one-time setup; repeated on
  // every showing it would move the bar down another 50 units each time.
  if (UIManager::isIphoneX) {
    if (auto* bar = gameObject().Find("ItemGo")) {
      engine::Vec3 p = bar->localPosition();
      bar->SetLocalPosition({p.x, p.y - 50, p.z});
    }
  }
}

// --- activation ---------------------------------------------------------------------------------

void PassPanel::OnEnable() {
  BasePanel::OnEnable();
  intance = this;
  isclose = false;
  showCompleted = false;
  beatBest_ = false;
  waitingForVideo_ = false;
  SetShown(FindGift, false);
  destroyBallDatas = TuningData::Get().destroyBall.dataArray;
  shareDiamondDatas = TuningData::Get().share.dataArray;
  // Kept apart from the real balance so that the counter can climb while gift diamonds fly in.
  diamondsShown_ = GameUser::Instance().diamond;
  SetText(DiaNum, std::to_string(diamondsShown_));

  // Both offers need a video that is ready now, and a switch counts as on only when it is exactly
  // 1.
  const bool videoReady = ADManager::RewardReady();
  canRevive = videoReady && open == 1;
  canGive = videoReady && giveOpen == 1;
  FillTexts();

  GameSingle* game = GameSingle::Main();
  // A game can be revived once: after that isNewGame is false and the panel goes straight to the
  // settlement.
  const bool notRevivedYet = game && game->isNewGame;
  if (notRevivedYet && canRevive) {
    videoTimCount = kReviveSeconds;
    // Starting at 1 puts the first tick sound 0.1 s into the offer, since the threshold is 1.1;
    // later ticks are about 1.1 s apart.
    countDownTime = 1;
    ShowReviveOffer();
  } else {
    CompletePanel();
    videoTimCount = 0;
    countDownTime = 0;
  }
  // The lost game is over: a restart of the app must not bring it back.
  GameUser::Instance().ClearLastGameData();
  GameUser::Save();
  StartCoroutine(CountUpScore());

  // The flag prevents a second registration if the panel is enabled again while still hooked;
  // OnDisable uses the handle to remove it.
  if (auto* kbl = KeyBoardListener::Find(); kbl && !backHooked_) {
    backHandle_ = kbl->onBackKeyEvent.Add([] {});  // the back key means nothing on this panel
    backHooked_ = true;
  }
  if (ADManager::instance && !rewardHooked_) {
    rewardHandle_ = ADManager::instance->RewardShowEventHandler.Add(
        [this](const std::string& placeId, ADManager::AdShowType type) { OnRewardShowEventHandler(placeId, type); });
    rewardHooked_ = true;
  }
  isEnd = false;

  // Drawn once per showing. CompletePanel may already have run above and written the previous
  // amount into the gift label, so the label is written again here.
  addNum = GiftAmount(GamePanel::ballNumPrice, GamePanel::powerNumPrice, givebeilv);
  SetText(giveNum, std::to_string(addNum));
}

void PassPanel::OnDisable() {
  BasePanel::OnDisable();
  if (auto* kbl = KeyBoardListener::Find(); kbl && backHooked_) kbl->onBackKeyEvent.Remove(backHandle_);
  backHooked_ = false;
  // The handler captures this panel, so it must not stay registered once the panel is switched
  // off.
  if (ADManager::instance && rewardHooked_) ADManager::instance->RewardShowEventHandler.Remove(rewardHandle_);
  rewardHooked_ = false;
  // A wait for the video that still resumes after this finds nothing to give back.
  waitingForVideo_ = false;
}

void PassPanel::FillTexts() {
  using PanelText::SetKey;
  SetKey(scoreTxt, "score_s");
  SetKey(newRecordTxt, "new_record");
  // Beside a new record the number is the best from before this game, and says so.
  SetKey(bestScoreTitleTxt, beatBest_ ? "previous_best" : "best");
  SetKey(reviveTxt, "countinue");
  SetKey(reviveTxt1, "pause_tip");
  SetKey(shareTxt, "Language_29");
  SetKey(givetxt, "givetxt");
  SetKey(givelq, "givelq");
  SetKey(_skipTxt, "revive_skip");
  SetKey(_restartTxt, "restart");
  // The two suffixes are literals: they do not follow any value in the game and have to be kept in
  // step by hand.
  SetKey(_reviveBallText, "ball_num", " +5");
  SetKey(_revivePowerText, "Hurt", " +1");
}

// --- the revive offer ---------------------------------------------------------------------------

void PassPanel::ShowReviveOffer() {
  // Serves both the first offer and one given back after a missing video. It leaves videoTimCount
  // alone, so a returned offer goes on from the seconds that were left: pressed at 4, it comes
  // back at 4.
  SetShown(reviveItem, true);
  SetShown(FindGift, false);
  SetShown(_restartBtn, false);
  ShowSettledButtons(false);
  ShowNewRecord(false);
  SetShown(bestScoreTitle, false);
  SetShown(_shareItem, false);
  if (reviveTimeCountImg) reviveTimeCountImg->fillAmount = videoTimCount / maxVideoTimeCount;
  ShowReviveSeconds();
  if (_reviveAnim) _reviveAnim->Restart("revive_show");
}

bool PassPanel::reviveOfferShown() const { return Shown(reviveItem); }
bool PassPanel::restartShown() const { return _restartBtn && Shown(&_restartBtn->gameObject()); }
bool PassPanel::giftShown() const { return Shown(FindGift); }

void PassPanel::Update() {
  // Hiding the offer is what stops the clock, so no time is lost while a revive video is awaited
  // or playing.
  if (!reviveOfferShown()) return;
  auto* ui = UIManager::selfInstance;
  // The countdown also stands still while the rate panel is in front.
  if (ui && ui->ratePanel && ui->ratePanel->gameObject().activeInHierarchy()) return;
  TickCountdown(engine().time().deltaTime());
}

void PassPanel::TickCountdown(float dt) {
  // Clamped at zero so the ring's fill never goes negative after a long frame.
  videoTimCount = std::max(0.f, videoTimCount - dt);
  if (reviveTimeCountImg) reviveTimeCountImg->fillAmount = videoTimCount / maxVideoTimeCount;
  ShowReviveSeconds();
  countDownTime += dt;
  if (countDownTime >= kTickEvery) {
    // Reset to zero rather than reduced by the interval, so a long frame causes one tick and not a
    // burst.
    countDownTime = 0;
    AudioSystem::PlayOneShotEffect("sfx_countdown");
  }
  // Once the restart button is up the settlement has been shown, and it must not be started again
  // from here.
  if (videoTimCount <= 0 && !restartShown()) CompletePanel();
}

// The ring shows the time going; the number says how much is left, in whole seconds.
void PassPanel::ShowReviveSeconds() {
  if (!reviveSecondsTxt) return;
  // Rounded up so that 0 appears only when the time is really over: 4.2 s left shows 5, 0.3 s
  // shows 1.
  const int left = static_cast<int>(std::ceil(videoTimCount));
  const std::string text = std::to_string(std::max(0, left));
  // This runs every frame of the offer, but the label is touched only when the number changes.
  if (reviveSecondsTxt->text != text) reviveSecondsTxt->SetText(text);
}

void PassPanel::OnRevive() {
  if (isEnd) return;
  PlayButtonSound();
  SetShown(reviveItem, false);
  GameSingle* game = GameSingle::Main();
  if (!game || !game->isNewGame) return;
  if (!canRevive) return;
  // The video may have gone since the offer opened: the offer comes back at once with a word.
  if (!ADManager::RewardReady()) {
    GiveReviveOfferBack();
    return;
  }
  // Both flags are set before the video is requested, so an answer that arrives during the call is
  // not overwritten.
  waitingForVideo_ = true;
  videoAnswered_ = false;
  StartCoroutine(WaitForVideoAnswer());
  ADManager::instance->ShowRewardAd(ADManager::REVIVE_AD);
}

// A video that never opens must not leave the player on an empty panel.
engine::Routine PassPanel::WaitForVideoAnswer() {
  // Waits in real time, so a stopped or slowed game clock cannot hold up the way back.
  co_await engine::WaitForSecondsRealtime{kVideoAnswerSeconds};
  if (waitingForVideo_ && !videoAnswered_) GiveReviveOfferBack();
}

void PassPanel::GiveReviveOfferBack() {
  waitingForVideo_ = false;
  // After the settlement the offer must not return on top of it.
  if (showCompleted) return;
  TipText::Show(kNoVideoTip, kTipY);
  ShowReviveOffer();
}

void PassPanel::OnSkipRevive() {
  // Requiring a visible offer makes a second tap harmless, as CompletePanel hides it.
  if (isEnd || !reviveOfferShown()) return;
  PlayButtonSound();
  CompletePanel();
}

void PassPanel::OnRewardShowEventHandler(const std::string& placeId, ADManager::AdShowType type) {
  // Every event for the revive video counts as an answer, even one that leads to no action below,
  // so the timeout does not bring the offer back behind a running video.
  if (placeId == ADManager::REVIVE_AD) videoAnswered_ = true;
  switch (PassRewards::Decide(placeId, type, isclose)) {
    case PassRewards::Action::REVIVE:
      // Only the video the revive button asked for revives: a late or stray reward after the
      // settlement, or for a game already revived, changes nothing.
      if (showCompleted || !GameSingle::Main() || !GameSingle::Main()->isNewGame) break;
      waitingForVideo_ = false;
      // Remembers that a reward was earned; Decide receives it with later events until OnEnable
      // clears it.
      isclose = true;
      ContinueGame();
      break;
    case PassRewards::Action::GIFT:
      isclose = true;
      SendGive();
      break;
    case PassRewards::Action::SETTLE:
      waitingForVideo_ = false;
      CompletePanel();
      break;
    case PassRewards::Action::NONE:
      break;
  }
}

void PassPanel::ContinueGame() {
  // The panel is switched off before the main panel continues the game, so the two are not active
  // over each other.
  NextFunction([this] {
    gameObject().SetActive(false);
    if (GamePanel::intance) GamePanel::intance->OnRevive();
  });
}

// --- the settlement -----------------------------------------------------------------------------

void PassPanel::CompletePanel() {
  if (ADManager::instance) ADManager::instance->ShowInterstitialAd(ADManager::GAMEOVER_AD);
  // From here on everything happens once per showing; a repeat would report the same game twice
  // and draw for the gift again.
  if (showCompleted) return;
  showCompleted = true;
  const int64_t now = utils::GetTimeStamp(true);
  // Has to come before the Allowed check further down, which would otherwise judge by a count that
  // is due for a reset.
  DailyGift::ResetWhenDue(now);
  engine::Log().debug("-------------> CompletePanel <---------------------");
  SetShown(reviveItem, false);
  SetShown(_restartBtn, true);
  ShowSettledButtons(true);
  SetShown(bestScoreTitle, true);

  GameUser& user = GameUser::Instance();
  const int64_t score = FinalScore();
  const int ballId = Storage::GetCurrentBallId();
  // Strictly greater, so equalling the best is no record. The comparison must stay ahead of the
  // line that raises bestRecord, or it could never be true.
  beatBest_ = score > user.bestRecord;
  ShowNewRecord(beatBest_);
  PanelText::SetKey(bestScoreTitleTxt, beatBest_ ? "previous_best" : "best");
  // Stored before it is read back on the next line, so the progress events carry a best that takes
  // this game into account.
  Storage::SetBestScore(ballId, score);
  const std::string best = "zuigaofen" + std::to_string(Storage::GetScoreById(ballId));
  GameSingle* game = GameSingle::Main();
  Talkdate::getIntance().customProgressEvent("tanqiu" + std::to_string(ballId), best);
  Talkdate::getIntance().customProgressEvent("hangshu" + std::to_string(game ? game->Rows() : 0), best);

  // Written before bestRecord is raised: with a best of 500 and a score of 800 the label shows 500
  // as the previous best, then bestRecord becomes 800 and 800 is reported.
  SetText(bestScoreTxt, std::to_string(user.bestRecord));
  if (!shareDiamondDatas.empty()) SetText(_shareDiamondtxt, "+" + std::to_string(shareDiamondDatas[0].Sharediamond()));
  SetShown(_shareItem, false);
  if (score > user.bestRecord) user.bestRecord = score;
  if (GameCenterManager::Instance) GameCenterManager::Instance->ReportScore(user.bestRecord);

  const float costTim = GamePanel::intance ? GamePanel::intance->costTim : 0.f;
  AnalysisManager::Log("T09", {{"U", AnalysisManager::GetDeviceId()},
                               {"M", "0"},
                               {"G", "0"},
                               {"D", GamePanel::PlayTimeText(costTim)},
                               {"E", std::to_string(ballId)},
                               {"P", "1"},
                               {"S", std::to_string(score)}});

  // The number is drawn even when no gift can be offered, so each settlement uses up one draw.
  // With gailv at 50, a draw of 49 wins and 50 loses; at 0 nothing wins.
  const int draw = engine::Random::Range(0, 100);
  if (draw < gailv && canGive && DailyGift::Allowed(daynum)) {
    SetShown(FindGift, true);
    SetText(giveNum, std::to_string(addNum));
  }
  // Raised last, when the buttons, texts and gift are in their final state.
  for (auto& fn : onSettled) fn();
}

void PassPanel::ShowNewRecord(bool shown) {
  SetShown(_newRecord, shown);
  // The clip is restarted, not just played, so that it runs from the beginning for each new
  // record.
  if (shown && _newRecordAnim) _newRecordAnim->Restart("record_show");
}

void PassPanel::ShowSettledButtons(bool shown) { SetShown(_actionRow, shown); }

engine::Routine PassPanel::CountUpScore() {
  AudioSystem::PlayOneShotEffect("levelcomplete");
  SetText(labNow, "0");
  // Taken once before the first wait, so the count heads for a fixed number even if the main
  // panel's score changes meanwhile.
  const int64_t finalScore = FinalScore();
  // Real time: a video or a frozen game behind the panel must not hold the count.
  co_await engine::WaitForSecondsRealtime{0.2f};
  AudioSystem::PlayOneShotEffect("sfx_score");
  for (int i = 0; i < kCountUpFrames; ++i) {
    SetText(labNow, std::to_string(CountUpValue(i, finalScore)));
    co_await engine::NextFrame{};
  }
  // The loop ends at step 59 of 60, short of the total (983 for a score of 1000), so the exact
  // score is written here.
  SetText(labNow, std::to_string(finalScore));
  co_await engine::WaitForSecondsRealtime{0.1f};
  isEnd = false;
  GameUser::Instance().alreadyRate = true;
  GameUser::Save();
}

int64_t PassPanel::CountUpValue(int i, int64_t finalScore) {
  // Multiplies before dividing to keep the fraction until the final cut: step 30 of 60 with a
  // score of 1000 gives 30000 / 60 = 500.
  return static_cast<int64_t>(static_cast<double>(static_cast<int64_t>(i) * finalScore) / kCountUpFrames);
}

// --- the gift -----------------------------------------------------------------------------------

int PassPanel::GiftAmount(int priceA, int priceB, float multiplier) {
  const int lo = std::min(priceA, priceB), hi = std::max(priceA, priceB);
  // Draws between the two current upgrade prices, in either order; equal prices leave no range to
  // draw from and are used directly.
  const int r = lo == hi ? lo : engine::Random::Range(lo, hi);
  // nearbyint follows the current rounding mode, so it is set for this one call and then restored
  // for other code on the thread. Halves go to the even neighbour: 25 * 0.5 = 12.5 gives 12, 27 *
  // 0.5 = 13.5 gives 14.
  const int previous = std::fegetround();
  std::fesetround(FE_TONEAREST);
  const double amount = std::nearbyint(static_cast<double>(r) * multiplier);
  std::fesetround(previous);
  return static_cast<int>(amount);
}

void PassPanel::GiveBtn() {
  if (!giftShown()) return;
  // Readiness is asked again because the video may have gone since the panel opened.
  if (!canGive || !ADManager::RewardReady()) {
    TipText::Show(kNoVideoTip, kTipY);
    return;
  }
  PlayButtonSound();
  // Nothing is paid out here; the diamonds come from SendGive when the video's event is judged a
  // gift.
  ADManager::instance->ShowRewardAd(ADManager::SETTLEMENT_AD);
}

void PassPanel::SendGive() {
  if (!giftShown()) return;  // one gift per offer, whatever the video reports twice
  DailyGift::Record(utils::GetTimeStamp(true));
  GameUser::Instance().AddDiamond(addNum);  // saves the profile
  UpdateRewardDiamond();
  // Hiding the offer is also what makes the check at the top refuse a second call.
  SetShown(FindGift, false);
}

void PassPanel::UpdateRewardDiamond() {
  const int gift = addNum;
  // Only the display moves here, as the balance already holds the gift. Each landing portion adds
  // its share: from 120, portions of 10 show 130, 140 and so on.
  auto arrive = [this](int k) {
    diamondsShown_ += k;
    SetText(DiaNum, std::to_string(diamondsShown_));
  };
  if (rewardAnim && DiaNum) {
    rewardAnim->PlayAnim(RewardAnimation::kTemplate, DiaNum->gameObject().parent(), gift, 300, arrive);
    return;
  }
  // Without an animation or a counter to fly to, the whole gift arrives at once.
  arrive(gift);
}

// --- leaving ------------------------------------------------------------------------------------

void PassPanel::OnRestart() {
  engine::Log().debug("this.isEnd {}", isEnd);
  // Read before the sound, so a refused tap stays silent.
  if (isEnd) return;
  engine::Log().debug("-------> game restart <------------");
  PlayButtonSound();
  NextFunction([this] {
    gameObject().SetActive(false);
    SetShown(_restartBtn, false);
    if (GamePanel::intance) GamePanel::intance->OnRestart();
  });
}

void PassPanel::OnShare() {
  if (isEnd) return;
  auto* ui = UIManager::selfInstance;
  if (ui && ui->sharePanel) {
    OpenOverlay(ui->sharePanel);
    return;
  }
  // Without a share panel the tap still gets a response in the form of a tip.
  TipText::Show(0, 20);
}

void PassPanel::OnGoOn() {
  if (isEnd) return;
  PlayButtonSound();
  if (GamePanel::intance) NextPanel(&GamePanel::intance->gameObject());
}

void PassPanel::OnSetting() {
  auto* ui = UIManager::selfInstance;
  if (isEnd || !ui || !ui->settingPanel) return;
  OpenOverlay(ui->settingPanel);
}

// Settings and share open over this panel and come back to it as it was: leaving it would run the
// settlement again on the way back (a second report of the same game, a second gift draw).
void PassPanel::OpenOverlay(BasePanel* overlay) {
  // The overlay must not be null; both callers check that first.
  PlayButtonSound();
  // While this is set, OnRestart, OnShare and OnSetting refuse taps, so a second overlay cannot be
  // opened from here. prePanel records this panel as the one to come back to and is set before the
  // overlay becomes active.
  isEnd = true;
  if (auto* ui = UIManager::selfInstance) ui->prePanel = this;
  overlay->gameObject().SetActive(true);
}
