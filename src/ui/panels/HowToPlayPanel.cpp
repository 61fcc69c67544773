/*
 * Fills the help panel's texts, replays its show animation and hooks the back key whenever it is
 * enabled, and removes the hook when it is disabled. The OK button and the back key both lead to
 * Close, which reads GamePanel::isgamehelp to choose the way out. Outside a game it leaves at once
 * through OnGotIt. During a game it starts a short countdown that Update runs down before hiding
 * the panel and resuming GamePanel.
 */
#include "ui/panels/HowToPlayPanel.h"

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/tween/TweenAnimation.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIText.h"
#include "ui/KeyBoardListener.h"
#include "ui/panels/GamePanel.h"
#include "ui/panels/PanelText.h"

HowToPlayPanel* HowToPlayPanel::intance = nullptr;

using PanelText::TextAt;

void HowToPlayPanel::Awake() {
  intance = this;
  engine::SceneObject& root = gameObject();
  // A reference that is already set is kept. One whose path is absent stays null, which SetKey
  // accepts later.
  if (!helpTitle) helpTitle = TextAt(root, "allpa/Title");
  if (!helpTitle1) helpTitle1 = TextAt(root, "allpa/Title1");
  if (!helpTitle2) helpTitle2 = TextAt(root, "allpa/Title2");
  if (!helpTitle3) helpTitle3 = TextAt(root, "allpa/Title3");
  if (!helpContent) helpContent = TextAt(root, "allpa/Scroll View/Viewport/Content/Content1");
  if (!helpContent1) helpContent1 = TextAt(root, "allpa/Scroll View (1)/Viewport/Content/Content2");
  if (!helpContent2) helpContent2 = TextAt(root, "allpa/Scroll View (2)/Viewport/Content/Content3");
  if (!okText) okText = TextAt(root, "allpa/OKButton/Text");
}

void HowToPlayPanel::OnDestroy() {
  // Only the registered panel clears the pointer, so destroying an older one cannot wipe a newer
  // registration.
  if (intance == this) intance = nullptr;
}

void HowToPlayPanel::Start() {
  _okButton = PanelText::ButtonAt(gameObject(), "allpa/OKButton");
  if (_okButton) _okButton->AddListener([this] { OnBackPanel(); });
  BasePanel::Start();
}

void HowToPlayPanel::OnEnable() {
  GamePanel::ismain = false;
  BasePanel::OnEnable();
  // A countdown cut short by disabling would still be pending here; left set, it would make Update
  // hide the reopened panel.
  hideStatus = false;
  const std::array<std::pair<engine::UIText*, const char*>, 8> texts{{{helpTitle, "Language_14"},
                                                                     {helpTitle1, "Language_15"},
                                                                     {helpTitle2, "Language_16"},
                                                                     {helpTitle3, "Language_17"},
                                                                     {helpContent, "Language_18"},
                                                                     {helpContent1, "Language_19"},
                                                                     {helpContent2, "Language_20"},
                                                                     {okText, "Language_21"}}};
  for (auto [text, key] : texts) PanelText::SetKey(text, key);
  // The flag allows one subscription per activation, and the handle lets OnDisable remove exactly
  // that one.
  if (auto* kbl = KeyBoardListener::Find(); kbl && !backHooked_) {
    backHandle_ = kbl->onBackKeyEvent.Add([this] { OnBackKeyEvent(); });
    backHooked_ = true;
  }
  show_How();
}

void HowToPlayPanel::OnDisable() {
  GamePanel::ismain = true;
  BasePanel::OnDisable();
  if (auto* kbl = KeyBoardListener::Find(); kbl && backHooked_) kbl->onBackKeyEvent.Remove(backHandle_);
  backHooked_ = false;
}

void HowToPlayPanel::show_How() {
  // Looked up until found, then cached; without it the panel simply appears unanimated.
  if (!tipaim) {
    if (auto* allpa = gameObject().Find("allpa")) tipaim = allpa->GetComponent<engine::TweenAnimation>();
  }
  if (tipaim) tipaim->Restart("how_show");
}

void HowToPlayPanel::Close() {
  if (!GamePanel::isgamehelp) {
    OnGotIt();
    return;
  }
  hideDelayTime = kHideDelay;
  hideStatus = true;
}

// The OK button. Leaving keeps the busy flag up until the panel is gone, so a second tap during
// the out-animation does not leave twice.
void HowToPlayPanel::OnBackPanel() {
  if (isEnd || hideStatus) return;
  Close();
}

void HowToPlayPanel::OnBackKeyEvent() {
  if (isEnd || hideStatus) return;
  Close();
}

// Real time: the game behind is frozen at time scale 0.
void HowToPlayPanel::Update() {
  if (!hideStatus) return;
  hideDelayTime -= engine().time().unscaledDeltaTime();
  // With frames of 0.04 s the 0.1 s delay goes 0.06, 0.02, -0.02, so the third Update closes the
  // panel.
  if (hideDelayTime > 0) return;
  hideStatus = false;
  gameObject().SetActive(false);
  if (GamePanel::intance) GamePanel::intance->OnResume(false);
  GamePanel::isgamehelp = false;
}
