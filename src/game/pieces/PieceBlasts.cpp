/*
 * Shows the ice and blast effects for the controller and runs the random blast. NewEffect hands
 * out effects inactive and free of old tweens, and each caller places and scales them before
 * showing them. RandomBlast grows a glow first; when that is done it starts RandomBlastRoutine,
 * which claims blocks from the controller's liveBlock list, hits them one by one along lightning
 * lines, and then removes the lines and the glow. A missing effect does not stop the blast.
 */
#include "game/pieces/PieceBlasts.h"

#include <vector>

#include "data/GameConifig.h"
#include "data/Res.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/render/ParticleSystem.h"
#include "engine/resources/Resources.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/TweenAnimation.h"
#include "engine/tween/Tweens.h"
#include "game/GameSingle.h"
#include "game/pieces/BlockWidget.h"
#include "services/AnalysisManager.h"
#include "game/pieces/EffectSound.h"
#include "game/pieces/RandomLine.h"

namespace {

constexpr const char* kIceShow = "ice_show";
constexpr const char* kIceHide = "ice_hide";
constexpr float kLineBoomScale = 8.f;
constexpr float kLineHitWait = 0.15f;
constexpr float kLinesLinger = 0.3f;
// The wait after the lines are gone grows with the number of targets: 4 of them give 4 * 0.15 +
// 0.6 = 1.2 seconds.
constexpr float kPullWaitPerTarget = 0.15f;
constexpr float kPullWaitTail = 0.6f;

engine::Resources* EffectResources() {
  if (!engine::Engine::HasCurrent()) return nullptr;
  return engine::Engine::Current().Get<engine::Resources>();
}

// Template clips of a reused effect ended on its last showing; every showing plays them anew.
void ReplayAnimations(engine::SceneObject& fx) {
  static std::vector<engine::TweenAnimation*> anims;  // kept: effects are shown many times a second
  anims.clear();
  fx.GetComponentsInChildren(anims, true);
  for (auto* anim : anims) anim->RestartAll();
  // Emptied again so that the static list keeps no pointers to animations that may be destroyed
  // later.
  anims.clear();
}

// An effect from its template (a waiting one when there is one), inactive under parent (the scene
// root when null); null, logged by the resources, when the template is missing: the effect is
// skipped and play goes on.
engine::SceneObject* NewEffect(const char* path, engine::SceneObject* parent) {
  auto* resources = EffectResources();
  if (!resources) return nullptr;
  engine::SceneObject* fx = resources->Spawn(path, parent);
  if (!fx) return nullptr;
  engine::Tweens::Kill(fx);  // nothing of a previous showing may move it now
  fx->SetActive(false);
  ReplayAnimations(*fx);
  return fx;
}

void DestroyObject(engine::SceneObject* go) {
  if (!go || go->destroyed()) return;
  if (auto* resources = EffectResources())
    resources->Despawn(go);
  else
    go->scene().Destroy(go);
}

}  // namespace

void PieceBlasts::BoomBlast(GameSingle& game) {
  // Nothing here sets BoomStatus back; while it is 1, further calls do not restart the ice.
  if (game.BoomStatus == 1) return;
  game.BoomStatus = 1;
  game.ShowIce();
}

void PieceBlasts::ShowIce(GameSingle& game) {
  EffectSound::Play(Res::SFX_BINGDONG);
  if (game.iceObj) game.iceObj->SetActive(true);
  if (!game._iceAnims.empty() && game._iceAnims[0]) game._iceAnims[0]->Restart(kIceShow);
  AnalysisManager::Log("T06", "GameInAddBall");
}

void PieceBlasts::HideIce(GameSingle& game) {
  // Slot 0 holds the animation that shows the ice and slot 1 the one that hides it, so two entries
  // are needed here.
  if (game._iceAnims.size() > 1 && game._iceAnims[1]) game._iceAnims[1]->Restart(kIceHide);
}

engine::SceneObject* PieceBlasts::ShowBoomPs(GameSingle& game, engine::Vec3 bornPos) {
  engine::SceneObject* fx = NewEffect(Res::EFF_BOMB, game.psParent);
  if (!fx) return nullptr;
  fx->SetPosition({bornPos.x, bornPos.y, -0.1f});
  fx->SetLocalScale({1, 1, 1});
  fx->SetActive(true);
  return fx;
}

engine::SceneObject* PieceBlasts::ShowLineBoomPs(GameSingle& game, engine::Vec3 bornPos, engine::Vec3 angles) {
  engine::SceneObject* fx = NewEffect(Res::EFF_LINEBOOM, game.psParent);
  if (!fx) return nullptr;
  fx->SetPosition(bornPos);
  fx->SetLocalEulerAngles(angles);
  fx->SetLocalScale({kLineBoomScale, kLineBoomScale, kLineBoomScale});
  fx->SetActive(true);
  return fx;
}

engine::SceneObject* PieceBlasts::ShowSpecialBornPS(GameSingle& game, engine::Vec2 position) {
  engine::SceneObject* fx = NewEffect(Res::EFF_SPECIAL_BORN, game.psParent);
  if (!fx) return nullptr;
  fx->SetPosition({position, 0});
  fx->SetLocalScale({1, 1, 1});
  fx->SetActive(true);
  if (auto* ps = fx->GetComponentInChildren<engine::ParticleSystem>()) ps->Play();
  return fx;
}

void PieceBlasts::ShowRandomLocalPs(GameSingle& game, engine::Vec3 bornPos,
                                    std::function<void(engine::SceneObject*)> action) {
  engine::SceneObject* fx = NewEffect(Res::EFF_XW, game.psParent);
  if (!fx) {
    // Without its glow the blast still has to run.
    if (action) action(nullptr);
    return;
  }
  fx->SetPosition({bornPos.x, bornPos.y, 0});
  fx->SetLocalScale({0, 0, 0});
  fx->SetActive(true);
  // The action gets the glow only when it is fully grown, half a second from now, and has to
  // remove it afterwards.
  engine::Tweens::DOScale(fx, engine::Vec3{kGlowScale, kGlowScale, kGlowScale}, kGlowGrowSeconds)
      .SetEase(engine::Ease::Linear)
      .OnComplete([fx, action = std::move(action)] {
        if (action) action(fx);
      });
}

RandomLine* PieceBlasts::ShowRandomLine(GameSingle& /*game*/, engine::Vec3 bornPos, engine::Vec3 endPos, BlockWidget* bw) {
  engine::SceneObject* fx = NewEffect(Res::EFF_LINE, nullptr);
  if (!fx) return nullptr;
  fx->SetActive(true);
  auto* line = fx->GetComponent<RandomLine>();
  if (!line) {
    engine::Log().warn("\"{}\" carries no lightning line; skipped", Res::EFF_LINE);
    DestroyObject(fx);
    return nullptr;
  }
  // The callback is empty because RandomBlastRoutine calls RandomHit itself, on its own timing,
  // whether or not a line could be shown.
  line->Init(bornPos.xy(), endPos.xy(), bw, [](BlockWidget*, engine::SceneObject*) {});
  return line;
}

void PieceBlasts::RandomBlast(GameSingle& game, BlockWidget& blockWidget) {
  EffectSound::Play(Res::SFX_SUIJI);
  // Taken now: the block is back in its pool and may be handed out again before the glow has grown.
  const engine::Vec3 centre = blockWidget.gameObject().position();
  GameSingle* g = &game;
  ShowRandomLocalPs(game, centre, [g, centre](engine::SceneObject* glow) {
    if (GameSingle::Main() != g) return;  // the controller went away meanwhile
    g->StartCoroutine(RandomBlastRoutine(g, centre, glow));
  });
}

engine::Routine PieceBlasts::RandomBlastRoutine(GameSingle* game, engine::Vec3 centre, engine::SceneObject* glow) {
  std::vector<BlockWidget*> targets;
  auto& live = game->liveBlock;
  while (!live.empty() && static_cast<int>(targets.size()) < GameConifig::RandomBlastNum) {
    const int pick = engine::Random::Range(0, static_cast<int>(live.size()));
    BlockWidget* block = live[pick];
    // The pick leaves the list even if it is skipped below, so the loop must end and no entry is
    // drawn twice. Skipped entries do not count towards RandomBlastNum.
    live.erase(live.begin() + pick);
    if (!block || block->readyToDestroy) continue;
    // Set before the first wait, so that code which checks this flag, such as
    // MagicProjectileScript, leaves the block to this routine.
    block->readyToDestroy = true;
    block->RandomShake(centre);
    targets.push_back(block);
  }
  // The full number is reported before any wait, so the controller knows of all the coming hits
  // from the start.
  game->ModifyRandomHitCount(static_cast<int>(targets.size()));

  std::vector<engine::SceneObject*> lines;
  for (BlockWidget* target : targets) {
    if (RandomLine* line = game->ShowRandomLine(centre, target->gameObject().position(), target))
      lines.push_back(line->object());
    co_await engine::WaitForSeconds{kLineHitWait};
    target->RandomHit();
  }
  co_await engine::WaitForSeconds{kLinesLinger};
  for (auto* line : lines) DestroyObject(line);
  if (!targets.empty())
    co_await engine::WaitForSeconds{kPullWaitPerTarget * static_cast<float>(targets.size()) + kPullWaitTail};

  // The glow is null when its template was missing, and may have been destroyed during the waits
  // above.
  if (glow && !glow->destroyed()) {
    // The glow is set as the target so that the Kill in NewEffect can stop this sequence if the
    // object is shown again.
    engine::Tweens::Sequence()
        .Append(engine::Tweens::DOScale(glow, engine::Vec3{1.5f, 1.5f, 1.5f}, 0.2f))
        .Append(engine::Tweens::DOScale(glow, engine::Vec3{0.1f, 0.1f, 0.1f}, 0.3f))
        .AppendCallback([glow] { DestroyObject(glow); })
        .SetTarget(glow);
  }
}
