#include "ui/panels/TeachGamePanel.h"

#include "engine/core/SceneObject.h"
#include "ui/panels/PanelText.h"

void TeachGamePanel::Awake() {
  if (!TeachTxt) TeachTxt = PanelText::TextAt(gameObject(), "Text");
}

void TeachGamePanel::OnEnable() {
  BasePanel::OnEnable();
  PanelText::SetKey(TeachTxt, "Language_13");
}

void TeachGamePanel::OnTouch() { gameObject().SetActive(false); }
