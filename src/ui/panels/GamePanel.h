#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include "data/DestroyBallData.h"
#include "data/EvaluateData.h"
#include "engine/core/Math.h"
#include "game/MainPanelLink.h"
#include "ui/BasePanel.h"

namespace engine {
class SceneObject;
class UIButton;
class UIImage;
class UIText;
class TweenAnimation;
}  // namespace engine

class GameSingle;
class GameUser;
class RewardAnimation;

// The main panel: the home layer (title, best score, upgrades, shop, settings, sound, free coins,
// the hint to drag) and the in-game bar (score, play time, diamonds, pause) over the play field.
// The board always runs behind it: 0.1 s of real time after the panel is shown a game starts or a
// saved one comes back, and the first touch on the board hides the home layer. It counts the
// score and the play time for display and saving, opens the pause, resume, settings, help, shop
// and game-over panels, and handles the back key and the application going to the background.
class GamePanel : public BasePanel, public MainPanelLink {
 public:
  static GamePanel* intance;
  static bool ismain;      // no overlay covers the main panel
  static bool isgamehelp;  // the help panel was opened from the in-game bar
  static int ballNumPrice;
  static int powerNumPrice;

  float cacheTimeScale = 1;
  bool firstIn = true;
  int64_t nowScore = 0;
  int64_t targetScore = 0;
  float costTim = 0;
  int dailyAddNum = 0;
  bool _isStart = false;
  GameSingle* _gameMain = nullptr;
  bool isrevive = false;
  bool LockTouchStart = false;

  // --- scene references (set by the scene builder) ------------------------------------------
  engine::SceneObject* settingGo = nullptr;
  engine::SceneObject* pauseGo = nullptr;
  engine::SceneObject* fastGo = nullptr;
  engine::SceneObject* fastOnGo = nullptr;  // shown while the game runs fast
  engine::SceneObject* howToPlayGo = nullptr;  // the home layer
  engine::SceneObject* _gameInBtn = nullptr;   // the in-game bar
  engine::SceneObject* scoreObj = nullptr;
  engine::SceneObject* coinGo = nullptr;
  engine::SceneObject* coinImage = nullptr;  // where diamonds flying off the board land
  engine::SceneObject* comboGo = nullptr;
  engine::SceneObject* ballGo = nullptr;
  engine::SceneObject* teachObj = nullptr;
  engine::SceneObject* mainball = nullptr;  // the rotating preview of the current skin
  engine::SceneObject* bestIcon = nullptr;  // placed left of the best score
  engine::SceneObject* dailyGo = nullptr;   // the daily-bonus button, shown while one waits
  engine::UIText* labNow = nullptr;
  engine::UIText* labBest = nullptr;
  engine::UIText* labCostTim = nullptr;
  engine::UIText* labDailyAdd = nullptr;
  engine::UIText* coinText = nullptr;
  engine::UIText* mainDiaNum = nullptr;
  engine::UIText* comboText = nullptr;
  engine::UIText* activeBallNumText = nullptr;
  engine::UIText* evaluateText = nullptr;
  engine::UIImage* evaluateBar = nullptr;  // the praise progress, filled by evaluateSlider
  engine::TweenAnimation* _comboAnim = nullptr;
  engine::UIButton* adBtn = nullptr;
  engine::TweenAnimation* adAnimator = nullptr;
  engine::UIButton* _shopButton = nullptr;
  engine::TweenAnimation* shopAnimator = nullptr;
  engine::UIButton* _startButton = nullptr;
  RewardAnimation* rewardAnim = nullptr;
  // Upgrades.
  engine::UIText* ballNumText = nullptr;
  engine::UIText* powerNumText = nullptr;
  engine::UIText* ballNumPriceText = nullptr;
  engine::UIText* powerNumPriceText = nullptr;
  engine::UIButton* ballNumButton = nullptr;
  engine::UIButton* powerButton = nullptr;
  engine::TweenAnimation* jiantou1 = nullptr;
  engine::TweenAnimation* jiantou2 = nullptr;
  // A short line under the upgrades saying why a tap did nothing ("not enough diamonds").
  engine::UIText* upgradeTip = nullptr;

  // --- evaluation state ---------------------------------------------------------------------
  std::vector<EvaluateData> evaluateDatas;
  std::vector<DestroyBallData> destroyBallDatas;
  int targetBall = 0;
  int evaluateComboIndex = 0;
  int evaluateComboShowIndex = -1;
  const EvaluateData* currentEvaluateData = nullptr;
  float evaluateSlider = 0;

  // Raised when a lost game is handed over, before the next game starts.
  std::vector<std::function<void()>> onGameFinished;
  // Raised once the board of a game is filled (new, resumed or revived).
  std::vector<std::function<void()>> onGameStarted;
  // Raised whenever what the panel shows changes enough to move its buttons (the buttons file).
  std::function<void()> onLayoutChanged;
  // The home layer's "watch best game" entry. The app answers whether a best game can be watched
  // and opens it; without these hooks (headless runs, tests) the entry stays hidden.
  engine::SceneObject* watchBestGo = nullptr;
  std::function<bool()> canWatchBestGame;
  std::function<void()> watchBestGame;
  void RefreshWatchBest();
  void OnWatchBestGame();
  // Seconds of real time between a lost game and the next one while no game-over panel exists.
  float restartDelay = 1.0f;
  // A lost game leaves a picture to share (share.png). Runs nobody can share from (headless runs
  // that asked for no pictures) skip drawing it: a full frame and a texture of every sprite.
  bool takesSharePicture = true;

  // --- called by the board ------------------------------------------------------------------
  void AddScore(int64_t n) override;
  void ShowBallNums(int n) override;
  void UpdateDiamond(int d) override;
  // Shows the score, play time, diamonds and best score as they stand now.
  void RefreshNumbers();
  // The play time as the analytics events carry it: seconds in the shortest exact form ("42.5").
  static std::string PlayTimeText(float seconds);
  void CheckDestroyBall(int destroyCount) override;
  void HideCombo() override;
  void ShowFastButton() override;
  void OnStopFast() override;
  void HideGuidePanel() override;
  void GameFinish() override;
  void ReopenForRevive() override;
  float PlayTime() const override { return costTim; }
  engine::SceneObject* DiamondTarget() const override { return coinImage; }
  int64_t CurrentScore() const override { return targetScore; }

  // --- flow ---------------------------------------------------------------------------------
  void GameStart();
  void managerStart();
  void managerStart1();
  void OnPause();
  void OnResume(bool isResume);
  void OnRestart();
  void OnRevive();
  void InitMainball();
  void OnApplicationBackground();
  void OnBackKeyEvent();

  // --- buttons ------------------------------------------------------------------------------
  void OnFast();
  void OnHelp();
  void OnSetting();
  void OnShop();
  void goShop();
  void OnShare();
  void OnRankClick();
  void OnSoundButton();
  void switchLanguage();
  void Teach();
  void OnTouchStart();
  void OnDailyAdd();
  void changeLanguage();

  // --- upgrades and gifts -------------------------------------------------------------------
  void RefreshUpgrade();
  void OnBallLevelClick();
  void OnPowerLevelClick();
  void UpdateRewardDiamond(int d);
  void OnRewardAnimCompleted(int k);
  void OnRewardLoadSuccessEventHandler();
  // The free-coins button is clickable when a video is ready, the free diamonds' countdown is over
  // and the home layer is shown.
  void RefreshAdButton();
  static std::string FormatPrice(int price);
  static int UpgradePrice(float basePrice, float growth, int level);
  // Today's date as the daily bonus stores it.
  static std::string TodayText();

  // --- evaluation ---------------------------------------------------------------------------
  const EvaluateData* TargetEvaluateCombo();
  void CheckEvaluateCombo();
  void ShowCombo(int combo);
  void ShowEvaluate(const std::string& tipsKey);
  void HideEvaluate();

  static std::string FormatPlayTime(float seconds);
  // True while the home layer covers the board.
  bool onHomeLayer() const;

  void Awake() override;
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;
  void OnDestroy() override;
  void OnAfterAnimIn() override;

 private:
  engine::Routine StartAfterRealDelay(float seconds);
  engine::Routine PauseNextFrame();
  engine::Routine HandOverLostGame();
  engine::Routine RestartAfterRealDelay(float seconds);
  void ScheduleStart();
  void CheckSavedGame();
  // Whether a saved game is offered for resuming: only one with at least one volley.
  static bool WorthResuming(const GameUser& user, const GameSingle* game);
  void ClearLastGameLeftovers();
  void SpreadForTallWindows();
  float spreadForHeight_ = 0;
  int carriedBonusBalls_ = 0;  // the old board's bonus balls, for the game a skin change starts
  std::unordered_map<engine::SceneObject*, engine::Vec2> spreadBase_;  // anchored places at 1280 units
  void CheckDailyBonus();
  void ShowBestScore();
  void ShowMainball();
  void ShowPlayTime();
  void ShowScore();
  void ShowUpgradeTip(const char* key);
  bool PurchaseBounced();
  void TakeScreenshotForSharing();
  void LayoutChanged();
  GameSingle* Controller() const;
  uint64_t backHandle_ = 0;
  uint64_t rewardLoadHandle_ = 0;
  bool backHooked_ = false;
  bool rewardHooked_ = false;
  double lastPurchaseTime_ = -1;
};
