/*
 * Offers sheet indices in three passes to one add step, which drops repeats and the -1 of an
 * unknown id.
 */
#include "ui/panels/ShopOrder.h"

#include <algorithm>

#include "data/DotBallData.h"

namespace {

int IndexOf(const std::vector<DotBallData>& skins, int id) {
  for (size_t i = 0; i < skins.size(); ++i)
    if (skins[i].Id() == id) return static_cast<int>(i);
  return -1;
}

}  // namespace

std::vector<int> ShopOrder::Build(int selectedId, const Storage::BuyTable& owned, const std::vector<DotBallData>& skins) {
  std::vector<int> order;
  order.reserve(skins.size());
  auto add = [&](int index) {
    if (index >= 0 && std::find(order.begin(), order.end(), index) == order.end()) order.push_back(index);
  };
  // With sheet ids 3, 7, 9, skin 7 selected and 7 and 3 owned, the result is 1, 0, 2.
  add(IndexOf(skins, selectedId));
  for (const auto& [id, status] : owned) add(IndexOf(skins, id));
  for (size_t i = 0; i < skins.size(); ++i) add(static_cast<int>(i));
  return order;
}
