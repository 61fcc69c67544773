#pragma once

// The events whose values the board gathers from the player's records, so the board's own code
// sends each with one call.
class AnalysisEvents {
 public:
  // "T0F" at the controller's start: device id, diamonds, games started, skins owned.
  static void ControllerStarted();
  // "T0G" when a destroyed block drops a diamond, with the new diamond total.
  static void DiamondDropped(int diamondTotal);
};
