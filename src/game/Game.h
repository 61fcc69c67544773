#pragma once
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "game/FrameCallbackList.h"
#include "game/PLAYSTATUS.h"
#include "game/TouchBase.h"
#include "game/pieces/BlockWidget.h"
#include "game/pieces/PSWidget.h"
#include "game/pieces/PropsWidget.h"

// Note for piece headers: they include game/Widget.h only and forward-declare Game / GameSingle,
// because this header needs their nested enums.

namespace engine {
class SceneObject;
class Sprite;
}  // namespace engine

class DotWidget;
class TopWidget;
class TextWidget;
class AnimWidget;
class DiamondWidget;

// Base of the game controller: play status, frame dispatch, touch routing and the class-wide pools
// of every board piece. Game::main is the live controller (null when none exists).
class Game : public engine::Component {
 public:
  // The pools: inactive pieces kept for the life of the controller, oldest handed out first.
  static std::deque<DotWidget*> cacheDots;
  static std::deque<BlockWidget*> cacheSquareBlocks;
  static std::deque<BlockWidget*> cacheCircleBlocks;
  static std::deque<BlockWidget*> cacheTriangleBlocks;
  static std::deque<BlockWidget*> cachePentagonBlocks;
  static std::deque<PropsWidget*> cacheProps;
  static std::deque<TextWidget*> cacheTexts;
  static std::deque<AnimWidget*> cacheAnims;
  static std::deque<PSWidget*> cachePSProps;
  static std::deque<PSWidget*> cachePSSquares;
  static std::deque<PSWidget*> cachePSCircles;
  static std::deque<PSWidget*> cachePSTriangles;
  static std::deque<PSWidget*> cachePSPentagons;
  static std::deque<DiamondWidget*> cacheDiamonds;

  // Blast effects still under way; the volley cannot end while any is above 0. Change them only
  // through the Modify operations (they never go below 0).
  int LineHitCount = 0;
  int BoomHitCount = 0;
  int RandomHitCount = 0;

  float force = 10.f;
  static Game* main;
  FrameCallbackList onInvokeUnscaleUpdate;
  FrameCallbackList onInvokeScaleUpdate;
  PLAYSTATUS status = PLAYSTATUS::NONE;
  TouchBase* touchBase = nullptr;
  std::shared_ptr<engine::Sprite> _currentDotSprite;

  ~Game() override;

  // Engine hooks: creation, activation, start-up, frame, teardown.
  void Awake() override;
  void OnEnable() override {}
  void Start() override;
  void Update() override;
  void OnDestroy() override;

  virtual void GameInit();
  virtual void SaveGame() {}
  virtual void GameFinish();
  virtual void GameStart();
  virtual void ShowText(engine::Vec3 bornPos, const std::string& str, engine::Color c, int fontSize) {}
  virtual void ShowPs(engine::Vec3 bornPos, PSWidget::PSType useType, engine::Color c) {}
  virtual void ForceAddDot(int number, int lv) {}
  virtual std::vector<DotWidget*> ExtarDot(DotWidget* sourceDot, int number, bool needSameLevel);
  virtual void MissDot() {}
  virtual void RecycleBlocks(BlockWidget* block);
  virtual void RecycleProp(PropsWidget* prop);
  virtual void RecycleDiamond(DiamondWidget* diamond);
  virtual void GameClear(bool isRemove);
  virtual void StartTouch(engine::Vec3 pos) {}
  virtual void HoldTouch(engine::Vec3 pos) {}
  virtual void EndTouch(engine::Vec3 pos) {}

  // Blast counters, changed under the controller's lock.
  void ModifyLineHitCount(int count);
  void ModifyBoomHitCount(int count);
  void ModifyRandomHitCount(int count);

  // Factories: from the pool, or from the template when the pool is empty. Null (logged) when the
  // template is missing or carries no piece; callers skip the piece then.
  DotWidget* NewDot(engine::SceneObject* parent, engine::Vec2 bornPos, bool isGravity);
  BlockWidget* NewBlock(engine::SceneObject* parent, BlockWidget::BlockType type, engine::Vec2 bornPos);
  PropsWidget* NewProps(engine::SceneObject* parent, PropsWidget::PropsType type, engine::Vec2 bornPos);
  DiamondWidget* NewDiamondWidget(engine::SceneObject* parent, engine::Vec3 pos);
  TextWidget* NewText(engine::SceneObject* parent, engine::Vec2 bornPos, const std::string& text,
                      engine::Color c, int fontSize);
  AnimWidget* NewAnim(engine::SceneObject* parent, engine::Vec2 bornPos);
  PSWidget* NewPS(engine::SceneObject* parent, engine::Vec2 bornPos, PSWidget::PSType type, engine::Color c);

  void RecycleDot(DotWidget* dot);
  void RecycleText(TextWidget* text);
  void RecycleAnim(AnimWidget* anim);
  void RecyclePS(PSWidget* ps);

  // Balls into the launcher's ready queue, simulation and trail off.
  void BornBalls(engine::SceneObject* parent, engine::Vec2 bornPos, int num, bool isGravityDown);

  // Touch callback registered with the touch component; screen position in pixels.
  void OnTouched(int index, TouchBase::TouchBaseType touchType, engine::Vec3 pos);

  // Screen pixels to world units through the canvas camera (set by the scene).
  using ScreenToWorld = std::function<engine::Vec3(engine::Vec3)>;
  ScreenToWorld screenToWorld;

  // Forgets a pooled piece that is being destroyed (scene teardown).
  static void ForgetPooled(class Widget* w);
  // Empties every pool; run when the controller goes away.
  static void ResetPools();
  // Builds the pieces and effects a long game needs, before play, so none is built mid-volley.
  void WarmPools();

  // The resume panel sets it when the player taps resume: the next frame polls no touch.
  static bool iszidongfaqiu;

 protected:
  // The launcher the ball operations fill (the single-player controller has one).
  virtual TopWidget* Launcher() const;
  // The ready count changed: the main panel shows it.
  virtual void OnReadyCountChanged() {}
  // Inactive holder new pieces are built under, so they wake only once placed.
  engine::SceneObject* PoolHolder();

  std::mutex hitCountLock_;
  engine::SceneObject* poolHolder_ = nullptr;

 private:
  template <class T>
  T* TakeOrCreate(std::deque<T*>& pool, const std::string& path, engine::SceneObject* parent);
  template <class T>
  void WarmPool(std::deque<T*>& pool, const char* path, size_t count);
  std::deque<BlockWidget*>& BlockPool(BlockWidget::BlockType type);
  std::deque<PSWidget*>& PSPool(PSWidget::PSType type);
  static void ModifyCounter(int& counter, int count, const char* name);
};
