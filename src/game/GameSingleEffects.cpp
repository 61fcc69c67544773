// The board side of blasts, pickups and feedback: the controller hands these to the pieces.
#include "game/GameSingle.h"
#include "game/pieces/PieceBlasts.h"
#include "game/pieces/PieceFeedback.h"

void GameSingle::BoomBlast() { PieceBlasts::BoomBlast(*this); }

void GameSingle::ShowBoomPs(engine::Vec3 bornPos) { PieceBlasts::ShowBoomPs(*this, bornPos); }

void GameSingle::ShowIce() { PieceBlasts::ShowIce(*this); }

void GameSingle::HideIce() { PieceBlasts::HideIce(*this); }

// A null widget is dropped here, because the piece function takes the block by reference.
void GameSingle::RandomBlast(BlockWidget* blockWidget) {
  if (blockWidget) PieceBlasts::RandomBlast(*this, *blockWidget);
}

// The callback is moved onward, so this function's own copy must not be used after the call.
void GameSingle::ShowRandomLocalPs(engine::Vec3 bornPos, std::function<void(engine::SceneObject*)> action) {
  PieceBlasts::ShowRandomLocalPs(*this, bornPos, std::move(action));
}

// The caller receives the very pointer the piece function returns, so a null result has to be
// expected if that function can give one.
RandomLine* GameSingle::ShowRandomLine(engine::Vec3 bornPos, engine::Vec3 endPos, BlockWidget* bw) {
  return PieceBlasts::ShowRandomLine(*this, bornPos, endPos, bw);
}

// Only pos affects the drop. The parent, the cell and mPos are accepted and ignored, so changing
// them at a call site has no effect.
void GameSingle::DropDiamond(engine::SceneObject* tranParent, engine::Vec2 colRow, engine::Vec3 pos,
                             engine::Vec2 mPos) {
  (void)tranParent;
  (void)colRow;
  (void)mPos;
  PieceFeedback::DropDiamond(*this, pos);
}

void GameSingle::ShowAnim(engine::Vec3 bornPos) { PieceFeedback::ShowAnim(*this, bornPos); }

void GameSingle::ShowText(engine::Vec3 bornPos, const std::string& str, engine::Color c, int fontSize) {
  PieceFeedback::ShowText(*this, bornPos, str, c, fontSize);
}

void GameSingle::ShowPs(engine::Vec3 bornPos, PSWidget::PSType useType, engine::Color c) {
  PieceFeedback::ShowPs(*this, bornPos, useType, c);
}
