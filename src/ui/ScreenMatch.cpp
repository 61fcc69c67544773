/*
 * Fits the door to the screen height and plays its opening and closing clips. Awake publishes the
 * instance and runs Fit, which computes the sizes and the open and closed heights and fills the
 * animation lists. OpenDoor uses slot 0 of each list and CloseDoor slot 1, so Fit has to come
 * first unless the lists were filled elsewhere.
 */
#include "ui/ScreenMatch.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/tween/TweenAnimation.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIImage.h"
#include "game/utils.h"

ScreenMatch* ScreenMatch::Instance = nullptr;

namespace {
void Replay(std::vector<engine::TweenAnimation*>& anims, size_t index, const char* clip) {
  if (index < anims.size() && anims[index] && anims[index]->HasClip(clip)) anims[index]->Restart(clip);
}
}  // namespace

void ScreenMatch::Awake() {
  Instance = this;
  Fit(static_cast<int>(utils::GetScreenHeight()));
}

void ScreenMatch::OnDestroy() {
  if (Instance == this) Instance = nullptr;
}

void ScreenMatch::Fit(int designHeight) {
  const float h = static_cast<float>(std::max(1280, designHeight));
  doorHeight = h - 118;
  for (auto* rt : rectTrans)
    if (rt) rt->SetSizeDelta({rt->sizeDelta().x, doorHeight});
  if (background) background->fillAmount = (h - 204) / 1559;
  if (bottomDoorTrans) {
    auto p = bottomDoorTrans->localPosition();
    // Moves down by half the extra height: at h = 1480 the shift is -100.
    bottomDoorTrans->SetLocalPosition({0, p.y + (h - 1280) * -0.5f, 0});
  }
  if (topDoorTrans) {
    // One component holds both clips, so it fills both slots; a list that already has entries is
    // kept.
    if (auto* a = topDoorTrans->GetComponent<engine::TweenAnimation>(); a && _topAnims.empty()) _topAnims = {a, a};
  }
  if (bottomDoorTrans) {
    if (auto* a = bottomDoorTrans->GetComponent<engine::TweenAnimation>(); a && _bottomAnims.empty()) _bottomAnims = {a, a};
  }
  // Read after the bottom door was moved, so the closed position includes that shift.
  const float yt = topDoorTrans ? topDoorTrans->localPosition().y : 0;
  const float yb = bottomDoorTrans ? bottomDoorTrans->localPosition().y : 0;
  topOpenY = yt + h - 184;
  bottomOpenY = yb - 218;
  topCloseY = yt;
  bottomCloseY = yb;
}

void ScreenMatch::OpenDoor() {
  engine::Log().debug("----------> OpenDoor");
  Replay(_topAnims, 0, "TopOpen");
  Replay(_bottomAnims, 0, "BottomOpen");
}

void ScreenMatch::CloseDoor() {
  Replay(_topAnims, 1, "TopClose");
  Replay(_bottomAnims, 1, "BottomClose");
}

void ScreenMatch::OnTopComplete() {
  engine::Log().debug("-------------> completed !");
  if (OnDoorComplete) OnDoorComplete();
}
