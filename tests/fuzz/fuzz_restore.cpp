// A saved game is stored inside the profile, which anyone can edit; the next start rebuilds the
// board from it. Any text must resume (or start a new game) on the real board, play on, and save
// again without a crash, a hang or undefined behaviour.
#include <spdlog/spdlog.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "NestingMutator.h"
#include "app/Bootstrap.h"
#include "data/TuningData.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/resources/Resources.h"
#include "game/GameSingle.h"
#include "game/TopWidget.h"
#include "game/utils.h"
#include "scene/BoardScene.h"
#include "scene/PieceTemplates.h"
#include "storage/GameUser.h"
#include "storage/GameUserJson.h"

namespace {

// Built once: the real board on the null renderer, as the scene tests build it.
struct Board {
  std::unique_ptr<engine::Engine> engine;
  GameSingle* game = nullptr;

  Board() {
    engine::SetLogLevel(spdlog::level::off);
    const auto dataDir = std::filesystem::temp_directory_path() / "tamblor_fuzz_restore";
    std::filesystem::create_directories(dataDir);
    std::string error;
    engine = MakeEngine(TestRunOptions(dataDir.string(), 7), error);
    if (!engine) std::abort();
    utils::SetScreenSize(720, 1280);
    TuningData::LoadAll(TuningData::DefaultAssetsDir());
    RegisterPieceTemplates(*engine->Get<engine::Resources>());
    engine::SceneObject* canvas = engine->scene().Create("canvas");
    canvas->SetLocalScale({0.01f, 0.01f, 1});
    game = BoardScene::Build(*engine, canvas);
    if (!game) std::abort();
  }
};

}  // namespace

// Font lookup keeps a small cache inside fontconfig for the life of the process; it is not ours.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig\n"; }
// Pools grow with the first inputs, so libFuzzer checks for leaks often: keep its log readable.
extern "C" const char* __lsan_default_options() { return "print_suppressions=0"; }

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static Board board;
  GameSingle& game = *board.game;
  GameUser::ResetInstance();
  GameUser stored;
  if (!GameUserJson::FromText(std::string(reinterpret_cast<const char*>(data), size), stored)) return 0;
  GameUser::Instance() = stored;

  // What the main panel does when play begins, then a second of play and a save.
  game.GameInit();
  game.GameStart();
  game.GameImport();
  board.engine->RunFrames(60);
  if (game.topWidget->ReadyCount() > game.controlBalls) std::abort();  // more ready than owned
  if (game.liveBlock.size() > static_cast<size_t>(game.Cols() * game.Rows())) std::abort();
  game.SaveGame();
  GameUser again;
  if (!GameUserJson::FromText(GameUser::Instance().ToJsonText(), again)) std::abort();
  return 0;
}
