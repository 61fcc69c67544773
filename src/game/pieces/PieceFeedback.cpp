/*
 * Creates the board's texts, bursts and coin flights through the controller, and credits diamonds.
 * DropDiamond draws the chance and credits the diamond before the coin starts to fly, so the total
 * does not depend on the flight ending. CreditDiamond adds to the player's data and the run's
 * statistics first, then passes the new total to the main panel if there is one.
 */
#include "game/pieces/PieceFeedback.h"

#include "data/GamePoolData.h"
#include "data/Res.h"
#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tweens.h"
#include "game/GameSingle.h"
#include "game/RunStats.h"
#include "game/pieces/AnimWidget.h"
#include "game/pieces/EffectSound.h"
#include "game/pieces/TextWidget.h"
#include "services/AnalysisEvents.h"
#include "storage/GameUser.h"
#include "game/MainPanelLink.h"

namespace {

// Where a coin flies when there is no diamond counter on screen: straight up off the board.
constexpr float kCoinRiseWithoutCounter = 6.f;  // world units

// Called back from a coin flight, by which time the icon may be destroyed. A pulse still running
// is killed and the scale reset, so coins landing close together do not make the icon grow
// further.
void PulseCounter(engine::SceneObject* icon) {
  if (!icon || icon->destroyed()) return;
  engine::Tweens::Kill(icon);
  icon->SetLocalScale({1, 1, 1});
  engine::Tweens::Sequence()
      .Append(engine::Tweens::DOScale(icon, engine::Vec3{PieceFeedback::kCoinPulseScale, PieceFeedback::kCoinPulseScale, 1},
                                      PieceFeedback::kCoinPulseSeconds))
      .Append(engine::Tweens::DOScale(icon, engine::Vec3{1, 1, 1}, PieceFeedback::kCoinPulseSeconds))
      .SetUpdate(true)
      .SetTarget(icon);
}

}  // namespace

TextWidget* PieceFeedback::ShowText(GameSingle& game, engine::Vec3 bornPos, const std::string& str, engine::Color c,
                                    int fontSize) {
  return game.NewText(game.textParent, bornPos.xy(), str, c, fontSize);
}

PSWidget* PieceFeedback::ShowPs(GameSingle& game, engine::Vec3 bornPos, PSWidget::PSType useType, engine::Color c) {
  return game.NewPS(game.psParent, bornPos.xy(), useType, c);
}

AnimWidget* PieceFeedback::ShowAnim(GameSingle& game, engine::Vec3 bornPos) {
  AnimWidget* coin = game.NewAnim(game.textParent, bornPos.xy());
  if (!coin) return nullptr;
  engine::SceneObject* icon = MainPanelLink::current ? MainPanelLink::current->DiamondTarget() : nullptr;
  const engine::Vec3 target =
      icon ? icon->position() : engine::Vec3{bornPos.x, bornPos.y + kCoinRiseWithoutCounter, -0.1f};
  coin->StartAnim(bornPos, target, false, [icon] { PulseCounter(icon); });
  return coin;
}

bool PieceFeedback::DropDiamond(GameSingle& game, engine::Vec3 pos) {
  const int draw = engine::Random::Range(0, 100);
  const float rate = game.gamePoolData ? game.gamePoolData->Diamondrate() : 0.f;
  // At a rate of 30, draws from 0 to 29 succeed; at 0 none does. The negated form also turns a NaN
  // rate into no drop.
  if (!(rate > static_cast<float>(draw))) return false;
  EffectSound::Play(Res::SFX_JINBI);
  // Credited without a save, unlike a coin collected from the board, so a drop does not itself
  // write the player's data.
  CreditDiamond(false);
  ShowAnim(game, pos);
  AnalysisEvents::DiamondDropped(GameUser::Instance().GetDiamond());
  return true;
}

int PieceFeedback::CreditDiamond(bool saveNow) {
  GameUser& user = GameUser::Instance();
  user.AddDiamond(1);
  ++RunStats::Current().diamonds;
  if (saveNow) GameUser::Save();
  const int total = user.GetDiamond();
  if (MainPanelLink::current) MainPanelLink::current->UpdateDiamond(total);
  return total;
}
