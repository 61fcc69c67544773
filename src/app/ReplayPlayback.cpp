/*
 * Loads a recorded run, drives an engine with it and compares what the game does with what was
 * recorded. Open rejects unusable records, EngineOptions shapes the engine, and Begin,
 * PrepareStore and Follow then attach the player, the start and the watcher. After that each frame
 * is a Step followed by AfterFrame, with CheckEnd once at the end. The checks that fail leave
 * their message in failure_.
 */
#include "app/ReplayPlayback.h"

#include <SDL.h>

#include <algorithm>

#include "app/BuildIdentity.h"
#include "app/GameWatch.h"
#include "app/ReplayStore.h"
#include "app/RunOptions.h"
#include "app/StartState.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/Assets.h"
#include "engine/platform/Platform.h"
#include "engine/replay/TapePlayer.h"

namespace {

std::filesystem::path PlayerDataFolder(const RunOptions& options) {
  return options.dataDir.empty() ? engine::Platform::DefaultDataFolder() : std::filesystem::path(options.dataDir);
}

// The events by which a viewer leaves: quitting, closing the window, Escape or the Android back
// key.
bool IsWayOut(const SDL_Event& e) {
  if (e.type == SDL_QUIT) return true;
  if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_CLOSE) return true;
  return e.type == SDL_KEYDOWN &&
         (e.key.keysym.scancode == SDL_SCANCODE_ESCAPE || e.key.keysym.scancode == SDL_SCANCODE_AC_BACK);
}

}  // namespace

ReplayPlayback::ReplayPlayback(engine::Tape tape) : tape_(std::move(tape)) {}
ReplayPlayback::~ReplayPlayback() = default;

std::unique_ptr<ReplayPlayback> ReplayPlayback::Open(const RunOptions& options, std::string& error) {
  const ReplayStore store(PlayerDataFolder(options));
  // Resolve gives a placeholder path when no run is kept, so this case is caught first to report
  // it plainly.
  if (options.replay == "last" && store.LastPath().empty()) {
    error = "no replay is kept in " + store.folder().string() + " yet";
    return nullptr;
  }
  const std::filesystem::path path = store.Resolve(options.replay);
  auto tape = engine::Tape::ReadFile(path, error);
  if (!tape) return nullptr;
  if (tape->buildId != GameBuildIdentity(engine::AssetsRoot())) {
    error = "this replay was made by another version of the game and no longer plays the same";
    return nullptr;
  }
  std::string member, reason;
  // The start is checked here because EngineOptions, Begin and PrepareStore all read it later.
  if (!StartState::Check(tape->start, member, reason)) {
    error = path.string() + " is damaged (its start's \"" + member + "\" " + reason + ")";
    return nullptr;
  }
  // The constructor is private, so std::make_unique could not call it.
  return std::unique_ptr<ReplayPlayback>(new ReplayPlayback(std::move(*tape)));
}

RunOptions ReplayPlayback::EngineOptions(const RunOptions& given, const std::filesystem::path& dataFolder) const {
  RunOptions o = given;
  o.dataDir = dataFolder.string();
  o.width = StartState::Width(tape_.start);
  o.height = StartState::Height(tape_.start);
  o.seed = tape_.start["seed"].get<uint32_t>();
  return o;
}

void ReplayPlayback::Begin(engine::Engine& engine) {
  engine_ = &engine;
  StartState::ApplyToEngine(tape_.start, engine);
  // Events other than a way out are ignored by this callback. The flag is set before the quit
  // request, so the caller can tell a viewer who left from a replay that ran out.
  player_ = std::make_unique<engine::TapePlayer>(engine, tape_, [this](const SDL_Event& e) {
    if (!IsWayOut(e) || !engine_) return;
    stoppedByViewer_ = true;
    engine_->RequestQuit();
  });
}

void ReplayPlayback::PrepareStore() { StartState::ApplyToStore(tape_.start); }

void ReplayPlayback::Follow(const GameSceneParts& parts) { watch_ = std::make_unique<GameWatch>(parts); }

// Needs Begin to have made the player; done, by contrast, may be asked earlier and answers false.
float ReplayPlayback::Step() { return player_->NextStep(); }

bool ReplayPlayback::done() const { return player_ && player_->done(); }

void ReplayPlayback::Diverged(int64_t frame, const std::string& what) {
  failure_ = "the replay left the recorded game at frame " + std::to_string(frame) + ": " + what;
}

// Matches round changes one by one with the checkpoints, frame number included. With checkpoints
// at frames 100 and 250, a matching change at 100 moves on to the second; a change at 240 then
// fails, and so does reaching 250 without one.
bool ReplayPlayback::AfterFrame() {
  if (!watch_ || !engine_) return true;
  const int64_t frame = engine_->time().frameCount();
  auto describe = [](const GameWatch::Numbers& v) {
    return "round " + std::to_string(v[0]) + ", score " + std::to_string(v[1]) + ", " + std::to_string(v[2]) +
           " balls, " + std::to_string(v[3]) + " diamonds";
  };
  // True while a checkpoint is still ahead, whether or not its frame has come.
  const bool due = nextCheckpoint_ < tape_.checkpoints.size();
  if (watch_->RoundChanged()) {
    const engine::Tape::Checkpoint seen{frame, watch_->Values()};
    if (!due) {
      Diverged(frame, "it reached " + describe(seen.values) + " after the record's last round");
      return false;
    }
    const engine::Tape::Checkpoint& expected = tape_.checkpoints[nextCheckpoint_];
    if (!(seen == expected)) {
      Diverged(frame, "it reached " + describe(seen.values) + " where the record reached " + describe(expected.values) +
                          " at frame " + std::to_string(expected.frame));
      return false;
    }
    ++nextCheckpoint_;
    return true;
  }
  // Reached only when no round changed in this frame, so a checkpoint whose frame has arrived was
  // missed.
  if (due && tape_.checkpoints[nextCheckpoint_].frame <= frame) {
    Diverged(frame, "the record reached " + describe(tape_.checkpoints[nextCheckpoint_].values) + " here and the replay did not");
    return false;
  }
  return true;
}

bool ReplayPlayback::CheckEnd(int64_t frames) {
  if (!watch_) return true;
  // Extra clock reads fail the replay even if its final figures would match.
  if (player_ && player_->outsideMisses() > 0) {
    failure_ = "the replay read the clock more often than the recorded game";
    return false;
  }
  const std::string difference = GameWatch::Difference(tape_.end, watch_->End(frames));
  if (difference.empty()) return true;
  failure_ = "the replay did not end as recorded: " + difference;
  return false;
}

int64_t ReplayPlayback::roundReached() const { return Values()[0]; }

// All zeros until Follow has set the watcher, so roundReached is 0 then too.
std::array<int64_t, engine::Tape::kCheckpointValues> ReplayPlayback::Values() const {
  return watch_ ? watch_->Values() : std::array<int64_t, engine::Tape::kCheckpointValues>{};
}

namespace {
// Notes are optional: a missing or non-integer one counts as 0 and others are clamped. A
// watch_from of 900 in a record of 600 frames gives 600.
int64_t Note(const engine::Json& notes, const char* key, int64_t lo, int64_t hi) {
  const auto it = notes.find(key);
  if (it == notes.end() || !it->is_number_integer()) return 0;
  return std::clamp(it->get<int64_t>(), lo, hi);
}
}  // namespace

int64_t ReplayPlayback::watchFrom() const { return Note(tape_.notes, "watch_from", 0, tape_.frameCount()); }
int64_t ReplayPlayback::gameNumber() const { return Note(tape_.notes, "game", 0, INT32_MAX); }
