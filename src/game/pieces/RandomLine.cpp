/*
 * Draws a line that grows from a start point to a target and then hands the block to a callback.
 * Init stores the ends and resets the clock, Update feeds frame time to Step, and Step moves the
 * line's second point to CurrentEnd. Until Init supplies a block, Step does nothing.
 */
#include "game/pieces/RandomLine.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleSystem.h"

void RandomLine::Awake() {
  _lineRender = gameObject().GetComponent<engine::LineRenderer>();
  for (auto* child : gameObject().children())
    if (auto* p = child->GetComponent<engine::ParticleSystem>()) {
      _ps = p;
      break;
    }
}

void RandomLine::Init(engine::Vec2 startPos, engine::Vec2 endPos, BlockWidget* bw, EndAction mEndAction) {
  _startPos = startPos;
  _endPos = endPos;
  _pointSpan = endPos - startPos;
  _block = bw;
  _endAction = std::move(mEndAction);
  _deltaTime = 0;
  if (_lineRender) _lineRender->SetPositions({startPos, startPos});
  if (_ps) {
    _ps->gameObject().SetPosition({endPos, _ps->gameObject().position().z});
    _ps->Play();
  }
}

engine::Vec2 RandomLine::CurrentEnd() const {
  // With the 0.15 s span, 0.06 s elapsed gives t = 0.4; a zero span counts as finished and avoids
  // the division.
  const float t = _timeSpan > 0 ? _deltaTime / _timeSpan : 1.f;
  return _startPos + _pointSpan * t;
}

void RandomLine::Update() { Step(engine().time().deltaTime()); }

void RandomLine::Step(float tim) {
  if (!_block) return;
  _deltaTime = std::min(_timeSpan, _deltaTime + tim);
  if (_lineRender) {
    if (_lineRender->positionCount() < 2) _lineRender->SetPositions({_startPos, _startPos});
    _lineRender->SetPosition(1, CurrentEnd());
  }
  if (_deltaTime >= _timeSpan && _endAction) _endAction(_block, object());
}
