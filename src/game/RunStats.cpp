/*
 * Holds the single shared set of counters, created on first use.
 */
#include "game/RunStats.h"

RunStats& RunStats::Current() {
  static RunStats stats;
  return stats;
}
