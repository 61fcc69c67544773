#pragma once
#include <cstdint>
#include <string>

// The after-game diamond gift's daily allowance, kept in the settings store: how many gifts were
// given on the current UTC day and the stamp of the last one (seconds since 1970, as text).
// Days are counted in UTC from the stored stamp alone, so a changed time zone neither grants a
// second allowance nor takes one away.
class DailyGift {
 public:
  static constexpr int64_t kSecondsPerDay = 86400;

  // 00:00 UTC of the day holding the stamp (seconds).
  static int64_t Day0Of(int64_t stampSeconds);
  // Whether the stored stamp says a gift was given on the UTC day of now. A stamp that is not a
  // number, lies before today or lies in the future (the clock was turned back) means no.
  static bool GivenToday(const std::string& stamp, int64_t nowSeconds);
  // Sets the stored count back to 0 when the last gift was not given today.
  static void ResetWhenDue(int64_t nowSeconds);
  // Gifts given today, never below 0 (a hand-edited store cannot buy extra gifts).
  static int CountToday();
  // True while fewer than daynum gifts were given today.
  static bool Allowed(int daynum);
  // One more gift given now.
  static void Record(int64_t nowSeconds);
};
