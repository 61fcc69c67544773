#include "ui/panels/TeachGamePanel.h"

#include "engine/core/SceneObject.h"
#include "engine/prefs/Prefs.h"
#include "storage/Storage.h"
#include "ui/panels/PanelText.h"

void TeachGamePanel::Awake() {
  if (!TeachTxt) TeachTxt = PanelText::TextAt(gameObject(), "Text");
}

// The hint stands in for the home screen's "drag to aim" line while it shows: one hint, not two.
void TeachGamePanel::OnEnable() {
  BasePanel::OnEnable();
  PanelText::SetKey(TeachTxt, "Language_13");
  ShowDragLine(false);
}

void TeachGamePanel::OnDisable() {
  BasePanel::OnDisable();
  ShowDragLine(true);
}

void TeachGamePanel::ShowDragLine(bool shown) {
  if (auto* home = gameObject().parent())
    if (auto* line = home->FindChild("TouchHand")) line->SetActive(shown);
}

void TeachGamePanel::OnTouch() { gameObject().SetActive(false); }

bool TeachGamePanel::ShowFirstTime() {
  engine::Prefs& prefs = Storage::Prefs();
  if (prefs.GetInt(kTeachKey, 0) != 0) {
    gameObject().SetActive(false);  // shown once already: it stays away from later games
    return false;
  }
  // The flag is set when the hint appears, not when it is touched, so leaving without a touch uses
  // it up too.
  prefs.SetInt(kTeachKey, 1);
  gameObject().SetActive(true);
  return true;
}
