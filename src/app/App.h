#pragma once
#include <memory>

#include "app/FrameStats.h"
#include "app/RunOptions.h"
#include "app/WindowPacer.h"

namespace engine { class Engine; }

// Starts a run the options describe and returns the process exit status:
// 0 done, 1 the run could not start (no display, no data folder, another copy holds the folder),
// 2 bad flags or tuning sheets, 128 + n ended by signal n (SIGTERM, SIGINT, SIGHUP) after saving.
class Autoplay;
class RunReport;
class ReplayPlayback;
class ReplayRecording;
class ReplayViewer;
struct GameSceneParts;

class App {
 public:
  explicit App(RunOptions options);
  ~App();
  // Runs to the end on the desktop. In a browser it returns kRunning once the frame loop is handed
  // to the page; the App must then live on (the loop calls LoopTurn and EndRun).
  int Run();
  static constexpr int kRunning = -1;

  // One turn of the frame loop (a step, then on the desktop the wait for the next one unless
  // hostPaces); false once the run should end, and then EndRun, once.
  bool LoopTurn(bool hostPaces);
  // Figures, screenshot, report, replay record, quit (save and flush); the exit status.
  int EndRun();

 private:
  int RunLoop(engine::Engine& engine);
  // One step of the game and, in a window, its drawing when due: what any main loop calls.
  bool StepFrame(engine::Engine& engine);
  void FollowWindow(engine::Engine& engine);
  void DrawIfDue(engine::Engine& engine, double stepStart);
  void DecodeClipsOnceShown(engine::Engine& engine);
  bool SceneMoving(engine::Engine& engine) const;
  double SecondsSinceStart() const;
  int RunReplay();
  int RunView(engine::Engine& engine);
  int FinishRun(engine::Engine& engine, int64_t frames, double wallSeconds, int status);
  bool ShouldStop(engine::Engine& engine, int64_t frame) const;
  float NextStep(float realSeconds);
  bool AfterFrame();
  void PaceReplay(engine::Engine& engine, double simulatedSeconds, double realSeconds);
  void OpenStore(engine::Engine& engine, const RunOptions& levels);
  // Keys of the desktop, and the buttons file when TAMBLOR_UI_DUMP names one.
  void AddDesktopHabits(engine::Engine& engine);
  void PlayAtOnce(const GameSceneParts& parts);
  void StartAutoplay(engine::Engine& engine, const GameSceneParts& parts);
  void StartReport(const GameSceneParts& parts);
  void OfferBestGame(const GameSceneParts& parts);
  void KeepSharePictureWhereAsked(const GameSceneParts& parts) const;
  bool FinishReport(engine::Engine& engine, int64_t frames, double wallSeconds);
  int FinishReplay(int64_t frames, int status);

  RunOptions options_;
  std::unique_ptr<engine::Engine> engine_;
  std::unique_ptr<GameSceneParts> scene_;
  engine::Engine* loopEngine_ = nullptr;
  double cpuAtStart_ = 0;
  Autoplay* bot_ = nullptr;
  std::unique_ptr<RunReport> report_;
  std::unique_ptr<ReplayRecording> recording_;
  std::unique_ptr<ReplayPlayback> playback_;
  std::unique_ptr<ReplayViewer> viewer_;
  GameSceneParts* parts_ = nullptr;
  double lastDrawSeconds_ = -1;
  // The loop's clock: seconds since the loop began, the last step's start, frames and game time.
  double loopBegan_ = 0;
  double lastStep_ = 0;
  int64_t frame_ = 0;
  double simulated_ = 0;
  std::unique_ptr<WindowPacer> pacer_;  // window runs (not replays) pace their drawing
  FrameStats frameStats_;
  bool clipsReleased_ = false;  // the audio worker may decode every clip
  uint64_t seenInput_ = 0;
};
