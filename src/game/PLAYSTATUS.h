#pragma once

// Play status of the controller; every board piece looks at it before it moves.
enum class PLAYSTATUS : int {
  NONE = 0,   // no game running
  RUN = 1,    // playing: touches routed, balls released, pieces move
  STOP = 2,   // halted: lost game, pause or help screen
  PAUSE = 3,  // kept for the saved data; nothing sets it
};
