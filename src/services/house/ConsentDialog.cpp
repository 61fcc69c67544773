/*
 * Builds a hidden yes-or-no card and reports the press to one stored callback. Build makes the
 * card and wires both buttons to Answer; Ask stores the callback and shows the card; Answer hides
 * it and passes the choice on. answer_ doubles as the state: while it is set, a question is open.
 */
#include "services/house/ConsentDialog.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIText.h"
#include "services/house/HouseUi.h"

using namespace engine;

ConsentDialog* ConsentDialog::Build(SceneObject& layer, float canvasHeight) {
  Scene& scene = layer.scene();
  auto* root = HouseUi::Fill(scene, &layer, "ConsentDialog");
  auto* dialog = root->AddComponent<ConsentDialog>();
  HouseUi::Shade(scene, root, "Backdrop", {6000, 6000}, Color::RGB8(6, 8, 24, 200));
  auto* card = HouseUi::Card(scene, root, "Card", {0, 0}, {620, 560}, HouseUi::kCard, 44);
  SceneObject* c = &card->gameObject();
  HouseUi::LabelKey(scene, c, "Title", {0, 200}, {560, 80}, 50, HouseUi::kAccent, "consent_title");
  auto* text = HouseUi::LabelKey(scene, c, "Text", {0, 40}, {540, 220}, 32, Color::White(), "consent_text");
  text->wrap = true;
  dialog->decline_ = HouseUi::ButtonKey(scene, c, "Decline", {-140, -190}, {240, 84}, Color::RGB8(90, 96, 140),
                                     "consent_decline", [dialog] { dialog->Answer(false); });
  dialog->accept_ = HouseUi::ButtonKey(scene, c, "Accept", {140, -190}, {240, 84}, Color::RGB8(64, 180, 255),
                                    "consent_accept", [dialog] { dialog->Answer(true); });
  (void)canvasHeight;
  root->SetActive(false);
  return dialog;
}

void ConsentDialog::Ask(std::function<void(bool)> answer) {
  answer_ = std::move(answer);
  gameObject().SetActive(true);
  gameObject().SetAsLastSibling();
}

void ConsentDialog::Answer(bool accepted) {
  // A second press, or a call with no question open, ends here.
  if (!answer_) return;
  auto answer = std::move(answer_);
  // A moved-from std::function has no defined content, so it is emptied by hand. This happens
  // before the call, so the callback may Ask again without its new question being wiped.
  answer_ = nullptr;
  gameObject().SetActive(false);
  answer(accepted);
}
