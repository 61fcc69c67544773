#include "app/App.h"

#include <SDL.h>

#include <signal.h>
#include <stdlib.h>
#include <sys/resource.h>

#include <chrono>
#include <cstdlib>
#include <iostream>
#include <thread>

#include "app/Autoplay.h"
#include "app/Bootstrap.h"
#include "app/ReplayPlayback.h"
#include "app/ReplayRecording.h"
#include "app/ButtonsFile.h"
#include "app/DesktopKeys.h"
#include "app/FrameLoop.h"
#include "app/LayoutCheck.h"
#include "app/ReplayView.h"
#include "engine/audio/AudioDevice.h"
#include "app/WindowHabits.h"
#include "engine/ui/Canvas.h"
#include "scene/InputHintsScene.h"
#include "app/ReplayViewer.h"
#include "app/RunReport.h"
#include "app/StartLevels.h"
#include "app/StartState.h"
#include "data/SheetError.h"
#include "data/TuningData.h"
#include "engine/core/Log.h"
#include "engine/platform/WriteTrouble.h"
#include "engine/core/OutsideValues.h"
#include "engine/core/SceneObject.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics2D.h"
#include "engine/platform/Assets.h"
#include "engine/platform/Platform.h"
#include "engine/platform/QuitSignals.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Sprite.h"
#include "engine/tween/TweenManager.h"
#include "game/GameSingle.h"
#include "scene/GameScene.h"
#include "scene/Showcase.h"
#include "services/ServicesScene.h"
#include "storage/SettingsDump.h"
#include "storage/Storage.h"
#include "ui/UIManager.h"
#include "ui/panels/GamePanel.h"
#include "ui/panels/PassPanel.h"

namespace {

using Clock = std::chrono::steady_clock;
// Taken before main: a window's first frame is timed from here.
const Clock::time_point kProcessStart = Clock::now();

double CpuSeconds() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  return static_cast<double>(u.ru_utime.tv_sec + u.ru_stime.tv_sec) +
         static_cast<double>(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

// A data folder of the replay's own, gone when the replay is.
class TempFolder {
 public:
  TempFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "tamblor-replay-XXXXXX").string();
    if (mkdtemp(pattern.data())) path_ = pattern;
  }
  ~TempFolder() {
    std::error_code ec;
    if (!path_.empty()) std::filesystem::remove_all(path_, ec);
  }
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

}  // namespace

App::App(RunOptions options) : options_(std::move(options)) {}
// Defined here, where RunReport is a complete type: the header only declares it, and unique_ptr
// needs the full type to delete it.
App::~App() = default;

int App::Run() {
  engine::QuitSignals::Install();
  engine::SetLogLevel(spdlog::level::from_str(options_.logLevel));
  if (!options_.assetsDir.empty()) engine::SetAssetsRoot(options_.assetsDir);
  if (options_.dumpSettings) {
    auto folder = options_.dataDir.empty() ? engine::Platform::DefaultDataFolder()
                                           : std::filesystem::path(options_.dataDir);
    return DumpSettings(folder, std::cout, std::cerr);
  }
  try {
    TuningData::LoadAll(engine::AssetsRoot());
  } catch (const SheetError& e) {
    std::cerr << "tamblor: " << e.what() << "\n";
    return 2;
  }
  if (std::string saltError; !Storage::LoadDigestSalt(saltError)) {
    std::cerr << "tamblor: " << saltError << "\n";
    return 2;
  }

  if (!options_.replay.empty()) return RunReplay();
  if (options_.checkLayout) {
    std::vector<LayoutCheck::Size> sizes;
    if (options_.width > 0) sizes.push_back({options_.width, options_.height});
    std::vector<std::string> languages;
    if (!options_.lang.empty()) languages.push_back(options_.lang);
    return LayoutCheck::Run(sizes, languages, std::cout, std::cerr);
  }

  std::string error;
  engine_ = MakeEngine(options_, error);
  if (!engine_) {
    std::cerr << "tamblor: " << error << "\n";
    return 1;
  }
  engine::Engine* engine = engine_.get();
  engine::AddLogFile(engine::Platform::Get().DataPath("tamblor.log"));
  if (auto* render = engine->Get<engine::RenderSystem>(); render && options_.headless)
    render->drawEveryFrame = false;  // the virtual clock runs far ahead of any picture we need
  if (!options_.showcase.empty()) {
    if (!BuildShowcaseScene(*engine, options_.showcase)) {
      std::cerr << "tamblor: no showcase page \"" << options_.showcase << "\" (blocks, skins, effects)\n";
      return 2;
    }
    return RunLoop(*engine);
  }
  ServicesOptions& services = ServicesScene::Options();
  services.ads = options_.ads;
  services.watchAtOnce = options_.headless || options_.autoplay;  // nobody watches: videos end at once
  services.deterministic = options_.deterministic();
  services.preview = options_.previewService;
  // Every run is recorded from here on, before anything of the game reads a clock or a seed.
  recording_ = std::make_unique<ReplayRecording>(*engine, options_);
  OpenStore(*engine, options_);
  if (!options_.headless && !options_.nullRenderer) WindowHabits::Restore(*engine, options_.width > 0);
  recording_->CaptureStart();
  // The scene's parts outlive this function: a browser's frame loop runs on after it returns.
  scene_ = std::make_unique<GameSceneParts>(BuildGameScene(*engine));
  GameSceneParts& parts = *scene_;
  AddDesktopHabits(*engine);
  ApplyStartLevels(RunOptions{}, parts.game);  // the levels are stored already: only the game's hooks
  recording_->Follow(parts);
  if (options_.play) PlayAtOnce(parts);
  if (!options_.headless && !options_.nullRenderer) OfferBestGame(parts);
  KeepSharePictureWhereAsked(parts);
  parts_ = &parts;
  if (options_.autoplay) StartAutoplay(*engine, parts);
  else StartReport(parts);  // every run follows its games, whatever outputs it asked for
  const int status = RunLoop(*engine);
  if (status != kRunning) {  // the scene, then the engine, end with the run
    scene_.reset();
    engine_.reset();
  }
  return status;
}

int App::RunReplay() {
  std::string error;
  playback_ = ReplayPlayback::Open(options_, error);
  if (!playback_) {
    std::cerr << "tamblor: " << error << "\n";
    return 2;
  }
  TempFolder folder;  // the player's own data folder is never touched
  if (folder.path().empty()) {
    std::cerr << "tamblor: cannot make a data folder for the replay in " << std::filesystem::temp_directory_path() << "\n";
    return 1;
  }
  StartState::PrepareFolder(playback_->tape().start, folder.path());
  options_ = playback_->EngineOptions(options_, folder.path());
  auto engine = MakeEngine(options_, error);
  if (!engine) {
    std::cerr << "tamblor: " << error << "\n";
    return 1;
  }
  playback_->Begin(*engine);
  engine::AddLogFile(engine::Platform::Get().DataPath("tamblor.log"));
  // Headless replays draw only what they are asked for; a window replay draws at its own pace.
  if (auto* render = engine->Get<engine::RenderSystem>()) render->drawEveryFrame = false;
  OpenStore(*engine, RunOptions{});
  playback_->PrepareStore();
  GameSceneParts parts = BuildGameScene(*engine);
  AddDesktopHabits(*engine);  // as in the recorded run: the same keys, the same components in order
  ApplyStartLevels(RunOptions{}, parts.game);
  playback_->Follow(parts);
  if (playback_->tape().start.value("play", false)) PlayAtOnce(parts);
  if (playback_->tape().start.value("window", false)) OfferBestGame(parts);
  KeepSharePictureWhereAsked(parts);
  parts_ = &parts;
  StartReport(parts);
  int status = options_.replayView.empty() ? RunLoop(*engine) : RunView(*engine);
  parts_ = nullptr;
  return status;
}

// A replay watched in the game's own window: it plays offscreen and sends its frames there.
int App::RunView(engine::Engine& engine) {
  signal(SIGPIPE, SIG_IGN);  // the game closing its end stops the replay, which then cleans up
  const auto comma = options_.replayView.find(',');
  const int in = std::stoi(options_.replayView.substr(0, comma)), out = std::stoi(options_.replayView.substr(comma + 1));
  const auto began = std::chrono::steady_clock::now();
  ReplayView view(engine, *playback_, in, out, options_.replaySpeed);
  const int64_t frames = view.Run();
  return FinishRun(engine, frames, std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count(), 0);
}

// The store is opened before the scene so that the record can note what the game will read.
void App::OpenStore(engine::Engine& engine, const RunOptions& levels) {
  const auto folder = engine::Platform::Get().dataFolder();
  // A disk refusing writes has been told of already (once per spell); anything else is told here.
  if (!Storage::Open(folder.string()) && engine::WriteTrouble::Refused(folder))
    engine::Log().warn("the settings store lives in memory for this run");
  ApplyStartLevels(levels, nullptr);
}

// --play (the menu entry's Play action): the first game that starts leaves the home layer at once,
// as the player's first touch on the board would.
void App::PlayAtOnce(const GameSceneParts& parts) {
  GamePanel* panel = parts.panel;
  if (!panel) return;
  auto pending = std::make_shared<bool>(true);
  panel->onGameStarted.push_back([panel, pending] {
    if (!*pending) return;
    *pending = false;
    panel->HideGuidePanel();
  });
}

void App::AddDesktopHabits(engine::Engine& engine) {
  auto* helpers = engine.scene().Create("DesktopHabits");
  helpers->AddComponent<DesktopKeys>();
  helpers->AddComponent<WindowHabits>();  // nothing without a window
  if (auto* ui = UIManager::selfInstance; ui && ui->canvas)
    BuildInputHints(engine.scene(), ui->canvas->gameObject(), static_cast<float>(UIManager::screenHight));
  if (const char* dump = std::getenv("TAMBLOR_UI_DUMP"); dump && *dump) helpers->AddComponent<ButtonsFile>()->path = dump;
}

// The home layer's "watch best game": a window run asks the kept records (the answer is recorded)
// and opens the replay in a window of its own; the replay of such a run gets the recorded answers
// and opens nothing.
void App::OfferBestGame(const GameSceneParts& parts) {
  if (!parts.panel) return;
  using engine::OutsideValues;
  if (playback_) {
    parts.panel->canWatchBestGame = [] { return OutsideValues::Read(OutsideValues::Kind::HostAnswer, 0) != 0; };
    parts.panel->watchBestGame = [] {};
  } else {
    viewer_ = std::make_unique<ReplayViewer>(engine::Platform::Get().dataFolder());
    ReplayViewer* viewer = viewer_.get();
    parts.panel->canWatchBestGame = [viewer] {
      return OutsideValues::Read(OutsideValues::Kind::HostAnswer, viewer->BestAvailable() ? 1 : 0) != 0;
    };
    parts.panel->watchBestGame = [viewer] { viewer->Request(); };
  }
  parts.panel->RefreshWatchBest();
}

// A player shares from a window; a headless run draws pictures only when it asked for one.
void App::KeepSharePictureWhereAsked(const GameSceneParts& parts) const {
  if (parts.panel) parts.panel->takesSharePicture = !options_.headless || !options_.screenshot.empty();
}

void App::StartAutoplay(engine::Engine& engine, const GameSceneParts& parts) {
  bot_ = engine.scene().Create("Autoplay")->AddComponent<Autoplay>();
  bot_->SetHabits(options_.botHabits);
  StartReport(parts);
}

// Every run follows its games, whatever outputs it asked for: the figures a record checks along the
// way (the diamonds of a game) count from each game's start, and the record marks where games begin
// and end.
void App::StartReport(const GameSceneParts& parts) {
  report_ = std::make_unique<RunReport>();
  report_->seed = options_.seed.value_or(0);
  if (!parts.panel) return;
  GamePanel* panel = parts.panel;
  RunReport* report = report_.get();
  ReplayRecording* recording = recording_.get();
  panel->onGameStarted.push_back([report, recording] {
    auto* game = GameSingle::Main();
    if (game && report->GameStarted(*game, game->resumedFromSave) && recording) recording->GameStarted();
  });
  auto gameEnded = [report, panel, recording] {
    auto* game = GameSingle::Main();
    if (!game || !report->gameOpen()) return;
    report->GameEnded(*game, panel->targetScore, true);
    if (recording) recording->GameEnded(panel->targetScore);
  };
  // A lost game ends at its settlement: a revive before it goes on with the same game.
  auto* pass = parts.ui ? static_cast<PassPanel*>(parts.ui->passPanel) : nullptr;
  if (pass) pass->onSettled.push_back(gameEnded);
  else panel->onGameFinished.push_back(gameEnded);
}

bool App::ShouldStop(engine::Engine& engine, int64_t frame) const {
  if (engine.quitRequested() || engine::QuitSignals::Received() != 0) return true;
  if (options_.frames >= 0 && frame >= options_.frames) return true;
  if (bot_ && options_.volleys >= 0 && bot_->volleysEnded >= options_.volleys) return true;
  if (report_ && options_.games >= 0 && report_->lostGames() >= options_.games) return true;
  if (playback_ && playback_->done()) return true;
  return false;
}

float App::NextStep(float realSeconds) {
  if (playback_) return playback_->Step();
  return recording_ ? recording_->Step(realSeconds) : realSeconds;
}

bool App::AfterFrame() {
  if (recording_) recording_->AfterFrame();
  return !playback_ || playback_->AfterFrame();
}

bool App::StepFrame(engine::Engine& engine) {
  const double start = SecondsSinceStart();
  float dt = engine::Time::kVirtualFrame;
  if (!options_.headless) dt = static_cast<float>(start - lastStep_);
  lastStep_ = start;
  dt = NextStep(dt);
  engine.Frame(dt);
  ++frame_;
  if (!AfterFrame()) return false;
  if (viewer_ && viewer_->requested()) {
    viewer_->Watch(engine);
    lastStep_ = SecondsSinceStart();  // the game stood still meanwhile: its next frame is an ordinary one
  }
  simulated_ += dt;
  if (pacer_) DrawIfDue(engine, start);
  DecodeClipsOnceShown(engine);
  return true;
}

// Sound clips load as their lengths only; their samples are decoded on the device's worker once
// the first frame is on screen (or nothing will be: a replay, a hidden window), so start-up does
// not share the CPU with them. A clip played before that is decoded when played.
void App::DecodeClipsOnceShown(engine::Engine& engine) {
  if (clipsReleased_) return;
  if (pacer_ && frameStats_.firstFrameMs() < 0 && !pacer_->hidden()) return;
  clipsReleased_ = true;
  if (auto* audio = engine.Get<engine::AudioDevice>()) audio->DecodeLoadedClips();
}

// The window tells the pacer when it gains or loses focus and when it is hidden or shown; a window
// that was covered, shown again or resized lost its picture and is drawn again.
void App::FollowWindow(engine::Engine& engine) {
  auto* render = engine.Get<engine::RenderSystem>();
  auto* input = engine.Get<engine::Input>();
  if (!render || !input) return;
  render->drawEveryFrame = false;  // drawn when due, and only what changed
  pacer_ = std::make_unique<WindowPacer>();
  WindowPacer* pacer = pacer_.get();
  input->onSdlEvent.push_back([pacer, render](const SDL_Event& e) {
    if (e.type != SDL_WINDOWEVENT) return;
    switch (e.window.event) {
      case SDL_WINDOWEVENT_FOCUS_GAINED:
      case SDL_WINDOWEVENT_FOCUS_LOST:
        pacer->SetFocused(e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED);
        engine::Log().debug("window {}: idle frames at most every {:.0f} ms", pacer->focused() ? "focused" : "unfocused",
                            pacer->idleDrawSeconds() * 1000);
        break;
      case SDL_WINDOWEVENT_HIDDEN:
      case SDL_WINDOWEVENT_MINIMIZED:
        pacer->SetHidden(true);
        engine::Log().debug("window hidden: nothing is drawn");
        break;
      case SDL_WINDOWEVENT_SHOWN:
      case SDL_WINDOWEVENT_RESTORED:
      case SDL_WINDOWEVENT_MAXIMIZED:
      case SDL_WINDOWEVENT_EXPOSED:
        pacer->SetHidden(false);
        render->Invalidate();
        break;
      case SDL_WINDOWEVENT_SIZE_CHANGED:
        render->Invalidate();
        break;
      default:
        break;
    }
  });
}

// Something moves on its own: a body, a tween with an end, particles in flight.
bool App::SceneMoving(engine::Engine& engine) const {
  if (auto* physics = engine.Get<engine::Physics2D>(); physics && physics->AnyBodyMoving()) return true;
  if (auto* tweens = engine.Get<engine::TweenManager>(); tweens && tweens->finiteAdvancedLastTick() > 0) return true;
  auto* render = engine.Get<engine::RenderSystem>();
  return render && render->AnyAnimating();
}

void App::DrawIfDue(engine::Engine& engine, double stepStart) {
  auto* render = engine.Get<engine::RenderSystem>();
  if (!render) return;
  const auto* input = engine.Get<engine::Input>();
  const uint64_t events = input ? input->inputEvents() : 0;
  pacer_->Observe(stepStart, events != seenInput_, SceneMoving(engine));
  seenInput_ = events;
  frameStats_.Stepped();
  bool drawn = false;
  if (pacer_->MayDraw(stepStart)) {
    pacer_->Offered(stepStart);
    drawn = render->DrawFrameIfChanged();
  }
  const double end = SecondsSinceStart();
  if (drawn) {
    frameStats_.Drawn((end - stepStart) * 1000);
    frameStats_.FirstFrame(end * 1000);
    return;
  }
  // A step with time to spare paints art that waits for its first showing, a few ms at a time.
  if (!pacer_->hidden() && end - stepStart < WindowPacer::kStepSeconds * 0.5) engine::Sprite::PaintPending(0.004);
}

// A window replay keeps to its recorded pace (times --replay-speed) and draws at most 60 times a
// second however fast it runs.
void App::PaceReplay(engine::Engine& engine, double simulatedSeconds, double realSeconds) {
  const double ahead = simulatedSeconds / options_.replaySpeed - realSeconds;
  if (ahead > 0) std::this_thread::sleep_for(std::chrono::duration<double>(ahead));
  if (realSeconds - lastDrawSeconds_ < 1.0 / 60.0) return;
  lastDrawSeconds_ = realSeconds;
  if (auto* render = engine.Get<engine::RenderSystem>()) render->DrawFrame();
}

double App::SecondsSinceStart() const {
  return std::chrono::duration<double>(Clock::now() - kProcessStart).count();
}

int App::RunLoop(engine::Engine& engine) {
  loopEngine_ = &engine;
  loopBegan_ = lastStep_ = SecondsSinceStart();
  frame_ = 0;
  simulated_ = 0;
  cpuAtStart_ = CpuSeconds();
  if (!options_.headless && !options_.nullRenderer && !playback_) FollowWindow(engine);
  return RunFrames(*this);  // the desktop loops here; a browser calls LoopTurn once per animation frame
}

bool App::LoopTurn(bool hostPaces) {
  engine::Engine& engine = *loopEngine_;
  if (ShouldStop(engine, frame_)) return false;
  const double stepStart = SecondsSinceStart();
  if (!StepFrame(engine)) return false;
  if (hostPaces) return true;  // a page's animation frames set the pace, nothing may sleep
  if (pacer_) pacer_->Wait(stepStart, SecondsSinceStart());
  else if (playback_ && !options_.headless) PaceReplay(engine, simulated_, SecondsSinceStart() - loopBegan_);
  return true;
}

int App::EndRun() {
  engine::Engine& engine = *loopEngine_;
  const double wall = SecondsSinceStart() - loopBegan_;
  if (pacer_ && report_) {
    RunReport::WindowFigures w;
    w.frames = frameStats_.frames();
    w.steps = frameStats_.steps();
    w.fps = wall > 0 ? static_cast<double>(w.frames) / wall : 0;
    w.medianMs = frameStats_.PercentileMs(0.5);
    w.p99Ms = frameStats_.PercentileMs(0.99);
    w.worstMs = frameStats_.worstMs();
    w.over33ms = frameStats_.over33();
    w.cpuSeconds = CpuSeconds() - cpuAtStart_;
    w.firstFrameMs = frameStats_.firstFrameMs();
    report_->window = w;
  }
  int status = 0;
  if (!options_.screenshot.empty()) {
    auto* render = engine.Get<engine::RenderSystem>();
    if (render && !render->drawEveryFrame) render->DrawFrame();
    if (!render || !render->Screenshot(options_.screenshot)) {
      std::cerr << "tamblor: could not write the screenshot " << options_.screenshot << "\n";
      status = 1;
    }
  }
  return FinishRun(engine, frame_, wall, status);
}

int App::FinishRun(engine::Engine& engine, int64_t frames, double wall, int status) {
  if (!FinishReport(engine, frames, wall)) status = 1;
  status = FinishReplay(frames, status);
  engine::Platform::Get().Quit();  // quit listeners save and flush, whatever ended the run
  parts_ = nullptr;
  // A run cut short by a signal says so once everything is saved, as shells expect.
  if (int signal = engine::QuitSignals::Received(); signal != 0 && status == 0) {
    return engine::QuitSignals::ExitStatus(signal);
  }
  return status;
}

int App::FinishReplay(int64_t frames, int status) {
  if (recording_) {
    if (!recording_->Finish(frames)) status = 1;
    recording_.reset();
  }
  if (!playback_) return status;
  const int64_t total = playback_->tape().frameCount();
  if (!playback_->failure().empty()) {
    std::cerr << "tamblor: " << playback_->failure() << "\n";
    status = 2;
  } else if (frames < total) {
    std::cout << "replay stopped at frame " << frames << " of " << total << "\n";
  } else if (playback_->tape().cut) {
    std::cout << "the record ends at round " << playback_->roundReached() << ": the run was cut (" << frames
              << " frames replayed as recorded)\n";
  } else if (!playback_->CheckEnd(frames)) {
    std::cerr << "tamblor: " << playback_->failure() << "\n";
    status = 2;
  } else {
    const engine::Json& end = playback_->tape().end;
    std::cout << "replay ended as recorded: " << frames << " frames, round " << end.value("round", engine::Json()).dump()
              << ", score " << end.value("score", engine::Json()).dump() << "\n";
  }
  playback_.reset();  // what follows (quitting) is not part of the replay
  return status;
}

bool App::FinishReport(engine::Engine& engine, int64_t frames, double wallSeconds) {
  if (!report_) return true;
  // A game still open when the run stops is closed here with its score so far and false, where a
  // finished one passes true.
  if (report_->gameOpen()) {
    if (auto* game = GameSingle::Main()) {
      int64_t score = parts_ && parts_->panel ? parts_->panel->targetScore : 0;
      report_->GameEnded(*game, score, false);
    }
  }
  report_->frames = frames;
  report_->simSeconds = engine.time().unscaledTime();
  report_->wallSeconds = wallSeconds;
  // Without a path the figures are still filled in, and writing nothing counts as success.
  if (options_.report.empty()) return true;
  if (report_->Write(options_.report)) return true;
  std::cerr << "tamblor: could not write the report " << options_.report << "\n";
  return false;
}
