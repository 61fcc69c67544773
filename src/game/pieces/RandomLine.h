#pragma once
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {
class LineRenderer;
class ParticleSystem;
class SceneObject;
}  // namespace engine

class BlockWidget;

// The lightning line of a random blast: grows from the blast centre to its target in 0.15 s.
class RandomLine : public engine::Component {
 public:
  using EndAction = std::function<void(BlockWidget*, engine::SceneObject*)>;
  static constexpr float kTimeSpan = 0.15f;

  float _timeSpan = kTimeSpan;
  float _deltaTime = 0;
  engine::Vec2 _startPos{};
  engine::Vec2 _endPos{};
  engine::Vec2 _pointSpan{};
  BlockWidget* _block = nullptr;
  EndAction _endAction;
  engine::LineRenderer* _lineRender = nullptr;
  engine::ParticleSystem* _ps = nullptr;

  void Awake() override;
  void Update() override;

  void Init(engine::Vec2 startPos, engine::Vec2 endPos, BlockWidget* bw, EndAction mEndAction);
  void Step(float tim);
  engine::Vec2 CurrentEnd() const;
};
