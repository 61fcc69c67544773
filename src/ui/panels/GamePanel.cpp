#include "ui/panels/GamePanel.h"

#include <cmath>
#include <filesystem>
#include <fmt/format.h>

#include "audio/AudioManager.h"
#include "audio/AudioSystem.h"
#include "data/DestroyBallData.h"
#include "data/DotBallData.h"
#include "data/EvaluateData.h"
#include "data/GameConifig.h"
#include "data/Talkdate.h"
#include "data/TuningData.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/input/Input.h"
#include "engine/render/RenderSystem.h"
#include "engine/resources/Resources.h"
#include "engine/tween/TweenAnimation.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIText.h"
#include "game/GameSingle.h"
#include "game/PLAYSTATUS.h"
#include "game/pieces/EvaluateLookup.h"
#include "game/utils.h"
#include "lang/MyLangage.h"
#include "lang/TextExtends.h"
#include "services/ADManager.h"
#include "services/AdGroup.h"
#include "services/AnalysisManager.h"
#include "services/GameAd.h"
#include "services/GameCenterManager.h"
#include "services/RandomPos.h"
#include "storage/GameUser.h"
#include "storage/Storage.h"
#include "ui/KeyBoardListener.h"
#include "ui/UIManager.h"
#include "ui/panels/OutsideLinks.h"
#include "ui/panels/PausePanel.h"
#include "ui/panels/ResumePanel.h"
#include "ui/panels/TipText.h"

GamePanel* GamePanel::intance = nullptr;
// ExitPanel sets this to false while its question is open and back to true when it closes.
bool GamePanel::ismain = true;
bool GamePanel::isgamehelp = false;
int GamePanel::ballNumPrice = 0;
int GamePanel::powerNumPrice = 0;

namespace {
constexpr float kStartDelay = 0.1f;       // real seconds between showing the panel and play
constexpr float kHandOverDelay = 0.5f;    // scaled seconds between a lost game and its hand-over
constexpr float kHandOverStep = 0.1f;     // real seconds around the screenshot
constexpr float kTallShift = 50.f;        // units the bars move down on a tall screen
constexpr float kBallSpinPerSecond = -35.f;
constexpr float kEvaluateShowSeconds = 1.0f;
constexpr float kSpreadFromHeight = 1600.f;  // canvas heights above this spread the home screen
constexpr float kSpreadShare = 0.35f;        // of the height above it, given to the upper group

void SetShown(engine::SceneObject* obj, bool on) {
  if (obj) obj->SetActive(on);
}
void SetText(engine::UIText* t, std::string_view s) {
  if (t) t->SetText(s);
}
void SetShown(engine::UIText* t, bool on) {
  if (t) t->gameObject().SetActive(on);
}
std::string Text(std::string_view key) { return MyLangage::Text(key); }
// Moves objects with a rectangle by their anchored position and others by their local one, since y
// grows upwards in both cases here.
void MoveDown(engine::SceneObject* obj, float by) {
  if (!obj) return;
  if (auto* rt = obj->GetComponent<engine::RectTransform>()) {
    const engine::Vec2 at = rt->anchoredPosition();
    rt->SetAnchoredPosition({at.x, at.y - by});
    return;
  }
  auto p = obj->localPosition();
  obj->SetLocalPosition({p.x, p.y - by, p.z});
}
}  // namespace

// The cached game is set in Awake and may be null when the panel woke first; the lookup then finds
// one created later.
GameSingle* GamePanel::Controller() const { return _gameMain ? _gameMain : GameSingle::Main(); }

// The home layer has no flag of its own: it is on as long as howToPlayGo is active, and
// HideGuidePanel ends it.
bool GamePanel::onHomeLayer() const { return howToPlayGo && howToPlayGo->activeSelf(); }

void GamePanel::LayoutChanged() {
  if (onLayoutChanged) onLayoutChanged();
}

// --- life cycle ---------------------------------------------------------------------------------

void GamePanel::Awake() {
  intance = this;
  MainPanelLink::current = this;
  ismain = true;
  _gameMain = GameSingle::Main();
  cacheTimeScale = GameConifig::TimeScale;
  // The rank button stays: on the desktop it opens our own leaderboard of the games played here.
  if (adBtn) adBtn->interactable = false;
  if (GameSingle* game = _gameMain) {
    // The stored skin is what a new game plays with, and every new game counts.
    if (!game->storedCurrentBall) game->storedCurrentBall = [] { return Storage::GetCurrentBallId(); };
    if (!game->onNewGameStarted) game->onNewGameStarted = [] { Storage::AddGameCount(); };
  }
  // Reads intance at call time instead of capturing this, so the hook does nothing once the panel
  // is gone.
  MyLangage::hooks().refreshMainPanel = [] {
    if (intance) intance->changeLanguage();
  };
  if (ballNumButton) ballNumButton->AddListener([this] { OnBallLevelClick(); });
  if (powerButton) powerButton->AddListener([this] { OnPowerLevelClick(); });
}

void GamePanel::Start() {
  intance = this;
  if (!_buttonsContainer) _buttonsContainer = gameObject().Find("TouchPoint/ButtonItm");
  SetUpSharedButtons();
  if (_buttonsContainer) {
    if (auto* s = _buttonsContainer->FindChild("SettingButton"))
      if (auto* b = s->GetComponent<engine::UIButton>()) b->AddListener([this] { OnSetting(); });
  }
  if (_shopButton) _shopButton->AddListener([this] { OnShop(); });
  if (_shareButton) _shareButton->AddListener([this] { OnShare(); });
  if (auto* ui = UIManager::selfInstance) ui->maskFollowUps["mash_show3"] = [this] { goShop(); };
  if (UIManager::isIphoneX) {
    MoveDown(gameObject().FindChild("ItemGo"), kTallShift);
    MoveDown(gameObject().Find("TouchPoint/ItemBtn"), kTallShift);
    MoveDown(gameObject().Find("TouchPoint/AdBtn"), kTallShift);  // in the row of the rank button
    MoveDown(gameObject().Find("TouchPoint/AdGroup/videoTime"), kTallShift);  // its cooldown below it
  }
}

void GamePanel::OnDestroy() {
  // Both links are cleared only while they still point here, so a newer panel is not cut off.
  if (intance == this) intance = nullptr;
  if (MainPanelLink::current == this) MainPanelLink::current = nullptr;
}

void GamePanel::OnEnable() {
  ShowSoundFace();
  LockTouchStart = false;
  evaluateDatas = TuningData::Get().evaluate.dataArray;
  destroyBallDatas = TuningData::Get().destroyBall.dataArray;
  targetBall = 0;
  evaluateComboShowIndex = -1;
  evaluateSlider = 0;
  cacheTimeScale = GameConifig::TimeScale;
  engine().time().timeScale = cacheTimeScale;
  SetShown(settingGo, true);
  SetShown(howToPlayGo, true);
  SetShown(pauseGo, false);
  changeLanguage();
  SetShown(_gameInBtn, false);
  _isStart = false;
  SetShown(scoreObj, true);
  SetShown(coinGo, true);
  SetShown(labNow, false);
  ClearLastGameLeftovers();
  SetShown(labDailyAdd, false);
  SetShown(upgradeTip, false);
  BasePanel::OnEnable();
  if (auto* game = Controller()) game->GameInit();
  if (auto* ui = UIManager::selfInstance; ui && ui->kbl && !backHooked_) {
    backHandle_ = ui->kbl->onBackKeyEvent.Add([this] { OnBackKeyEvent(); });
    backHooked_ = true;
  }
  CheckSavedGame();
  CheckDailyBonus();
  ShowBestScore();
  SetShown(fastGo, false);
  SetShown(fastOnGo, false);
  SetShown(comboGo, false);
  UpdateDiamond(GameUser::Instance().GetDiamond());
  ShowMainball();
  RefreshUpgrade();
  if (ADManager::instance && !rewardHooked_) {
    rewardLoadHandle_ = ADManager::instance->RewardLoadSuccessEventHandler.Add([this] { OnRewardLoadSuccessEventHandler(); });
    rewardHooked_ = true;
  }
  RefreshAdButton();
  RefreshWatchBest();
  if (AudioManager::Instance) AudioManager::Instance->PlayHomeMusic();
  managerStart();
  LayoutChanged();
}

// Gives back both handlers, so a hidden panel hears neither the back key nor loaded ads, and lets
// the next opening start again.
void GamePanel::OnDisable() {
  LockTouchStart = false;
  BasePanel::OnDisable();
  if (auto* ui = UIManager::selfInstance; ui && ui->kbl && backHooked_) ui->kbl->onBackKeyEvent.Remove(backHandle_);
  backHooked_ = false;
  if (ADManager::instance && rewardHooked_) ADManager::instance->RewardLoadSuccessEventHandler.Remove(rewardLoadHandle_);
  rewardHooked_ = false;
}

// A game's praise, bars and counters end with it: the home screen that follows shows none of them.
void GamePanel::ClearLastGameLeftovers() {
  CancelInvoke("HideEvaluate");
  HideEvaluate();
  evaluateSlider = 0;
  if (evaluateBar) evaluateBar->fillAmount = 0;
  SetShown(comboGo, false);
  // A revive goes on with the lost game's counters; a resumed game gets its combo from the save.
  if (isrevive) return;
  if (auto* game = Controller()) game->ResetGameData();
}

bool GamePanel::WorthResuming(const GameUser& user, const GameSingle* game) {
  if (user.dataDotsList.empty()) return false;
  if (!user.lastNewGameStatus || user.lastRecord > 0) return true;  // revived, or balls hit blocks
  // Every volley ends with a new row (the save at its end is taken just before the row comes).
  const int opening = game ? game->OpeningRows() : 3;
  return user.lastRollNumber > opening;
}

void GamePanel::CheckSavedGame() {
  const GameUser& user = GameUser::Instance();
  if (user.dataDotsList.empty()) {
    SetShown(scoreObj, false);
    SetShown(coinGo, false);
    SetShown(comboGo, false);
    return;
  }
  SetShown(labNow, true);
  nowScore = targetScore = user.lastRecord;
  if (auto* game = Controller()) game->SetCombo(user.combo);
  ShowScore();
  costTim = user.lastTime;
  ShowPlayTime();
  // A revive re-opens the panel on its own cut-down save: that is no offer to resume. Nor is a
  // board on which no ball was fired: it goes on as it is (with any bonus balls) without a question.
  if (isrevive || !WorthResuming(user, Controller())) return;
  if (auto* ui = UIManager::selfInstance; ui && ui->resumePanel) ui->resumePanel->gameObject().SetActive(true);
}

void GamePanel::ShowBestScore() {
  if (!labBest) return;
  labBest->SetText(std::to_string(GameUser::Instance().bestRecord));
  // Caption, crown and number sit side by side, centred on the pill together, so a long number or
  // a long caption pushes the others aside instead of running over them.
  constexpr float kCrown = 34, kGap = 10;
  const float numberWidth = labBest->Measure().x;
  engine::SceneObject* pill = gameObject().Find("TouchPoint/BestGo");
  engine::SceneObject* captionObj = pill ? pill->FindChild("caption") : nullptr;
  auto* caption = captionObj ? captionObj->GetComponent<engine::UIText>() : nullptr;
  auto* numberRt = labBest->gameObject().GetComponent<engine::RectTransform>();
  if (!caption || !numberRt) {
    if (bestIcon) bestIcon->SetLocalPosition({-numberWidth / 2 - 21, 0, 0});
    return;
  }
  const float captionWidth = std::min(caption->Measure().x, caption->localRect().width);
  const float left = -(captionWidth + kGap + kCrown + kGap / 2 + numberWidth) / 2;
  auto* captionRt = captionObj->GetComponent<engine::RectTransform>();
  const float captionBox = caption->localRect().width;
  captionRt->SetAnchoredPosition({left + captionWidth - captionBox / 2, captionRt->anchoredPosition().y});
  caption->align = engine::HorizontalAlign::Right;
  const float numberAt = left + captionWidth + kGap + kCrown + kGap / 2 + numberWidth / 2;
  numberRt->SetAnchoredPosition({pill->localPosition().x + numberAt, numberRt->anchoredPosition().y});
  if (bestIcon) bestIcon->SetLocalPosition({-numberWidth / 2 - kGap / 2 - kCrown / 2, 0, 0});
}

// The automatic start on opening. A revive skips it, because OnRevive calls managerStart1 itself
// and two starts would otherwise be scheduled.
void GamePanel::managerStart() {
  if (isrevive) return;
  if (auto* ui = UIManager::selfInstance) ui->BianBai();
  if (LockTouchStart) return;
  // Taken even when the next check refuses the start, so further calls in this opening stop at the
  // check above until the panel is disabled or enabled again.
  LockTouchStart = true;
  if (isEnd || _isStart) return;
  ScheduleStart();
}

// The start for a revive: it also leaves the home layer, and it clears isrevive in either case so
// that the next opening behaves normally.
void GamePanel::managerStart1() {
  if (!LockTouchStart) {
    LockTouchStart = true;
    HideGuidePanel();
    if (!isEnd && !_isStart) ScheduleStart();
  }
  isrevive = false;
}

void GamePanel::ScheduleStart() { StartCoroutine(StartAfterRealDelay(kStartDelay)); }

engine::Routine GamePanel::StartAfterRealDelay(float seconds) {
  co_await engine::WaitForSecondsRealtime{seconds};
  GameStart();
  auto& events = Talkdate::getIntance();
  events.customEvent("kaiju");
  events.customEvent("tanqiushiyong", Storage::GetCurrentBallId());
  auto* game = Controller();
  if (!game) co_return;
  game->GameImport();
  if (carriedBonusBalls_ > 0) {
    game->ForceAddDot(carriedBonusBalls_, 1);
    game->SaveGame();
    carriedBonusBalls_ = 0;
  }
  for (auto& fn : onGameStarted) fn();
}

// Serves both a scheduled start and a continue after a pause. It takes score and time from
// GameUser, so a pause has to save before this runs; OnPause does.
void GamePanel::GameStart() {
  engine().time().timeScale = cacheTimeScale;
  SetShown(labNow, true);
  SetShown(scoreObj, true);
  SetShown(coinGo, true);
  SetShown(pauseGo, true);
  SetShown(settingGo, false);
  _isStart = true;
  // The saved game's score and play time: the one just paused, or the one about to be resumed.
  const GameUser& user = GameUser::Instance();
  nowScore = targetScore = user.lastRecord;
  ShowScore();
  costTim = user.lastTime;
  ShowPlayTime();
  if (auto* game = Controller()) game->GameStart();
  LayoutChanged();
}

void GamePanel::OnAfterAnimIn() {
  firstIn = false;
  GameUser& user = GameUser::Instance();
  // Moves the guide from step 0 to 1 once and stores it; later calls leave it as it is.
  if (user.guideStep <= 0) {
    ++user.guideStep;
    GameUser::Save();
  }
}

// --- per frame ----------------------------------------------------------------------------------

// On very tall windows the UI keeps the width's scale; the home screen's upper group (title, best
// score, daily bonus) moves down into the extra height, so it does not leave an empty band under it.
void GamePanel::SpreadForTallWindows() {
  auto* ui = UIManager::selfInstance;
  const float height = ui && ui->canvas ? ui->canvas->height() : 0.f;
  if (height == spreadForHeight_) return;
  spreadForHeight_ = height;
  const float shift = std::max(0.f, height - kSpreadFromHeight) * kSpreadShare;
  for (const char* path : {"TouchPoint/GameName", "TouchPoint/BestGo", "TouchPoint/BestScoreText", "TouchPoint/DailyBtn"}) {
    engine::SceneObject* obj = gameObject().Find(path);
    auto* rt = obj ? obj->GetComponent<engine::RectTransform>() : nullptr;
    if (!rt) continue;
    auto [it, fresh] = spreadBase_.try_emplace(obj, rt->anchoredPosition());
    rt->SetAnchoredPosition({it->second.x, it->second.y - shift});
  }
}

void GamePanel::Update() {
  SpreadForTallWindows();
  // The sound face follows the switch at once, wherever it was turned (settings, pause).
  if (soundOff && soundOff->activeSelf() == AudioSystem::isSound) ShowSoundFace();
  auto& time = engine().time();
  if (mainball) mainball->SetLocalRotation(mainball->localRotation() + kBallSpinPerSecond * time.deltaTime());
  auto* game = Controller();
  // Play time counts from the first touch: time spent on the home layer is not play.
  if (game && game->status == PLAYSTATUS::RUN && !onHomeLayer()) {
    costTim += time.unscaledDeltaTime();
    ShowPlayTime();
  }
  if (nowScore != targetScore) {
    auto step = static_cast<int64_t>(static_cast<double>(targetScore - nowScore) * 0.1);
    if (std::llabs(step) <= 1) nowScore = targetScore;
    else nowScore += step;
    ShowScore();
  }
  // The destroyed-block pill and the praise belong to play, never to the home layer.
  const bool playing = game && game->status == PLAYSTATUS::RUN && !onHomeLayer();
  const int n = game ? game->GetDestroyBall() : 0;
  SetText(comboText, n < 1 ? std::string("0") : std::to_string(n));
  SetShown(comboGo, n >= 1 && !onHomeLayer());
  if (playing) CheckEvaluateCombo();
}

// Fractions are cut off and there are no hours: 65.9 gives "01:05" and 6000 gives "100:00".
std::string GamePanel::FormatPlayTime(float seconds) {
  int whole = static_cast<int>(seconds);
  int minutes = whole / 60;
  std::string m = (seconds / 60 < 10) ? fmt::format("{:02d}", minutes) : std::to_string(minutes);
  return m + ":" + fmt::format("{:02d}", whole % 60);
}

std::string GamePanel::PlayTimeText(float seconds) { return fmt::format("{}", seconds); }

void GamePanel::ShowScore() { SetText(labNow, std::to_string(nowScore)); }
void GamePanel::ShowPlayTime() { SetText(labCostTim, FormatPlayTime(costTim)); }

// --- called by the board ------------------------------------------------------------------------

void GamePanel::AddScore(int64_t n) { targetScore += n; }

void GamePanel::ShowBallNums(int n) {
  SetShown(ballGo, n > 0);
  if (n > 0) SetText(activeBallNumText, "x" + std::to_string(n));
}

void GamePanel::UpdateDiamond(int d) {
  SetText(coinText, std::to_string(d));
  SetText(mainDiaNum, std::to_string(d));
}

void GamePanel::RefreshNumbers() {
  ShowScore();
  ShowPlayTime();
  UpdateDiamond(GameUser::Instance().GetDiamond());
  ShowBestScore();
}

void GamePanel::ShowFastButton() {
  SetShown(fastGo, true);
  LayoutChanged();
}

void GamePanel::OnFast() {
  if (isEnd) return;
  SetShown(fastGo, false);
  SetShown(fastOnGo, true);
  cacheTimeScale = 5;
  engine().time().timeScale = 5;
  if (auto* game = Controller()) game->isFast = true;
  LayoutChanged();
}

void GamePanel::OnStopFast() {
  auto* game = Controller();
  if (game) game->isFast = false;
  SetShown(fastGo, false);
  SetShown(fastOnGo, false);
  const float scale = game ? game->globalTimeScale : 1.f;
  cacheTimeScale = scale;
  // A paused game stays frozen: its time comes back with the continue.
  if (engine().time().timeScale != 0) engine().time().timeScale = scale;
  LayoutChanged();
}

void GamePanel::HideGuidePanel() {
  // Once the layer is off, further calls return here, so the music change and the ad calls below
  // happen once per opening.
  if (!onHomeLayer()) return;
  // Flips onHomeLayer, which lets Update count play time and OnPause accept a pause.
  howToPlayGo->SetActive(false);
  SetShown(_gameInBtn, true);
  if (AudioManager::Instance) AudioManager::Instance->PlayGameMusic();
  LayoutChanged();
  if (GameAd* offer = GameAd::Instance) {
    offer->GetABTest();
    offer->HideUI();
  }
}

// Runs OnDisable and OnEnable in turn to reset the panel; with isrevive set, neither the resume
// offer nor the automatic start appears.
void GamePanel::ReopenForRevive() {
  gameObject().SetActive(false);
  gameObject().SetActive(true);
}

// --- pause, continue, restart -------------------------------------------------------------------

void GamePanel::OnPause() {
  auto* game = Controller();
  // isEnd stays set until OnResume or OnRestart, so a second press, or the application going to
  // the background during a pause, changes nothing.
  if (isEnd || !game || game->status != PLAYSTATUS::RUN || onHomeLayer()) return;
  AnalysisManager::Log("T06", "Pause");
  SetShown(pauseGo, false);
  isEnd = true;
  // Saved while the status is still RUN and before time stops. A later continue reads score and
  // time back from this save.
  game->SaveGame();
  auto& time = engine().time();
  // The running speed has to be read before it is set to 0, or the continue would restore a frozen
  // clock.
  cacheTimeScale = time.timeScale;
  time.timeScale = 0;
  PlayButtonSound();
  game->status = PLAYSTATUS::STOP;
  StartCoroutine(PauseNextFrame());
}

engine::Routine GamePanel::PauseNextFrame() {
  // Waits for a frame rather than for seconds, because the clock already stands at 0.
  co_await engine::NextFrame{};
  if (auto* game = Controller()) game->OnPause();
  if (auto* ui = UIManager::selfInstance; ui && ui->pausePanel) {
    ui->pausePanel->gameObject().SetActive(true);
    ui->pausePanel->show_Pau();
  }
  LayoutChanged();
}

void GamePanel::OnApplicationBackground() { OnPause(); }

void GamePanel::OnResume(bool isResume) {
  engine::Log().debug("----> OnResume {} busy {}", isResume, isEnd);
  // Releases the busy flag that the pause or an overlay took; without this the buttons would stay
  // blocked.
  isEnd = false;
  engine().time().timeScale = cacheTimeScale;
  GameStart();
}

// Throws the current game away and begins anew. The saved game must be cleared before the panel
// reopens, because OnEnable would otherwise find it and offer to resume it.
void GamePanel::OnRestart() {
  if (RandomPos::intance) RandomPos::intance->xiaoshi();
  isEnd = false;
  auto* game = Controller();
  if (game) {
    game->ResetDestroyBall();
    game->isFast = false;
  }
  cacheTimeScale = game ? game->globalTimeScale : 1.f;
  engine().time().timeScale = cacheTimeScale;
  GameUser::Instance().ClearLastGameData();
  GameUser::Save();
  SetShown(comboGo, false);
  // Reopening the panel starts the next game the way the first one started.
  gameObject().SetActive(false);
  gameObject().SetActive(true);
}

// isrevive has to be set before the panel can be activated, since OnEnable reads it. The resume
// panel is closed in case it is open, and managerStart1 then starts play and clears the flag.
void GamePanel::OnRevive() {
  engine::Log().debug("-----------> onRevive<------------");
  isrevive = true;
  if (auto* game = Controller()) game->GameRevive1();
  if (!gameObject().activeSelf()) gameObject().SetActive(true);
  if (auto* ui = UIManager::selfInstance; ui && ui->resumePanel) ui->resumePanel->gameObject().SetActive(false);
  managerStart1();
  if (auto* game = Controller()) game->isNewGame = false;
}

void GamePanel::InitMainball() {
  engine::Log().debug("--------->ResetDotBall  ");
  // A new skin starts a new game; balls given to the untouched board (today's bonus, spent for
  // the day) go with it into the new one.
  if (GameSingle* game = Controller(); game && game->rollNumber <= game->OpeningRows() && targetScore == 0)
    carriedBonusBalls_ = std::max(0, game->controlBalls - game->startBallNum);
  OnRestart();
  ShowMainball();
}

void GamePanel::ShowMainball() {
  auto* game = Controller();
  const DotBallData* ball = game ? game->ShopInitData() : nullptr;
  auto* image = mainball ? mainball->GetComponent<engine::UIImage>() : nullptr;
  if (!ball || !image) return;
  // If the sprite cannot be loaded, the previous picture stays.
  if (auto sprite = engine::Resources::Get().LoadSprite("Balls/game/" + ball->Icon())) image->sprite = sprite;
}

// During play the back key pauses; on the home layer it asks whether to quit. With ismain false
// the question is already open and is not raised again.
void GamePanel::OnBackKeyEvent() {
  if (!onHomeLayer()) {
    OnPause();
    return;
  }
  if (!ismain || isEnd) return;
  if (auto* ui = UIManager::selfInstance; ui && ui->exitPanel) {
    ui->prePanel = this;
    ui->exitPanel->gameObject().SetActive(true);
  }
}

// --- game over ----------------------------------------------------------------------------------

void GamePanel::GameFinish() {
  engine::Log().debug("----> GamePanel GameFinish");
  // Blocks the buttons until the hand-over begins half a second later, on a clock brought back
  // from fast to normal speed.
  isEnd = true;
  auto* game = Controller();
  cacheTimeScale = game ? game->globalTimeScale : 1.f;
  engine().time().timeScale = cacheTimeScale;
  if (game) game->isFast = false;
  // A second call restarts the wait instead of handing the same game over twice.
  CancelInvoke("HandOver");
  Invoke("HandOver", kHandOverDelay, [this] {
    isEnd = false;
    StartCoroutine(HandOverLostGame());
  });
}

engine::Routine GamePanel::HandOverLostGame() {
  co_await engine::WaitForSecondsRealtime{kHandOverStep};
  TakeScreenshotForSharing();
  co_await engine::WaitForSecondsRealtime{kHandOverStep};
  // Input may still be off from aiming; without this the next panel could not be pressed.
  if (auto* ui = UIManager::selfInstance) ui->EnableRaycast();
  for (auto& fn : onGameFinished) fn();
  auto* ui = UIManager::selfInstance;
  if (ui && ui->passPanel) {
    // From here the pass panel takes over: neither the best score nor the saved game is touched on
    // this path.
    NextPanel(&ui->passPanel->gameObject());
    co_return;
  }
  // No settlement screen in this build: keep the best score, drop the lost game, and start anew.
  auto& user = GameUser::Instance();
  // The record only ever rises, and it uses targetScore because the shown score may still be
  // counting up. The score centre gets the record, not the score of this game.
  if (targetScore > user.bestRecord) user.bestRecord = targetScore;
  Storage::SetBestScore(Storage::GetCurrentBallId(), targetScore);
  if (auto* center = GameCenterManager::Instance) center->ReportScore(user.bestRecord);
  user.ClearLastGameData();
  GameUser::Save();
  StartCoroutine(RestartAfterRealDelay(restartDelay));
}

engine::Routine GamePanel::RestartAfterRealDelay(float seconds) {
  co_await engine::WaitForSecondsRealtime{seconds};
  OnRestart();
}

void GamePanel::TakeScreenshotForSharing() {
  const std::filesystem::path path = utils::GetWritablePath("/share.png");
  std::error_code ec;
  std::filesystem::create_directories(path.parent_path(), ec);
  std::filesystem::remove(path, ec);  // an older game's picture never stands in for this one
  auto* render = takesSharePicture ? engine().Get<engine::RenderSystem>() : nullptr;
  if (!render) return;
  if (!render->drawEveryFrame) render->DrawFrame();
  if (!render->Screenshot(path.string())) engine::Log().warn("no picture to share: {} was not written", path.string());
}

// --- buttons ------------------------------------------------------------------------------------

void GamePanel::OnHelp() {
  auto* game = Controller();
  auto* ui = UIManager::selfInstance;
  if (isEnd || !game || game->status == PLAYSTATUS::STOP) return;
  if (!ui || !ui->howToPlayPanel) return;
  isgamehelp = true;
  isEnd = true;
  cacheTimeScale = engine().time().timeScale;
  engine().time().timeScale = 0;
  PlayButtonSound();
  game->status = PLAYSTATUS::STOP;
  ui->prePanel = this;
  ui->howToPlayPanel->gameObject().SetActive(true);
  LayoutChanged();
}

void GamePanel::OnSetting() {
  auto* ui = UIManager::selfInstance;
  if (isEnd || !ui || !ui->settingPanel) return;
  PlayButtonSound();
  isEnd = true;
  if (auto* game = Controller()) game->OnPause();
  // Tells the overlay where to return to.
  ui->prePanel = this;
  ui->settingPanel->gameObject().SetActive(true);
  LayoutChanged();
}

void GamePanel::OnShop() {
  auto* ui = UIManager::selfInstance;
  if (isEnd || !ui || !ui->shopPanel) return;
  // The darkening clip runs goShop when it completes; without the clip the shop opens at once.
  if (ui->aim && ui->aim->HasClip("mash_show3") && ui->maskFollowUps.count("mash_show3")) ui->BianHei2();
  else goShop();
}

void GamePanel::goShop() {
  auto* ui = UIManager::selfInstance;
  // Checked again because the clip takes time and another panel may have opened since OnShop.
  if (isEnd || !ui || !ui->shopPanel) return;
  AnalysisManager::Log("T06", "Shop");
  ui->BianBai();
  PlayButtonSound();
  isEnd = true;
  ui->prePanel = this;
  ui->shopPanel->gameObject().SetActive(true);
  LayoutChanged();
}

// The shared share button already clicks (BasePanel::OnShare). On the desktop sharing the game is
// a short text with the game's page, put on the clipboard for the player to paste anywhere.
void GamePanel::OnShare() {
  if (isEnd) return;
  const std::string link = OutsideLinks::LoadFromAssets().game;
  auto* input = engine::Input::Current();
  if (link.empty() || !input) {
    TipText::MessageKey("share_no_link");
    return;
  }
  std::string text = Text("share_text");
  const auto slot = text.find("{}");
  if (slot != std::string::npos) text.replace(slot, 2, link);
  else text += " " + link;
  input->SetClipboardText(text);
  TipText::Show(0, -50);  // "link copied"
}

void GamePanel::OnRankClick() {
  engine::Log().debug("------> rank click ");
  OnRank();
}

void GamePanel::OnSoundButton() { OnSound(); }

void GamePanel::RefreshWatchBest() {
  // Without a canWatchBestGame callback the button stays hidden.
  SetShown(watchBestGo, canWatchBestGame && canWatchBestGame());
  LayoutChanged();
}

void GamePanel::OnWatchBestGame() {
  engine::Log().debug("------> watch best game");
  PlayButtonSound();
  if (watchBestGame) watchBestGame();
}

void GamePanel::switchLanguage() {
  if (auto* manager = MyLangage::getIntance()) manager->changeLanguage();
  changeLanguage();
}

void GamePanel::Teach() {
  if (!teachObj) return;
  GameUser& user = GameUser::Instance();
  // The lesson shows at steps 0 and 1 and no more from step 2.
  if (user.guideStep > 1) return;
  teachObj->SetActive(true);
}

void GamePanel::OnTouchStart() {
  if (auto* ui = UIManager::selfInstance) ui->BianHei();
}

void GamePanel::changeLanguage() {
  // The scene's captions follow the language by themselves; what this panel fills in, it refills.
  if (shopAnimator) shopAnimator->StopAll();
  for (engine::UIText* t : {labNow, labBest, labCostTim, coinText, mainDiaNum, evaluateText, upgradeTip})
    if (t) TextExtends::ChangeFont(t);
  RefreshUpgrade();
  ShowBestScore();  // the caption's width changed with the language
}

void GamePanel::RefreshAdButton() {
  if (!adBtn) return;
  // All four must hold: a loaded reward ad, an ad group, its counter below 1, and the home layer
  // showing. This is evaluated when the panel opens and when an ad has loaded, not each frame.
  const bool ready = ADManager::RewardReady() && AdGroup::intance && AdGroup::intance->daojishi < 1 && onHomeLayer();
  adBtn->interactable = ready;
  if (ready && adAnimator) adAnimator->Play("AnimShop");
}

void GamePanel::OnRewardLoadSuccessEventHandler() {
  engine::Log().debug("===============> REWARD LOAD SUCCESS IN MAIN PANEL");
  RefreshAdButton();
}

// --- evaluation ---------------------------------------------------------------------------------

void GamePanel::CheckDestroyBall(int destroyCount) {
  if (targetBall == 0) currentEvaluateData = TargetEvaluateCombo();
  auto* game = Controller();
  if (game && destroyCount >= GameConifig::SpecialBornCount) game->lastDestroyBallEvaluate = 1;
  if (destroyCount <= 0) {
    SetText(comboText, "0");
    // Scaled to zero rather than deactivated, because Update controls the active state; the next
    // positive count scales it back.
    if (comboGo) comboGo->SetLocalScale({0, 0, 1});
    return;
  }
  SetText(comboText, std::to_string(destroyCount));
  if (comboGo) comboGo->SetLocalScale({1, 1, 1});
  if (_comboAnim) _comboAnim->Restart("combo_show");
}

// Looks up the row for the current combo and also records it in evaluateComboIndex and the game's
// lastEvaluate. The pointer leads into evaluateDatas, which OnEnable refills; setting targetBall
// to 0 there makes the next check fetch a new one.
const EvaluateData* GamePanel::TargetEvaluateCombo() {
  auto* game = Controller();
  if (!game || evaluateDatas.empty()) return nullptr;
  int row = EvaluateLookup::FindRow(evaluateDatas, game->GetCombo(), game->controlBalls);
  if (row < 0) return nullptr;
  evaluateComboIndex = row;
  game->lastEvaluate = row;
  return &evaluateDatas[static_cast<size_t>(row)];
}

void GamePanel::CheckEvaluateCombo() {
  auto* game = Controller();
  if (!game) return;
  const int combo = game->GetCombo();
  if (combo == 0) {
    evaluateComboShowIndex = -1;
    evaluateSlider = 0;
    // The next volley measures itself against the first row again, with the balls it has then.
    targetBall = 0;
    if (evaluateBar) evaluateBar->fillAmount = 0;
    return;
  }
  if (targetBall == 0) {
    currentEvaluateData = TargetEvaluateCombo();
    if (!currentEvaluateData) return;
    // The row's target counts per ball: a target of 2 with 10 balls needs a combo of 20.
    targetBall = currentEvaluateData->Target() * game->controlBalls;
  }
  if (targetBall <= 0) return;
  double x = static_cast<double>(combo) / targetBall;
  // Each row is praised once: after the display evaluateComboShowIndex equals the row's index, and
  // only a higher row passes again.
  if (x >= 1 && evaluateComboShowIndex < evaluateComboIndex && currentEvaluateData) {
    evaluateComboShowIndex = evaluateComboIndex;
    ShowEvaluate(currentEvaluateData->Tips());
    // The next praise is for the first row strictly above this combo: at an exact threshold the
    // row just shown would match again and the praise would stall there for the rest of the volley.
    const int row = EvaluateLookup::FindRow(evaluateDatas, combo + 1, game->controlBalls);
    if (row >= 0) {
      evaluateComboIndex = row;
      game->lastEvaluate = row;
      currentEvaluateData = &evaluateDatas[static_cast<size_t>(row)];
      targetBall = currentEvaluateData->Target() * game->controlBalls;
    }
    // The bar now measures against the new row: a combo of 25 that passed 20 shows 0.5 if the next
    // target is 50.
    if (targetBall > 0) x = static_cast<double>(combo) / targetBall;
  }
  evaluateSlider = static_cast<float>(x);
  if (evaluateBar) evaluateBar->fillAmount = std::min(1.f, evaluateSlider);
}

void GamePanel::ShowCombo(int) { SetShown(comboGo, true); }
void GamePanel::HideCombo() { SetShown(comboGo, false); }

void GamePanel::ShowEvaluate(const std::string& tipsKey) {
  if (!evaluateText) return;
  // Cancels the pending hide of an earlier praise, which would otherwise cut the new one short of
  // its full second.
  CancelInvoke("HideEvaluate");
  evaluateText->SetText(Text(tipsKey));
  evaluateText->gameObject().SetActive(true);
  Invoke("HideEvaluate", kEvaluateShowSeconds, [this] { HideEvaluate(); });
}

void GamePanel::HideEvaluate() {
  if (evaluateText) evaluateText->gameObject().SetActive(false);
}
