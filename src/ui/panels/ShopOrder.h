#pragma once
#include <vector>

#include "storage/Storage.h"

class DotBallData;

// The order of the shop's tiles: the selected skin, then the other owned skins in the order the
// ownership table holds them, then the rest of the sheet in sheet order, locked. Skins the sheet
// does not know are left out, and no skin appears twice, whatever the store says.
class ShopOrder {
 public:
  // Indices into skins.
  static std::vector<int> Build(int selectedId, const Storage::BuyTable& owned, const std::vector<DotBallData>& skins);
};
