#pragma once
// A real game board under load, shared by the frame and drawing benchmarks: the whole game scene
// (canvas, UI root, main panel, play field) on the null renderer with a fixed seed and the virtual
// clock, the board filled to two rows below the launcher with blocks that cannot break (so the
// board stays the same while it is measured), no pickups (so the ball count stays put), and N balls
// from the controller's own pool fired by the launcher in one volley. A ball that comes down to
// the bottom rows is thrown in again from under the launcher before it reaches the bar, so all N
// stay in flight for as long as the board is measured.
#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

#include "app/Bootstrap.h"
#include "data/GameConifig.h"
#include "data/TuningData.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/TrailRenderer.h"
#include "game/BottomWidget.h"
#include "game/DotWidget.h"
#include "game/GameSingle.h"
#include "game/TopWidget.h"
#include "game/pieces/BlockWidget.h"
#include "game/pieces/DiamondWidget.h"
#include "game/pieces/PropsWidget.h"
#include "scene/BoardScene.h"
#include "scene/GameScene.h"

namespace rig {

constexpr int64_t kUnbreakable = 1'000'000'000;
constexpr float kThrowSpread = 25.f;  // degrees either side of straight down
// Unbreakable blocks can close a pocket that a ball never leaves; after this long in the air a ball
// is thrown in again, so the balls keep passing through the whole board.
constexpr int kMaxFlightFrames = 300;

// Fatal set-up failure: a benchmark over a half-built board would measure the wrong thing.
[[noreturn]] inline void Fail(const std::string& why) {
  std::fprintf(stderr, "benchmark board: %s\n", why.c_str());
  std::exit(1);
}

// Where and how a ball is thrown back in; the same rule serves the game and its bare mirror.
struct ThrowIn {
  engine::Vec2 from{};  // world units, under the glass line
  float speed = 10.f;   // world units per second
  float belowY = 0;     // a ball whose centre comes below this is thrown in again

  // Frames the i-th ball may still stay up when the measuring starts: spread out, so the balls
  // that linger are not all thrown in on the same frame.
  static int FirstAllowance(size_t i) { return 1 + static_cast<int>((i * 7919) % kMaxFlightFrames); }
  bool Due(float y, int& framesLeft) const {
    if (y >= belowY && --framesLeft > 0) return false;
    framesLeft = kMaxFlightFrames;
    return true;
  }

  // A fixed walk through the spread, so both worlds throw the k-th ball the same way.
  engine::Vec2 Velocity(int64_t k) const {
    float spread = static_cast<float>((k * 37) % 51 - 25) / 25.f * kThrowSpread;
    float a = (270.f + spread) * 3.14159265f / 180.f;
    return {speed * std::cos(a), speed * std::sin(a)};
  }
};

class BusyBoard {
 public:
  // balls: how many balls are put in flight. Returns once every one of them is in play and the
  // last ones have spread out.
  explicit BusyBoard(int balls) : ballCount_(balls) {
    dataDir_ = std::filesystem::temp_directory_path() /
               ("tamblor_bench_" + std::to_string(::getpid()) + "_" + std::to_string(balls));
    std::filesystem::create_directories(dataDir_);
    TuningData::LoadAll(TuningData::DefaultAssetsDir());
    std::string error;
    engine_ = MakeEngine(TestRunOptions(dataDir_.string(), 11), error);
    if (!engine_) Fail(error);
    render_ = engine_->Get<engine::RenderSystem>();
    // Game logic and physics only: the draw list is measured on its own.
    if (render_) render_->drawEveryFrame = false;
    parts_ = BuildGameScene(*engine_);
    game_ = parts_.game;
    if (!game_ || !game_->topWidget || !game_->bottomWidget) Fail("the game scene has no play field");
    WaitForAim();
    FillBoard();
    MakeBlocksUnbreakable();
    RemovePickups();
    PutBallsInFlight();
  }

  ~BusyBoard() {
    game_ = nullptr;
    engine_.reset();
    GameConifig::Reset();
    std::error_code ec;
    std::filesystem::remove_all(dataDir_, ec);
  }

  BusyBoard(const BusyBoard&) = delete;
  BusyBoard& operator=(const BusyBoard&) = delete;

  engine::Engine& engine() { return *engine_; }
  GameSingle& game() { return *game_; }
  engine::RenderSystem* render() { return render_; }
  const std::vector<DotWidget*>& balls() const { return balls_; }
  const ThrowIn& throwIn() const { return throwIn_; }
  int ballCount() const { return ballCount_; }
  int64_t throwIns() const { return throwIns_; }

  // Balls that reached the bar anyway (a throw-in came too late); they sit out of play.
  int caughtBalls() const { return game_->topWidget->SecondCount(); }
  int inFlight() const {
    int n = 0;
    for (DotWidget* d : balls_) n += d->gameObject().activeInHierarchy() && d->IsSimulated();
    return n;
  }

  // One engine frame, then the throw-ins.
  void Frame() {
    engine_->FrameVirtual();
    ThrowBallsBackIn();
  }

 private:
  void Run(int frames) {
    for (int i = 0; i < frames; ++i) engine_->FrameVirtual();
  }

  // The main panel starts play on its own; wait until the launcher takes aim.
  void WaitForAim() {
    for (int i = 0; i < 600; ++i) {
      if (game_->status == PLAYSTATUS::RUN && !game_->lockTouch && game_->topWidget->ReadyCount() > 0) return;
      engine_->FrameVirtual();
    }
    Fail("play did not start");
  }

  int HighestRow() const {
    int top = -1;
    for (BlockWidget* b : game_->liveBlock) top = std::max(top, static_cast<int>(b->mColRow.y));
    return top;
  }

  // Round transitions without volleys: every piece moves one row up and a new row comes in.
  void FillBoard() {
    for (int round = 0; round < 40 && HighestRow() < game_->Rows() - 2; ++round) {
      game_->NextRound();
      Run(60);
      for (int i = 0; i < 600 && game_->MovingBlockCount() > 0; ++i) engine_->FrameVirtual();
    }
    WaitForAim();
    if (HighestRow() < game_->Rows() - 2) Fail("the board did not fill up");
  }

  void MakeBlocksUnbreakable() {
    for (BlockWidget* b : game_->liveBlock) b->UpdateNumber(kUnbreakable);
  }

  void RemovePickups() {
    for (PropsWidget* p : std::vector<PropsWidget*>(game_->liveProps)) p->Clear(false);
    for (DiamondWidget* d : std::vector<DiamondWidget*>(game_->liveDiamonds)) d->Clear(false);
    Run(2);
  }

  void PutBallsInFlight() {
    game_->AddExtraBalls(ballCount_ - game_->topWidget->ReadyCount());
    if (game_->topWidget->ReadyCount() != ballCount_) Fail("the launcher did not take every ball");
    balls_.assign(game_->topWidget->dotsPrepareList.begin(), game_->topWidget->dotsPrepareList.end());
    framesLeft_.resize(balls_.size());
    for (size_t i = 0; i < balls_.size(); ++i) framesLeft_[i] = ThrowIn::FirstAllowance(i);

    const float barTop = game_->bottomWidget->gameObject().position().y +
                         BoardScene::kBarThickness * 0.005f;
    const float glassY = game_->topWidget->QueuePoint().y -
                         (BoardScene::kGlassBelowTop - BoardScene::kLauncherBelowTop) * 0.01f;
    throwIn_.from = {game_->topWidget->QueuePoint().x, glassY - 0.4f};
    throwIn_.speed = game_->force;
    // Under the lowest row of blocks and well above the bar: a falling ball covers at most a
    // quarter of this gap in one step.
    throwIn_.belowY = barTop + 0.75f;

    // A volley aimed a little to the right of straight down, as a player would fire it.
    const engine::Vec3 aim{0.4f, -2.5f, 0};
    game_->HoldTouch(aim);
    game_->EndTouch(aim);
    if (!game_->topWidget->isShot) Fail("the volley was not fired");
    // The launcher lets one ball go every 0.1 s.
    for (int i = 0; i < ballCount_ * 8 + 600 && game_->topWidget->ReadyCount() > 0; ++i) Frame();
    if (game_->topWidget->ReadyCount() > 0) Fail("the volley did not leave the launcher");
    for (int i = 0; i < kMaxFlightFrames + 120; ++i) Frame();  // let them spread over the board
  }

  void ThrowBallsBackIn() {
    for (size_t i = 0; i < balls_.size(); ++i) {
      DotWidget* d = balls_[i];
      if (!d->IsSimulated() || d->mStatus != DotWidget::DotStatus::FREE) continue;
      // Read off the body, as the bare side does, so the harness costs both sides the same.
      if (!throwIn_.Due(d->mRigidbody->position().y, framesLeft_[i])) continue;
      d->gameObject().SetPosition({throwIn_.from.x, throwIn_.from.y, d->gameObject().position().z});
      d->SwitchCrash(false);  // free flight: bounces off everything but the other balls
      d->SetGravity(1);
      d->Force(throwIn_.Velocity(throwIns_++), false);
      if (d->trailPs) d->trailPs->Clear();
    }
  }

  int ballCount_;
  std::filesystem::path dataDir_;
  std::unique_ptr<engine::Engine> engine_;
  engine::RenderSystem* render_ = nullptr;
  GameSceneParts parts_;
  GameSingle* game_ = nullptr;
  std::vector<DotWidget*> balls_;
  std::vector<int> framesLeft_;
  ThrowIn throwIn_;
  int64_t throwIns_ = 0;
};

// The repetition least disturbed by other work on the machine, and the typical one.
inline double Best(const std::vector<double>& v) { return *std::min_element(v.begin(), v.end()); }
inline double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

}  // namespace rig
