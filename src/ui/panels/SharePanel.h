#pragma once
#include <filesystem>
#include <memory>
#include <string>

#include "ui/BasePanel.h"

namespace engine {
class Sprite;
class UIButton;
class UIImage;
}  // namespace engine

// The picture taken when the last game was lost ("share.png" in the data folder), with a share
// button. On the desktop sharing saves a copy into the user's pictures folder (the data folder
// when there is none) and a tip says where. A missing or unreadable picture shows the panel
// without it and a tip.
class SharePanel : public BasePanel {
 public:
  engine::UIButton* _okButton = nullptr;    // "ShareBtn"
  engine::UIButton* _closeButton = nullptr;  // back without sharing
  engine::UIButton* _openFolderButton = nullptr;  // "OpenFolder": shown in the share button's place once saved
  engine::UIImage* shareImg = nullptr;
  engine::SceneObject* missingTip = nullptr;  // shown in the picture's place when there is none

  // Where the copy goes: the pictures folder ($XDG_PICTURES_DIR, then the one named in
  // ~/.config/user-dirs.dirs, then ~/Pictures when it exists), else the data folder.
  static std::filesystem::path PicturesFolder();
  static std::filesystem::path SharePicturePath();
  // Copies the picture into folder under a new name; the copy's path, or empty (logged).
  static std::filesystem::path SaveCopy(const std::filesystem::path& picture, const std::filesystem::path& folder);

  bool hasPicture() const { return picture_ != nullptr; }
  // Reads the picture again (it is rewritten at every lost game).
  void LoadPicture();
  void OnShareButton();
  // Opens the folder the copy was saved in with the desktop's file manager.
  void OnOpenFolder();
  const std::filesystem::path& savedFolder() const { return savedFolder_; }
  void OnBackPanel() override;

  void Start() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void Return();
  void ShowSaved(bool saved);
  std::shared_ptr<engine::Sprite> picture_;
  std::filesystem::path savedFolder_;
  uint64_t backHandle_ = 0;
  bool backHooked_ = false;
};
