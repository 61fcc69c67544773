/*
 * Shared helpers that let panels look up and update widgets without null checks: a lookup gives
 * null when its path is absent, and the setters ignore null.
 */
#include "ui/panels/PanelText.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIText.h"
#include "lang/MyLangage.h"
#include "lang/TextExtends.h"

namespace PanelText {

void SetKey(engine::UIText* text, std::string_view key, const std::string& suffix) {
  if (!text) return;
  // The suffix is appended untranslated, as with the " +5" of the revive offer.
  text->SetText(MyLangage::Text(key) + suffix);
  TextExtends::ChangeFont(text);
}

void SetShown(engine::SceneObject* obj, bool on) {
  if (obj) obj->SetActive(on);
}

engine::UIText* TextAt(engine::SceneObject& root, std::string_view path) {
  auto* obj = root.Find(path);
  return obj ? obj->GetComponent<engine::UIText>() : nullptr;
}

engine::UIButton* ButtonAt(engine::SceneObject& root, std::string_view path) {
  auto* obj = root.Find(path);
  return obj ? obj->GetComponent<engine::UIButton>() : nullptr;
}

}  // namespace PanelText
