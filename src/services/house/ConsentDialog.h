#pragma once
#include <functional>

#include "engine/core/Component.h"

namespace engine {
class SceneObject;
class UIButton;
}  // namespace engine

// The privacy question asked once, at the first start in the European Union: may the game use its
// statistics to choose what its ads show? The answer goes to the one waiting callback.
class ConsentDialog : public engine::Component {
 public:
  static ConsentDialog* Build(engine::SceneObject& layer, float canvasHeight);

  void Ask(std::function<void(bool accepted)> answer);
  void Answer(bool accepted);
  bool asking() const { return static_cast<bool>(answer_); }
  engine::UIButton* acceptButton() const { return accept_; }
  engine::UIButton* declineButton() const { return decline_; }

 private:
  std::function<void(bool)> answer_;
  engine::UIButton* accept_ = nullptr;
  engine::UIButton* decline_ = nullptr;
};
