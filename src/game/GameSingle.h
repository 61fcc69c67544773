#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "data/SheetAsset.h"
#include "engine/core/Math.h"
#include "game/Game.h"

namespace engine {
class SceneObject;
class PhysicsMaterial2D;
class TweenAnimation;
}  // namespace engine

class GamePoolData;
class DotBallData;
class RotateData;
class TopWidget;
class BottomWidget;
class DotWidget;
class DiamondWidget;
class RandomLine;
class GameUser;
struct DataDots;
struct DataBlocks;
struct DataProps;
struct DataDiamond;

// The single-player controller: board geometry, the round cycle, row generation, aiming and
// firing, and the board-side hooks of blasts, pickups, combo and effects.
class GameSingle : public Game {
 public:
  static GameSingle* Main() { return static_cast<GameSingle*>(Game::main); }
  // The most balls a player can own: rewards stop there, and a saved game never restores more.
  static constexpr int kMaxBalls = 3000;

  // --- state ---------------------------------------------------------------------------------
  bool isNewGame = true;
  engine::Vec2 blockSize{};
  engine::Vec2 blockRowCol{};  // x columns, y rows
  bool lockTouch = true;
  std::vector<BlockWidget*> liveBlock;
  std::vector<PropsWidget*> liveProps;
  std::vector<DiamondWidget*> liveDiamonds;
  float waitToFast = -1.f;
  engine::SceneObject* dotsParent = nullptr;
  engine::SceneObject* blocksParent = nullptr;
  engine::SceneObject* textParent = nullptr;
  engine::SceneObject* psParent = nullptr;
  TopWidget* topWidget = nullptr;
  BottomWidget* bottomWidget = nullptr;
  std::shared_ptr<engine::PhysicsMaterial2D> bounceMat;
  int _combo = 0;
  int _destroyBallCount = 0;
  engine::Rect blockRect{};
  int controlBalls = 0;
  int64_t rollNumber = 0;
  float waitNextSound = 0.f;
  float waitNextCatchSound = 0.f;  // the bottom bar's, apart so catches never silence contacts
  int lastEvaluate = -1;
  int lastDestroyBallEvaluate = -1;
  const SheetAsset<GamePoolData>* gamePool = nullptr;
  const GamePoolData* gamePoolData = nullptr;
  const SheetAsset<RotateData>* rotate1 = nullptr;
  std::vector<const RotateData*> rotateData;
  const SheetAsset<DotBallData>* dotSource = nullptr;
  const DotBallData* _currentDot = nullptr;
  float globalTimeScale = 1.f;
  engine::SceneObject* iceObj = nullptr;
  std::vector<engine::TweenAnimation*> _iceAnims;
  int _baseHp = 0;
  int64_t _totalHp = 0;
  int _movingBlockCount = 0;
  int _specialBornStatus = -1;
  int gameStatus = 0;
  int startBallNum = 1;
  int ballPower = 1;
  // The revive's extra power: part of ballPower for the rest of a revived game, kept with the saved
  // game so a pause, the background or a later run does not lose it.
  int revivePower = 0;
  bool isFast = false;
  int BoomStatus = 0;
  bool _nextRound = false;
  int _ADExtraNum = 0;
  bool resumedFromSave = false;  // the last GameImport rebuilt a saved game
  std::array<int, 3> blockWeights{1, 0, 0};  // line | boom | random

  // Where the ball-count and power levels come from (the profile store once it exists).
  std::function<int()> storedBallNumLevel;
  std::function<int()> storedPowerLevel;
  std::function<int()> storedCurrentBall;
  // Told when a new game starts (the games-started count) and when a lost game is handed over.
  std::function<void()> onNewGameStarted;
  std::function<void()> onGameFinished;
  // The in-game ad pacing: how many extra-ball rewards it granted in this game, and the count a
  // resumed game hands back to it. Without it, a resumed game keeps the count it was saved with.
  std::function<int()> adShowCount;
  std::function<void(int)> adGameResume;
  std::function<void()> adGameStart;  // a new game: the offer's count starts again
  // Switches the UI root's pointer hit-testing, so buttons ignore the finger while it aims
  // (every canvas's hit-testing when not set).
  std::function<void(bool)> pointerHitTesting;

  // --- properties ----------------------------------------------------------------------------
  bool LockTouch() const { return lockTouch; }
  int64_t TotalHp() const { return _totalHp; }
  void SetTotalHp(int64_t v) { _totalHp = v; }
  int MovingBlockCount() const { return _movingBlockCount; }
  void SetMovingBlockCount(int v) { _movingBlockCount = v < 0 ? 0 : v; }
  void AddMovingBlockCount(int delta) { SetMovingBlockCount(_movingBlockCount + delta); }
  int Rows() const { return static_cast<int>(blockRowCol.y); }
  // Rows a new board opens with: four on tall boards, else three.
  int OpeningRows() const { return Rows() >= 10 ? 4 : 3; }
  // A ball this far above or below the world origin has left the field. It follows the board's
  // real size, so the launcher of a tall window is never outside it.
  float LossBand() const { return lossBand_; }
  int Cols() const { return static_cast<int>(blockRowCol.x); }

  // --- engine hooks --------------------------------------------------------------------------
  void Awake() override;
  void OnEnable() override;
  void Update() override;
  void OnDestroy() override;

  // --- life cycle ----------------------------------------------------------------------------
  void GameInit() override;
  void GameStart() override;
  void GameImport();
  void GameFinish() override;
  void GameClear(bool isRemove) override;
  void NextRound();
  void JudgeFinish();
  void JudgeFinish(bool showSwing);
  void InitGameData();
  void BornBlock();
  // The saved game: a snapshot of the board, the balls and the run's counters in the profile.
  // SaveGame during a volley records the board as the volley's round transition will leave it.
  void SaveGame() override;
  // Rebuilds the saved game; false when there is none, or when it holds balls only (a revive).
  bool ResumeGame();
  // The second half of a revive: the saved balls on a fresh opening board; false without balls.
  bool RestartGame();
  void GameRevive1();
  // Sets the revive's share of ballPower, keeping the upgrade level's share as it is.
  void SetRevivePower(int bonus);

  // --- geometry ------------------------------------------------------------------------------
  // Cell centre in the blocks container's space.
  engine::Vec2 GetTargetPos(engine::Vec2 colRow, bool isHalfRow) const;

  // --- skins ---------------------------------------------------------------------------------
  const DotBallData* ShopInitData();
  const DotBallData* GetBallDataBuyId(int ballId);
  void InitBallData(const DotBallData& data);

  // --- balls ---------------------------------------------------------------------------------
  void AddExtraBalls(int extraNum);
  void GameADAddBalls(int num);
  void UpgradeBallNum(int ballNum);
  void ForceAddDot(int number, int lv) override;
  std::vector<DotWidget*> ExtarDot(DotWidget* sourceDot, int number, bool needSameLevel) override;
  void MissDot() override;

  // --- touch ---------------------------------------------------------------------------------
  void StartTouch(engine::Vec3 pos) override;
  void HoldTouch(engine::Vec3 pos) override;
  void EndTouch(engine::Vec3 pos) override;
  engine::Vec2 GetVector(engine::Vec3 pos) const;
  void OnPause();

  // --- rows ----------------------------------------------------------------------------------
  void NewRowBlocks(int offsetNum, int toNum);
  int GenerateBlockNum(BlockWidget* block);
  bool CheckProp();
  int RangeCol(std::vector<int>& cols);
  BlockWidget::RotateType CheckBlockRotate(float& speed);
  BlockWidget::RotateType CheckLineBlockRotate(float& speed);
  BlockWidget::SpecialType CheckSpecialType(int blockCnt);
  void BornSpecialBlock();
  void ShowSpecialBornPS(engine::Vec2 position);
  // Base value of a row: pure function of the inputs, in single precision.
  static int ComputeBaseHp(int64_t r, int P, int N, float D, float k, int R, int expectednum,
                           int powerincrease, float ballnumrate);

  // --- combo and evaluation ------------------------------------------------------------------
  void ResetGameData();
  void DestroyBall();
  int GetDestroyBall() const { return _destroyBallCount; }
  void ResetDestroyBall() { _destroyBallCount = 0; }
  void AddCombo(int num) { _combo += num; }
  void SetCombo(int combo) { _combo = combo; }
  int GetCombo() const { return _combo; }

  // --- blasts and the frozen board -----------------------------------------------------------
  void BoomBlast();
  bool InBoomStatus() const { return BoomStatus != 0; }
  bool CheckSpecialHit() const { return LineHitCount == 0 && BoomHitCount == 0 && RandomHitCount == 0; }
  void ShowBoomPs(engine::Vec3 bornPos);
  void ShowIce();
  void HideIce();
  void RandomBlast(BlockWidget* blockWidget);
  void ShowRandomLocalPs(engine::Vec3 bornPos, std::function<void(engine::SceneObject*)> action);
  RandomLine* ShowRandomLine(engine::Vec3 bornPos, engine::Vec3 endPos, BlockWidget* bw);

  // --- pickups, diamonds and effects ---------------------------------------------------------
  void DropDiamond(engine::SceneObject* tranParent, engine::Vec2 colRow, engine::Vec3 pos, engine::Vec2 mPos);
  void ShowAnim(engine::Vec3 bornPos);
  void ShowText(engine::Vec3 bornPos, const std::string& str, engine::Color c, int fontSize) override;
  void ShowPs(engine::Vec3 bornPos, PSWidget::PSType useType, engine::Color c) override;

  // --- pieces leaving the board --------------------------------------------------------------
  void RecycleBlocks(BlockWidget* block) override;
  void RecycleProp(PropsWidget* prop) override;
  void RecycleDiamond(DiamondWidget* diamond) override;

 protected:
  TopWidget* Launcher() const override;
  void OnReadyCountChanged() override;

 private:
  void SetPointerHitTesting(bool on);
  void ComputeGeometry();
  bool VolleyIsOver() const;
  void EndVolley();
  void TickFastWait(float dt);
  void MovePiecesUp();
  // One usable column of a row being generated: where its piece starts and where it settles.
  struct RowSlot {
    engine::Vec2 cell;
    engine::Vec2 start;
    engine::Vec2 target;
    bool isHalfRow;
  };
  void PlaceRowBlock(const RowSlot& slot);
  void PlaceRowProp(const RowSlot& slot, PropsWidget::PropsType type);
  void PlaceRowDiamond(const RowSlot& slot);
  PropsWidget::PropsType DrawPropKind();
  // The saved game (GameSingleSave.cpp).
  struct SnapshotPlan {
    float rise = 0;       // rows every piece is saved higher than it stands
    bool addRow = false;  // the resumed game owes the new entry row
    int boomStatus = 0;
  };
  SnapshotPlan PlanSnapshot() const;
  int RoundOutcome() const;
  std::vector<DataBlocks> SnapshotBlocks(float rise) const;
  std::vector<DataProps> SnapshotProps(float rise) const;
  std::vector<DataDots> SnapshotDots() const;
  std::vector<DataDiamond> SnapshotDiamonds(float rise) const;
  int CurrentShowCount() const;
  void TakeSavedCounters(const GameUser& user);
  void RestoreDots(const std::vector<DataDots>& dots);
  void RestoreBlocks(const std::vector<DataBlocks>& blocks);
  void RestoreProps(const std::vector<DataProps>& props);
  void RestoreDiamonds(const std::vector<DataDiamond>& diamonds);
  bool ClaimCell(engine::Vec2 colRow, bool isHalfRow, int lastRow);
  std::vector<bool> restoredCells_;  // cells already taken while a saved game is rebuilt
  int savedShowCount_ = 0;
  float lossBand_ = 10.f;
  void UpdateLossBand();
  BlockWidget::SpecialType DrawSpecialKind();
  BlockWidget::RotateType DrawDirection(float& speed);
};
