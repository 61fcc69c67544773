#include "ui/panels/GamePanel.h"

#include <cmath>
#include <fmt/format.h>

#include "audio/AudioManager.h"
#include "data/EvaluateData.h"
#include "data/GameConifig.h"
#include "data/Talkdate.h"
#include "data/TuningData.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/lang/Localization.h"
#include "engine/tween/TweenAnimation.h"
#include "engine/ui/UIText.h"
#include "game/GameSingle.h"
#include "game/PLAYSTATUS.h"
#include "game/pieces/EvaluateLookup.h"
#include "services/GameAd.h"
#include "services/RandomPos.h"
#include "storage/GameUser.h"

GamePanel* GamePanel::intance = nullptr;
bool GamePanel::ismain = true;
bool GamePanel::isgamehelp = false;
int GamePanel::ballNumPrice = 0;
int GamePanel::powerNumPrice = 0;

namespace {
void SetShown(engine::SceneObject* obj, bool on) {
  if (obj) obj->SetActive(on);
}
void SetText(engine::UIText* t, std::string_view s) {
  if (t) t->SetText(s);
}
}  // namespace

GameSingle* GamePanel::Controller() const { return GameSingle::Main(); }

void GamePanel::Awake() {
  intance = this;
  ismain = true;
  cacheTimeScale = GameConifig::TimeScale;
}

void GamePanel::OnDestroy() {
  if (intance == this) intance = nullptr;
}

void GamePanel::OnEnable() {
  evaluateDatas = TuningData::Get().evaluate.dataArray;
  targetBall = 0;
  evaluateComboShowIndex = -1;
  cacheTimeScale = GameConifig::TimeScale;
  engine().time().timeScale = cacheTimeScale;
  SetShown(howToPlayGo, true);
  SetShown(_gameInBtn, false);
  SetShown(fastGo, false);
  SetShown(comboGo, false);
  if (evaluateText) evaluateText->gameObject().SetActive(false);
  started_ = false;
  if (AudioManager::Instance) AudioManager::Instance->PlayHomeMusic();
  if (auto* game = Controller()) {
    game->GameInit();
    // A saved game brings back its combo with the board; score and time come back in GameStart.
    if (!GameUser::Instance().dataDotsList.empty()) game->SetCombo(GameUser::Instance().combo);
  }
  managerStart();
}

void GamePanel::managerStart() {
  if (started_) return;
  started_ = true;
  StartCoroutine(StartAfterRealDelay(0.1f));
}

engine::Routine GamePanel::StartAfterRealDelay(float seconds) {
  co_await engine::WaitForSecondsRealtime{seconds};
  GameStart();
  auto* game = Controller();
  if (!game) co_return;
  Talkdate::getIntance().customEvent("kaiju");
  game->GameImport();
  for (auto& fn : onGameStarted) fn();
}

void GamePanel::GameStart() {
  engine().time().timeScale = cacheTimeScale;
  // The saved game's score and play time: the one just paused, or the one about to be resumed.
  const GameUser& user = GameUser::Instance();
  const bool saved = !user.dataDotsList.empty();
  nowScore = targetScore = saved ? user.lastRecord : 0;
  costTim = saved ? user.lastTime : 0;
  ShowScore();
  if (auto* game = Controller()) game->GameStart();
}

void GamePanel::AddScore(int64_t n) { targetScore += n; }

void GamePanel::ShowBallNums(int n) {
  SetShown(ballGo, n > 0);
  if (n > 0) SetText(activeBallNumText, "x" + std::to_string(n));
}

void GamePanel::UpdateDiamond(int d) { SetText(coinText, std::to_string(d)); }

void GamePanel::ShowFastButton() { SetShown(fastGo, true); }

void GamePanel::OnFast() {
  SetShown(fastGo, false);
  engine().time().timeScale = 5;
  if (auto* game = Controller()) game->isFast = true;
}

void GamePanel::OnStopFast() {
  SetShown(fastGo, false);
  auto* game = Controller();
  if (!game) return;
  game->isFast = false;
  engine().time().timeScale = game->globalTimeScale;
}

void GamePanel::HideGuidePanel() {
  if (!howToPlayGo || !howToPlayGo->activeSelf()) return;
  howToPlayGo->SetActive(false);
  SetShown(_gameInBtn, true);
  if (AudioManager::Instance) AudioManager::Instance->PlayGameMusic();
  if (GameAd* offer = GameAd::Instance) {
    offer->GetABTest();
    offer->HideUI();
  }
}

void GamePanel::GameFinish() {
  engine::Log().debug("----> GamePanel GameFinish");
  // Until the settlement screen exists, the best score is kept here, the moment a game is lost.
  auto& user = GameUser::Instance();
  if (targetScore > user.bestRecord) user.bestRecord = targetScore;
  // The lost game is over: a restart of the app must not bring it back.
  user.ClearLastGameData();
  GameUser::Save();
  for (auto& fn : onGameFinished) fn();
  StartCoroutine(RestartAfterRealDelay(restartDelay));
}

engine::Routine GamePanel::RestartAfterRealDelay(float seconds) {
  co_await engine::WaitForSecondsRealtime{seconds};
  OnRestart();
}

void GamePanel::OnRestart() {
  if (RandomPos::intance) RandomPos::intance->xiaoshi();
  auto* game = Controller();
  if (game) game->ResetDestroyBall();
  GameUser::Instance().ClearLastGameData();
  GameUser::Save();
  // Reopening the panel starts the next game the way the first one started.
  gameObject().SetActive(false);
  gameObject().SetActive(true);
}

void GamePanel::CheckDestroyBall(int destroyCount) {
  if (targetBall == 0) currentEvaluateData = TargetEvaluateCombo();
  auto* game = Controller();
  if (game && destroyCount >= GameConifig::SpecialBornCount) game->lastDestroyBallEvaluate = 1;
  if (destroyCount <= 0) {
    SetText(comboText, "0");
    if (comboGo) comboGo->SetLocalScale({0, 0, 1});
    return;
  }
  SetText(comboText, std::to_string(destroyCount));
  if (comboGo) comboGo->SetLocalScale({1, 1, 1});
  if (_comboAnim) _comboAnim->Restart("combo_show");
}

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
  int combo = game->GetCombo();
  if (combo == 0) {
    evaluateComboShowIndex = -1;
    evaluateSlider = 0;
  }
  if (targetBall == 0) {
    currentEvaluateData = TargetEvaluateCombo();
    if (!currentEvaluateData) return;
    targetBall = currentEvaluateData->Target() * game->controlBalls;
  }
  if (targetBall <= 0) return;
  double x = static_cast<double>(combo) / targetBall;
  if (x >= 1 && evaluateComboShowIndex < evaluateComboIndex && currentEvaluateData) {
    evaluateComboShowIndex = evaluateComboIndex;
    ShowEvaluate(currentEvaluateData->Tips());
    currentEvaluateData = TargetEvaluateCombo();
    if (currentEvaluateData) targetBall = currentEvaluateData->Target() * game->controlBalls;
    if (targetBall > 0) x = static_cast<double>(combo) / targetBall;
  }
  evaluateSlider = static_cast<float>(x);
}

void GamePanel::ShowCombo(int) { SetShown(comboGo, true); }
void GamePanel::HideCombo() { SetShown(comboGo, false); }

void GamePanel::ShowEvaluate(const std::string& tipsKey) {
  if (!evaluateText) return;
  CancelInvoke("HideEvaluate");
  auto* lang = engine::Localization::TryGet();
  evaluateText->SetText(lang ? lang->Get(tipsKey) : tipsKey);
  evaluateText->gameObject().SetActive(true);
  Invoke("HideEvaluate", 1.0f, [this] { HideEvaluate(); });
}

void GamePanel::HideEvaluate() {
  if (evaluateText) evaluateText->gameObject().SetActive(false);
}

std::string GamePanel::FormatPlayTime(float seconds) {
  int whole = static_cast<int>(seconds);
  int minutes = whole / 60;
  std::string m = (seconds / 60 < 10) ? fmt::format("{:02d}", minutes) : std::to_string(minutes);
  return m + ":" + fmt::format("{:02d}", whole % 60);
}

void GamePanel::ShowScore() { SetText(labNow, std::to_string(nowScore)); }

void GamePanel::Update() {
  auto* game = Controller();
  if (game && game->status == PLAYSTATUS::RUN) {
    costTim += engine().time().unscaledDeltaTime();
    SetText(labCostTim, FormatPlayTime(costTim));
  }
  if (nowScore != targetScore) {
    auto step = static_cast<int64_t>(static_cast<double>(targetScore - nowScore) * 0.1);
    if (std::llabs(step) <= 1) nowScore = targetScore;
    else nowScore += step;
    ShowScore();
  }
  int n = game ? game->GetDestroyBall() : 0;
  if (n < 1) {
    SetText(comboText, "0");
    SetShown(comboGo, false);
  } else {
    SetText(comboText, std::to_string(n));
    SetShown(comboGo, true);
  }
  if (game && game->GetCombo() > 0) CheckEvaluateCombo();
}
