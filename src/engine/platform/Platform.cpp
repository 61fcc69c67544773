/*
 * Settles where the game keeps its data, which culture and device id it runs with, and passes on
 * focus, pause and quit. Construction locks the folder, probes it for writing and then settles the
 * id. A folder that cannot be prepared or is held by another copy ends construction with an
 * exception, while one that cannot be written only causes a warning. Later, SDL events arrive
 * through the hook set by ListenTo, and HandleSdlEvent turns them into notices for the listeners.
 */
#include "engine/platform/Platform.h"

#include <SDL.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include <ctime>
#include <fstream>
#include <sstream>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/platform/OutsideFile.h"
#include "engine/platform/WriteTrouble.h"
#include "engine/util/Uuid.h"

namespace engine {
namespace {

constexpr const char* kDeviceIdFile = "device_id";
constexpr size_t kMaxDeviceIdLength = 128;

// Turns "/home/a/data/" into "/home/a/data"; the root folder stays as it is.
std::filesystem::path WithoutTrailingSeparator(std::filesystem::path p) {
  p = p.lexically_normal();
  if (!p.has_filename() && p.has_parent_path() && p != p.root_path()) p = p.parent_path();
  return p;
}

// Needed because the id is stored with a newline after it, which LooksLikeDeviceId would reject.
std::string Trimmed(const std::string& s) {
  const auto first = s.find_first_not_of(" \t\r\n");
  if (first == std::string::npos) return {};
  const auto last = s.find_last_not_of(" \t\r\n");
  return s.substr(first, last - first + 1);
}

// Accepts 1 to 128 visible ASCII characters. Reading them as unsigned char puts bytes above 0x7f
// over the upper bound instead of making them negative.
bool LooksLikeDeviceId(const std::string& id) {
  if (id.empty() || id.size() > kMaxDeviceIdLength) return false;
  for (unsigned char c : id)
    if (c < 0x21 || c > 0x7e) return false;
  return true;
}

// Writes next to the target and renames, so a crash never leaves half an id behind.
bool WriteFileAtomically(const std::filesystem::path& target, const std::string& text) {
  const auto temp = std::filesystem::path(target.string() + ".tmp");
  std::error_code ec;
  {
    // The inner scope closes the stream before the rename, and trunc drops whatever an interrupted
    // run left in the temporary file.
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    if (!out) return false;
    out << text << '\n';
    out.flush();
    if (!out) {
      out.close();
      std::filesystem::remove(temp, ec);  // a full disk must not collect half-written ids
      return false;
    }
  }
  std::filesystem::rename(temp, target, ec);
  if (ec) std::filesystem::remove(temp, ec);
  return !ec;
}

// Writes a probe file to learn whether the folder takes writes, and always removes it. A full or
// read-only folder is not fatal: the settings store then plays from memory and keeps retrying.
void CheckWritable(const std::filesystem::path& folder) {
  const auto probe = folder / ".write-probe";
  int error = 0;
  int fd = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0600);
  if (fd < 0) {
    error = errno;
  } else {
    // fsync pushes the bytes out so that a full disk can show up here. EIO stands in when errno is
    // zero, because a zero error means the folder is writable.
    if (::write(fd, "ok", 2) != 2 || ::fsync(fd) != 0) error = errno ? errno : EIO;
    // Closing can report a delayed write error, but an earlier failure is kept as the cause.
    if (::close(fd) != 0 && error == 0) error = errno;
  }
  std::error_code ec;
  std::filesystem::remove(probe, ec);
  if (error == 0) return;
  WriteTrouble::Refused(folder);  // the warning of this spell: the settings do not warn again
  const std::string name = "the data folder \"" + folder.string() + "\"";
  if (error == ENOSPC || error == EDQUOT) {
    Log().warn("{} is full: it cannot be written until there is room again; the game goes on from memory",
               name);
  } else if (error == EROFS) {
    Log().warn("{} is read-only: it cannot be written; the game goes on from memory", name);
  } else {
    Log().warn("{} cannot be written ({}): the game goes on from memory", name, std::strerror(error));
  }
}

}  // namespace

// Empty options fall back to the usual folder, the system's preferred locale and the stored id. A
// given device id bypasses the id file entirely, so that file is neither read nor written.
Platform::Platform(PlatformOptions options)
    : dataFolder_(PrepareDataFolder(options.dataDir)),
      culture_(options.culture.empty() ? PreferredCulture() : std::move(options.culture)) {
  // Locked before anything in the folder is touched, so a second copy changes nothing.
  LockDataFolder();
  CheckWritable(dataFolder_);
  deviceId_ = options.deviceId.empty() ? LoadOrCreateDeviceId() : std::move(options.deviceId);
  Log().debug("data folder \"{}\", culture \"{}\"", dataFolder_.string(), culture_);
}

Platform::~Platform() {
  // Closing the descriptor also gives up the lock.
  if (folderLock_ >= 0) ::close(folderLock_);
}

void Platform::LockDataFolder() {
  // The folder itself is locked, so no lock file is needed. O_CLOEXEC keeps a program started by
  // the game from holding the lock after the game has ended.
  folderLock_ = ::open(dataFolder_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (folderLock_ < 0) {
    Log().warn("cannot lock the data folder \"{}\" ({}): another copy of the game could share it",
               dataFolder_.string(), std::strerror(errno));
    return;
  }
  // LOCK_NB fails at once instead of waiting for the other copy to exit. The system drops the lock
  // when the process ends, even after a crash, so no stale lock remains.
  if (::flock(folderLock_, LOCK_EX | LOCK_NB) == 0) return;
  // Saved first, because close may overwrite errno.
  const int error = errno;
  ::close(folderLock_);
  // The descriptor is closed here because a throw out of the constructor means the destructor will
  // not run; -1 tells the destructor there is nothing to close.
  folderLock_ = -1;
  if (error == EWOULDBLOCK) {
    throw DataFolderInUse("Tamblor is already running with the data folder " + dataFolder_.string());
  }
  // A file system without locks (some network shares) must not stop the game.
  Log().warn("cannot lock the data folder \"{}\" ({}): another copy of the game could share it",
             dataFolder_.string(), std::strerror(error));
}

// Pass a relative path: joining an absolute one would replace the data folder.
std::string Platform::DataPath(const std::string& relative) const { return (dataFolder_ / relative).string(); }

std::filesystem::path Platform::DefaultDataFolder() {
  char* pref = SDL_GetPrefPath("vexto", "tamblor");
  if (!pref) return {};
  std::filesystem::path folder(pref);
  SDL_free(pref);
  return folder;
}

std::filesystem::path Platform::PrepareDataFolder(const std::string& requested) {
  std::filesystem::path folder = requested.empty() ? DefaultDataFolder() : std::filesystem::path(requested);
  if (folder.empty()) {
    // No home folder to derive the usual place from: keep the data beside the working folder.
    folder = std::filesystem::current_path() / "tamblor-data";
    Log().warn("no user data folder is known ({}); using \"{}\"", SDL_GetError(), folder.string());
  }
  std::error_code ec;
  // An absolute path keeps the data in one place if the working folder changes later: "saves/"
  // started from /home/a becomes /home/a/saves.
  folder = WithoutTrailingSeparator(std::filesystem::absolute(folder, ec));
  if (ec) throw DataFolderError("cannot resolve the data folder \"" + requested + "\": " + ec.message());
  if (!std::filesystem::exists(folder, ec)) {
    std::filesystem::create_directories(folder, ec);
    if (ec) throw DataFolderError("cannot create the data folder \"" + folder.string() + "\": " + ec.message());
  }
  if (!std::filesystem::is_directory(folder, ec))
    throw DataFolderError("the data folder \"" + folder.string() + "\" exists but is not a folder");
  return folder;
}

// Uses only the first, most preferred locale: language "pt" with country "BR" gives "pt-BR",
// without a country just "pt". The result is empty when SDL knows none.
std::string Platform::PreferredCulture() {
  SDL_Locale* locales = SDL_GetPreferredLocales();
  if (!locales) return {};
  std::string culture;
  if (locales[0].language) {
    culture = locales[0].language;
    if (locales[0].country && *locales[0].country) culture += std::string("-") + locales[0].country;
  }
  SDL_free(locales);
  return culture;
}

std::string Platform::LoadOrCreateDeviceId() const {
  const auto file = dataFolder_ / kDeviceIdFile;
  std::error_code ec;
  // symlink_status looks at the link itself, so a link to nothing still counts as present and is
  // set aside below. A plainly absent file skips to a new id without a warning.
  if (std::filesystem::symlink_status(file, ec).type() != std::filesystem::file_type::not_found) {
    // Only a regular file is read: a link could point anywhere, a pipe would block the start.
    const OutsideFile read = OutsideFile::Read(file, outside_file_cap::kSmallText, OutsideFile::Links::Refuse);
    const std::string id = read.ok() ? Trimmed(read.text) : std::string{};
    if (LooksLikeDeviceId(id)) return id;
    // An empty file reads well but holds no valid id, so it is "damaged"; a folder in its place
    // gives "not a regular file".
    const std::string why = read.ok()                                          ? std::string("damaged")
                            : read.status == OutsideFile::Status::Unreadable ? "unreadable (" + read.reason + ")"
                                                                             : read.reason;
    // The old file is kept aside: an id that went bad is worth a look, and nothing is lost.
    const auto aside = file.string() + ".bad-" + std::to_string(std::time(nullptr));
    // Renaming moves a link itself, not the file it points to.
    std::filesystem::rename(file, aside, ec);
    Log().warn("the device id file \"{}\" is {}; it is kept as \"{}\" and a new id is made", file.string(), why,
               aside);
  }
  std::string id = Uuid();
  if (!WriteFileAtomically(file, id))
    Log().warn("cannot keep the device id in \"{}\"; it lasts for this run only", file.string());
  return id;
}

// The state is stored before the listeners run, so one that asks sees the new value.
void Platform::RaiseFocus(bool focused) {
  focused_ = focused;
  onFocus.Invoke(focused);
}

// Listeners are called even when the state is unchanged. HandleSdlEvent filters repeats itself,
// but the page's hidden and shown hooks call this directly.
void Platform::RaisePause(bool paused) {
  paused_ = paused;
  onPause.Invoke(paused);
}

void Platform::RaiseQuit() { onQuit.Invoke(); }

void Platform::Quit() {
  if (quitting_) return;
  // Set before the listeners run, so a listener that calls Quit again returns at once. The engine
  // is asked to stop only after they have finished.
  quitting_ = true;
  RaiseQuit();
  if (Engine::HasCurrent()) Engine::Current().RequestQuit();
}

void Platform::ListenTo(Input& input) {
  // The callback keeps this platform's address and is not removed on destruction, so the platform
  // must outlive the input's event delivery.
  input.onSdlEvent.push_back([this](const SDL_Event& event) { HandleSdlEvent(event); });
}

void Platform::HandleSdlEvent(const SDL_Event& event) {
  switch (event.type) {
    case SDL_WINDOWEVENT:
      switch (event.window.event) {
        case SDL_WINDOWEVENT_FOCUS_GAINED:
          if (!focused_) RaiseFocus(true);
          break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
          if (focused_) RaiseFocus(false);
          break;
        case SDL_WINDOWEVENT_MINIMIZED:
        // A window that is minimized and then hidden causes one pause, since the second event
        // finds paused_ already set.
        case SDL_WINDOWEVENT_HIDDEN:
          if (!paused_) RaisePause(true);
          break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_SHOWN:
        // A minimized window can come back maximized, so this ends the pause too.
        case SDL_WINDOWEVENT_MAXIMIZED:
          if (paused_) RaisePause(false);
          break;
        default:
          break;
      }
      break;
    // The application events share paused_ with the window events, so whichever comes first raises
    // the pause.
    case SDL_APP_WILLENTERBACKGROUND:
      if (!paused_) RaisePause(true);
      break;
    case SDL_APP_DIDENTERFOREGROUND:
      if (paused_) RaisePause(false);
      break;
    case SDL_QUIT:
    // Both events may arrive in one shutdown; the guard in Quit lets only the first act.
    case SDL_APP_TERMINATING:
      Quit();
      break;
    default:
      break;
  }
}

}  // namespace engine
