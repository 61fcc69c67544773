#include "ui/panels/RatePanel.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/tween/TweenAnimation.h"
#include "engine/ui/Animator.h"
#include "engine/ui/UIImage.h"

void RatePanel::OnEnable() {
  BasePanel::OnEnable();
  // Every opening starts unlit: the stars' own pictures are kept from the first opening.
  if (unlit_.size() != starList.size()) {
    unlit_.clear();
    for (auto* star : starList) unlit_.push_back(star ? star->sprite : nullptr);
  }
  for (size_t i = 0; i < starList.size(); ++i)
    if (starList[i]) starList[i]->sprite = unlit_[i];
  lit_ = 0;
  isEnd = false;
  ShowThanks(false);
}

void RatePanel::ShowThanks(bool on) {
  if (rateTip) rateTip->SetActive(!on);
  if (thanksTip) thanksTip->SetActive(on);
}

void RatePanel::OnStar(engine::UIImage* img) {
  if (isEnd) return;
  auto it = std::find(starList.begin(), starList.end(), img);
  if (it == starList.end()) return;
  const int n = static_cast<int>(it - starList.begin());
  for (int i = 0; i <= n && i < static_cast<int>(starList.size()); ++i)
    if (starList[static_cast<size_t>(i)]) starList[static_cast<size_t>(i)]->sprite = yellowStar;
  lit_ = n + 1;
  // Every rating is thanked, five stars too: the lit stars and the thanks stay long enough to be seen.
  isEnd = true;
  ShowThanks(true);
  PlaySwitchAnim(kThanksState);
  if (switchAnim && switchAnim->clips && !thanksClip.empty()) switchAnim->clips->Restart(thanksClip);
}

void RatePanel::AfterRate() {
  // Releases the lock taken in OnStar; while it holds, OnStar and OnClose return early.
  isEnd = false;
  Close();
}

void RatePanel::OnClose() {
  if (isEnd) return;
  Close();
}

void RatePanel::Close() {
  NextFunction([this] { gameObject().SetActive(false); });
}
