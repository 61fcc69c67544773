/*
 * Parses the command line and runs the App, or returns the parser's exit code when there is
 * nothing to run.
 */
#include "app/App.h"
#include "app/RunOptions.h"

int main(int argc, char** argv) {
  int exitCode = 0;
  auto options = ParseRunOptions(argc, argv, exitCode);
  if (!options) return exitCode;
  return App(*options).Run();
}
