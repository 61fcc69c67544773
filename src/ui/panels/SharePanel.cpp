/*
 * Shows the saved picture of the last lost game and copies it to a folder the user can reach.
 * Enabling the panel loads the picture, and that result decides between the image and the missing
 * tip. A share press copies the file on disk, not the loaded sprite, then swaps the share button
 * for one that opens the target folder. GamePanel::ismain is false while the panel is enabled, and
 * the back key listener is hooked for the same span.
 */
#include "ui/panels/SharePanel.h"

#include <SDL.h>

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <sstream>
#include <fmt/format.h>

#include "data/Talkdate.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/OutsideFile.h"
#include "engine/platform/PictureDelivery.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteFile.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIImage.h"
#include "game/utils.h"
#include "lang/MyLangage.h"
#include "ui/KeyBoardListener.h"
#include "ui/UIManager.h"
#include "ui/panels/GamePanel.h"
#include "ui/panels/PanelText.h"
#include "ui/panels/TipText.h"

namespace fs = std::filesystem;

namespace {

// The folder named by XDG_PICTURES_DIR in ~/.config/user-dirs.dirs ("$HOME/Pictures" form).
fs::path FolderFromUserDirs(const fs::path& home) {
  const engine::OutsideFile file =
      engine::OutsideFile::Read(home / ".config" / "user-dirs.dirs", engine::outside_file_cap::kConfig);
  std::istringstream in(file.text);
  std::string line;
  const std::string key = "XDG_PICTURES_DIR=";
  while (std::getline(in, line)) {
    if (line.rfind(key, 0) != 0) continue;
    std::string value = line.substr(key.size());
    // The size check keeps a lone quote from counting as both the opening and the closing one.
    if (value.size() >= 2 && value.front() == '"' && value.back() == '"') value = value.substr(1, value.size() - 2);
    // The slash after $HOME must go too: joining an absolute path would throw away home.
    // "$HOME/Pictures" is cut at 6 and gives home/Pictures; a bare "$HOME" is cut at 5 and gives
    // home itself.
    if (value.rfind("$HOME", 0) == 0) return home / value.substr(value.size() > 5 && value[5] == '/' ? 6 : 5);
    if (!value.empty() && value.front() == '/') return value;
  }
  // An empty path stands for no usable entry; UsableFolder then refuses it and the caller tries
  // its next choice.
  return {};
}

// The error_code overload turns a failed lookup into false instead of an exception.
bool UsableFolder(const fs::path& p) {
  std::error_code ec;
  return !p.empty() && fs::is_directory(p, ec);
}

std::string StampForName() {
  const std::time_t now = std::time(nullptr);
  std::tm utc{};
  gmtime_r(&now, &utc);
  char buf[32];
  std::strftime(buf, sizeof buf, "%Y%m%d-%H%M%S", &utc);
  return buf;
}

}  // namespace

fs::path SharePanel::PicturesFolder() {
  // A variable that names no existing directory is passed over, and the search goes on.
  if (const char* xdg = std::getenv("XDG_PICTURES_DIR"); xdg && UsableFolder(xdg)) return xdg;
  if (const char* home = std::getenv("HOME"); home && *home) {
    fs::path fromDirs = FolderFromUserDirs(home);
    if (UsableFolder(fromDirs)) return fromDirs;
    if (UsableFolder(fs::path(home) / "Pictures")) return fs::path(home) / "Pictures";
  }
  return utils::GetWritablePath("/");
}

fs::path SharePanel::SharePicturePath() { return utils::GetWritablePath("/share.png"); }

// The first free name wins: the plain stamp, then "-2" up to "-99" for copies made within the same
// second. If all are taken, copy_options::none makes copy_file fail instead of overwriting, so the
// result is empty.
fs::path SharePanel::SaveCopy(const fs::path& picture, const fs::path& folder) {
  std::error_code ec;
  fs::path target = folder / ("tamblor-" + StampForName() + ".png");
  for (int n = 2; fs::exists(target, ec) && n < 100; ++n)
    target = folder / ("tamblor-" + StampForName() + "-" + std::to_string(n) + ".png");
  if (!fs::copy_file(picture, target, fs::copy_options::none, ec)) {
    engine::Log().warn("the picture could not be saved to {}: {}", target.string(), ec.message());
    return {};
  }
  return target;
}

void SharePanel::Start() {
  if (!_okButton) _okButton = PanelText::ButtonAt(gameObject(), "ShareBtn");
  if (_okButton) _okButton->AddListener([this] { OnShareButton(); });
  if (_closeButton) _closeButton->AddListener([this] { Return(); });
  if (_openFolderButton) _openFolderButton->AddListener([this] { OnOpenFolder(); });
  BasePanel::Start();
}

// Leaves exactly one of the image and the missing tip shown, when both are wired. A failed load is
// an ordinary case here, logged as info, with picture_ null.
void SharePanel::LoadPicture() {
  std::string error;
  const fs::path path = SharePicturePath();
  picture_ = engine::SpriteFile::Load(path.string(), error);
  if (!picture_) engine::Log().info("no picture to share at {}: {}", path.string(), error);
  if (shareImg) {
    shareImg->sprite = picture_;
    shareImg->preserveAspect = true;
    shareImg->gameObject().SetActive(picture_ != nullptr);
  }
  PanelText::SetShown(missingTip, picture_ == nullptr);
}

void SharePanel::OnEnable() {
  BasePanel::OnEnable();
  GamePanel::ismain = false;
  LoadPicture();
  ShowSaved(false);
  if (!picture_) TipText::Message(MyLangage::Text("share_missing"));
  // The flag keeps a repeated enable from adding a second listener, whose handle would overwrite
  // the first.
  if (auto* kbl = KeyBoardListener::Find(); kbl && !backHooked_) {
    backHandle_ = kbl->onBackKeyEvent.Add([this] { Return(); });
    backHooked_ = true;
  }
}

void SharePanel::OnDisable() {
  BasePanel::OnDisable();
  GamePanel::ismain = true;
  // The picture is a full screen of pixels: it is read again when the panel next opens.
  picture_.reset();
  // The image holds its own reference, so dropping picture_ alone would keep the pixels in memory.
  if (shareImg) shareImg->sprite.reset();
  if (auto* kbl = KeyBoardListener::Find(); kbl && backHooked_) kbl->onBackKeyEvent.Remove(backHandle_);
  backHooked_ = false;
}

void SharePanel::OnShareButton() {
  if (isEnd) return;
  if (!picture_) {
    TipText::Message(MyLangage::Text("share_missing"));
    return;
  }
  const fs::path saved = SaveCopy(SharePicturePath(), PicturesFolder());
  if (saved.empty()) {
    TipText::Message(MyLangage::Text("share_failed"));
    return;
  }
  std::string tip = MyLangage::Text("share_saved");
  const std::string where = engine::DeliverPicture(saved);
  // The translation may place the path itself: "Saved in {}" has its two-character mark replaced.
  // A text without the mark gets the path after a space.
  if (auto at = tip.find("{}"); at != std::string::npos) tip.replace(at, 2, where);
  else tip += " " + where;
  TipText::Message(tip);
  Talkdate::getIntance().customEvent("zhujiemianfenxiang");
  // The panel stays, offering the folder the copy went to; its close button goes back.
  savedFolder_ = saved.parent_path();
  ShowSaved(true);
}

void SharePanel::ShowSaved(bool saved) {
  if (!saved) savedFolder_.clear();
  if (_okButton) _okButton->gameObject().SetActive(!saved);
  if (_openFolderButton) _openFolderButton->gameObject().SetActive(saved);
}

void SharePanel::OnOpenFolder() {
  if (isEnd || savedFolder_.empty()) return;
  PlayButtonSound();
  // Our own folder, as a file address: nothing from outside goes into it.
  const std::string url = "file://" + savedFolder_.string();
  // SDL returns non-zero on failure; the tip then shows the path so the user can find the folder
  // by hand.
  if (SDL_OpenURL(url.c_str()) != 0) {
    engine::Log().warn("could not open {}: {}", savedFolder_.string(), SDL_GetError());
    TipText::Message(savedFolder_.string());
  }
}

void SharePanel::OnBackPanel() {
  Talkdate::getIntance().customEvent("zhujiemianfenxiang");
  Return();
}

void SharePanel::Return() { OnGotIt(); }
