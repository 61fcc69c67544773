#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "data/DestroyBallData.h"
#include "data/ShareData.h"
#include "services/ADManager.h"
#include "ui/BasePanel.h"
#include "ui/panels/PassConfig.h"
#include "ui/panels/PassRewards.h"

namespace engine {
class SceneObject;
class TweenAnimation;
class UIButton;
class UIImage;
class UIText;
}  // namespace engine

class RewardAnimation;

// The lost game: first one revive for a rewarded video, with a five-second countdown; then the
// settlement: the score counts up, the best score is checked and reported, a game-over
// interstitial, and now and then a diamond gift for another video, a few times a UTC day. A video
// that fails, is left early or never comes leaves the player on this panel with the way on.
class PassPanel : public BasePanel {
 public:
  static PassPanel* intance;
  static constexpr float maxVideoTimeCount = 6.5f;
  static constexpr float kReviveSeconds = 5.f;
  // Real seconds the revive button waits for the video to answer before giving the offer back.
  static constexpr float kVideoAnswerSeconds = 3.f;

  int open = 1;
  int giveOpen = 1;
  int daynum = 3;
  int gailv = 50;
  float givebeilv = 1;
  bool canRevive = false;
  bool canGive = false;
  float videoTimCount = 0;
  float countDownTime = 0;
  int addNum = 0;
  bool isclose = false;
  bool showCompleted = false;
  bool beatBest_ = false;  // this game beat the best from before it
  std::vector<DestroyBallData> destroyBallDatas;
  std::vector<ShareData> shareDiamondDatas;

  // Scene references (the builder sets them; Awake looks up by path what is still missing).
  engine::SceneObject* _newRecord = nullptr;
  engine::UIText* newRecordTxt = nullptr;
  engine::TweenAnimation* _newRecordAnim = nullptr;  // plays "record_show"
  engine::UIText* scoreTxt = nullptr;
  engine::UIText* labNow = nullptr;  // the score counting up
  engine::SceneObject* bestScoreTitle = nullptr;
  engine::UIText* bestScoreTitleTxt = nullptr;
  engine::UIText* bestScoreTxt = nullptr;
  engine::SceneObject* reviveItem = nullptr;
  engine::UIButton* reviveBtn = nullptr;
  engine::TweenAnimation* _reviveAnim = nullptr;
  engine::UIText* reviveTxt = nullptr;
  engine::UIText* reviveTxt1 = nullptr;
  engine::UIText* _reviveBallText = nullptr;
  engine::UIText* _revivePowerText = nullptr;
  engine::UIButton* _skipBtn = nullptr;  // settle now, without the video
  engine::UIText* _skipTxt = nullptr;
  engine::SceneObject* _shareItem = nullptr;
  engine::UIText* shareTxt = nullptr;
  engine::SceneObject* _shareDiamondGo = nullptr;
  engine::UIText* _shareDiamondtxt = nullptr;
  engine::UIButton* _shareBtn = nullptr;
  engine::UIButton* _restartBtn = nullptr;
  engine::UIText* _restartTxt = nullptr;
  engine::SceneObject* _actionRow = nullptr;  // share, settings and home, shown with the restart
  engine::SceneObject* FindGift = nullptr;
  engine::UIText* giveNum = nullptr;
  engine::UIText* givetxt = nullptr;
  engine::UIText* givelq = nullptr;
  engine::UIButton* _giveBtn = nullptr;
  RewardAnimation* rewardAnim = nullptr;
  engine::UIText* DiaNum = nullptr;
  engine::UIImage* reviveTimeCountImg = nullptr;
  engine::UIText* reviveSecondsTxt = nullptr;  // the seconds left, beside the ring

  // Raised once per lost game when its settlement runs (the run report counts games there).
  std::vector<std::function<void()>> onSettled;

  void OnRewardShowEventHandler(const std::string& placeId, ADManager::AdShowType type);
  void OnRestart();
  void OnRevive();
  void OnSkipRevive();
  void GiveBtn();
  void OnShare();
  void OnGoOn();
  void OnSetting();
  void CompletePanel();
  void SendGive();

  // Gift diamonds for upgrade prices a and b: a draw from the lower price up to the higher one
  // (exclusive; equal prices give that price), times the multiplier, rounded half to even.
  static int GiftAmount(int priceA, int priceB, float multiplier);
  // The score shown at step i (0..59) of the count-up to finalScore.
  static int64_t CountUpValue(int i, int64_t finalScore);

  bool reviveOfferShown() const;
  bool restartShown() const;
  bool giftShown() const;
  bool waitingForVideo() const { return waitingForVideo_; }

  void Awake() override;
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  void Update() override;

 private:
  void LookUp();
  void ReadConfig();
  void FillTexts();
  void ShowReviveOffer();
  void GiveReviveOfferBack();
  void ContinueGame();
  void TickCountdown(float dt);
  void ShowReviveSeconds();
  void ShowNewRecord(bool shown);
  void ShowSettledButtons(bool shown);
  void OpenOverlay(BasePanel* overlay);
  void UpdateRewardDiamond();
  engine::Routine CountUpScore();
  engine::Routine WaitForVideoAnswer();

  uint64_t backHandle_ = 0;
  uint64_t rewardHandle_ = 0;
  bool backHooked_ = false;
  bool rewardHooked_ = false;
  bool waitingForVideo_ = false;
  bool videoAnswered_ = false;
  int diamondsShown_ = 0;
};
