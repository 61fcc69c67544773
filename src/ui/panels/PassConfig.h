#pragma once
#include <map>
#include <string>

// The game-over panel's remote configuration: the revive and gift switches, the daily gift limit,
// the chance of offering the gift and its multiplier. Each key present is read as an integer; a
// missing key or one that is not an integer keeps its default.
class PassConfig {
 public:
  int open = 1;
  int giveOpen = 1;
  int daynum = 3;
  int gailv = 50;
  float givebeilv = 1;

  using Group = std::map<std::string, std::string>;
  static PassConfig Read(const Group& revive, const Group& gift);
  // Reads both groups from the ad manager.
  static PassConfig FromAds();
};
