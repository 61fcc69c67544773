#pragma once
#include <functional>
#include <vector>

#include "data/DotBallData.h"
#include "ui/BasePanel.h"

namespace engine {
class SceneObject;
class UIImage;
class UIText;
}  // namespace engine

class ShopBallItem;

// The ball shop: one tile per skin of the sheet, the selected one first, then the owned ones, then
// the locked rest. Skins are unlocked by a rewarded video and selected by a tap; the selected skin
// is what the next game plays with.
class ShopPanel : public BasePanel {
 public:
  static ShopPanel* Instance;

  std::vector<DotBallData> _ballDats;
  engine::SceneObject* container = nullptr;
  // Makes one tile under the container (the scene's tile template).
  std::function<ShopBallItem*(engine::SceneObject& container)> tileTemplate;
  std::vector<ShopBallItem*> tiles;
  engine::UIText* dianum = nullptr;
  engine::SceneObject* diaobj = nullptr;
  engine::UIImage* diaImg = nullptr;
  engine::UIText* shopName = nullptr;
  engine::UIText* ballName = nullptr;
  int clickedBallId = 0;

  // Builds the tiles, once.
  void LoadShopItem();
  void RefreshBallStatus(int ballId);
  void RefreshBallStatus();
  void OnClose();
  void OnCloseAim();

  void Awake() override;
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  uint64_t backHandle_ = 0;
  bool backHooked_ = false;
  bool loaded_ = false;
};
