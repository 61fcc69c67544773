#pragma once
#include <filesystem>
#include <stdexcept>
#include <string>

#include "engine/core/Engine.h"
#include "engine/util/EventList.h"

union SDL_Event;

namespace engine {

class Input;

enum class PlatformKind { Desktop, Android, IOS };

struct PlatformOptions {
  std::string dataDir;   // empty: the user's application data folder for vexto/tamblor
  std::string culture;   // empty: the device's preferred locale, e.g. "zh-CN", "en-US", "ja-JP"
  std::string deviceId;  // empty: the id kept in the data folder (created on first use)
};

// Raised when the data folder does not exist and cannot be created; the message names the folder
// and the reason, and the app shows it and stops (nothing can be saved without the folder).
class DataFolderError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Raised when another running copy of the game holds the data folder: two copies on one folder
// would overwrite each other's progress.
class DataFolderInUse : public DataFolderError {
 public:
  using DataFolderError::DataFolderError;
};

// What the game asks of the device: where to keep its files, the device's culture and identifier,
// and the application events (focus, pause, quit).
class Platform : public EngineSystem {
 public:
  // Throws DataFolderError when the data folder cannot be made ready, DataFolderInUse when another
  // process holds it. The folder stays locked (flock) until the platform is destroyed. A folder
  // that is full or read-only is only warned about: the settings then live in memory.
  explicit Platform(PlatformOptions options = {});
  ~Platform() override;
  Platform(const Platform&) = delete;
  Platform& operator=(const Platform&) = delete;

  // Absolute data folder, always ending without a separator; exists once constructed.
  const std::filesystem::path& dataFolder() const { return dataFolder_; }
  // dataFolder() / relative.
  std::string DataPath(const std::string& relative) const;

  // The device culture as "language-COUNTRY" ("en-US") or just "language"; empty when unknown.
  const std::string& deviceCulture() const { return culture_; }
  void SetDeviceCulture(std::string culture) { culture_ = std::move(culture); }

  PlatformKind kind() const { return PlatformKind::Desktop; }

  // Stable per data folder: generated once and kept in the file "device_id" there.
  const std::string& deviceId() const { return deviceId_; }

  // Application events. Focus: true when gained. Pause: true when the application goes to the
  // background (minimised), false when it comes back. Quit: once, as the application ends.
  EventList<bool> onFocus;
  EventList<bool> onPause;
  EventList<> onQuit;

  void RaiseFocus(bool focused);
  void RaisePause(bool paused);
  void RaiseQuit();

  // Window and application events from SDL turned into the events above; repeated SDL events
  // for a state the application is already in are not raised again.
  void HandleSdlEvent(const SDL_Event& event);
  // Subscribes HandleSdlEvent to the events Input does not consume itself. Both live as long as
  // their engine, so the subscription is never removed.
  void ListenTo(Input& input);

  // Raises onQuit (once per run) and asks the engine to stop after the current frame.
  // The app also calls it when a run ends by itself, so quit listeners always hear it.
  void Quit();
  bool quitting() const { return quitting_; }

  static Platform& Get() { return *Engine::Current().Get<Platform>(); }
  static Platform* TryGet() { return Engine::HasCurrent() ? Engine::Current().Get<Platform>() : nullptr; }

  // The default data folder (SDL's preference path for vexto/tamblor), empty when SDL has none.
  static std::filesystem::path DefaultDataFolder();
  // The first preferred locale of the user as "language-COUNTRY"; empty when none is known.
  static std::string PreferredCulture();

 private:
  static std::filesystem::path PrepareDataFolder(const std::string& requested);
  void LockDataFolder();
  std::string LoadOrCreateDeviceId() const;

  std::filesystem::path dataFolder_;
  int folderLock_ = -1;  // descriptor of the data folder that holds the lock
  std::string culture_;
  std::string deviceId_;
  bool focused_ = false;  // the first focus gain of the window is raised too
  bool paused_ = false;
  bool quitting_ = false;
};

}  // namespace engine
