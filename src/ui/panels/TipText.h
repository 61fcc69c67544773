#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace engine {
class TweenAnimation;
class UIText;
}  // namespace engine

// The floating tip: a short message that flies in over any screen and flies out by itself. It
// never catches the pointer, so a tip over a button never eats the tap.
class TipText : public engine::Component {
 public:
  static TipText* intance;

  engine::UIText* tipText = nullptr;
  // The tween components of the text: the first plays "aim1" (fly-in), the second "aim2" (fly-out).
  std::vector<engine::TweenAnimation*> aim;

  // Types 0..3 show "Language_23", "Language_24", "Language_25", "language"; any other type replays
  // the fly-in without changing the text.
  void setText(int type, float posY);
  void ShowMessage(const std::string& msg);
  void xiaoshi();
  void scaletex();

  // Safe with no tip in the scene (nothing is shown).
  static void Show(int type, float posY);
  static void Message(const std::string& msg);
  // The text of a key in the current language, as a message.
  static void MessageKey(const char* key);

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  void FlyIn(float posY);
};
