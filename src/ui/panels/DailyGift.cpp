/*
 * Keeps a per-day gift count in the store; ResetWhenDue has to run before the count is read, since
 * the count carries no day itself.
 */
#include "ui/panels/DailyGift.h"

#include <algorithm>

#include "storage/DictionaryExtends.h"
#include "storage/Storage.h"

int64_t DailyGift::Day0Of(int64_t stamp) {
  int64_t rest = stamp % kSecondsPerDay;
  // C++ remainders keep the sign: stamp -1 leaves -1, corrected to 86399, so its day starts at
  // -86400.
  if (rest < 0) rest += kSecondsPerDay;
  return stamp - rest;
}

bool DailyGift::GivenToday(const std::string& stamp, int64_t now) {
  auto given = DictionaryExtends::ParseInteger<int64_t>(stamp);
  if (!given) return false;
  return *given >= Day0Of(now) && *given <= now;
}

void DailyGift::ResetWhenDue(int64_t now) {
  if (!GivenToday(Storage::getLastFreeShopTime(), now)) Storage::setGiveTime(0);
}

int DailyGift::CountToday() { return std::max(0, Storage::GetGiveTime()); }

bool DailyGift::Allowed(int daynum) { return CountToday() < daynum; }

void DailyGift::Record(int64_t now) {
  Storage::setGiveTime(CountToday() + 1);
  Storage::setLastFreeShopTime(std::to_string(now));
  Storage::SaveConfig();
}
