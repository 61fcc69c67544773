/*
 * Plays short messages on one shared text object. The static calls forward to the current
 * instance; each message restarts the fly-in and then replaces the text. Start looks up the text
 * and the animation if the scene did not set them.
 */
#include "ui/panels/TipText.h"

#include "engine/core/SceneObject.h"
#include "lang/MyLangage.h"
#include "lang/TextExtends.h"
#include "engine/tween/TweenAnimation.h"
#include "engine/ui/UIText.h"

TipText* TipText::intance = nullptr;

namespace {


const char* KeyOfType(int type) {
  switch (type) {
    case 0: return "Language_23";
    case 1: return "Language_24";
    case 2: return "Language_25";
    case 3: return "language";
    default: return nullptr;
  }
}

}  // namespace

void TipText::Awake() { intance = this; }

void TipText::Start() {
  intance = this;
  if (!tipText) {
    tipText = gameObject().GetComponentInChildren<engine::UIText>(true);
  }
  if (aim.empty()) {
    // One component fills both slots, so the fly-in and the fly-out then play on the same
    // animation.
    if (auto* anim = gameObject().GetComponentInChildren<engine::TweenAnimation>(true)) aim = {anim, anim};
  }
}

void TipText::OnDestroy() {
  if (intance == this) intance = nullptr;
}

void TipText::FlyIn(float posY) {
  gameObject().SetLocalPosition({0, posY, 0});
  if (!aim.empty() && aim[0]) aim[0]->Restart("aim1");
}

void TipText::setText(int type, float posY) {
  FlyIn(posY);
  const char* key = KeyOfType(type);
  if (!key || !tipText) return;
  tipText->SetText(MyLangage::Text(key));
  TextExtends::ChangeFont(tipText);
}

void TipText::ShowMessage(const std::string& msg) {
  FlyIn(100);
  if (tipText) tipText->SetText(msg);
}

void TipText::xiaoshi() {
  if (aim.size() > 1 && aim[1]) aim[1]->Restart("aim2");
}

void TipText::scaletex() {
  if (!tipText) return;
  // At zero scale the text is invisible until something scales it up again.
  tipText->gameObject().SetLocalScale({0, 0, 1});
  tipText->color = engine::Color::White();
}

void TipText::Show(int type, float posY) {
  if (intance) intance->setText(type, posY);
}

void TipText::Message(const std::string& msg) {
  if (intance) intance->ShowMessage(msg);
}

void TipText::MessageKey(const char* key) {
  Message(MyLangage::Text(key));
  // ShowMessage leaves the font alone, so a translated text needs this extra step; setText does it
  // itself.
  if (intance && intance->tipText) TextExtends::ChangeFont(intance->tipText);
}
