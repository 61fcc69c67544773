#pragma once

namespace engine {

// SIGTERM, SIGINT and SIGHUP end a run the way closing the window does: the handler only notes the
// signal, and the frame loop, on the main thread, sees it and quits (save, flush, report). A
// second signal of the same kind kills at once, for a quit that hangs.
class QuitSignals {
 public:
  // Installs the handlers (and keeps SDL from installing its own). Safe to call more than once.
  static void Install();
  // The first signal received since Install, or 0.
  static int Received();
  // The process exit status for a run ended by a signal: 128 + its number, as shells report it.
  static int ExitStatus(int signal) { return 128 + signal; }
};

}  // namespace engine
