#pragma once
#include <array>
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "services/leaderboard/LocalGameService.h"

namespace engine {
class SceneObject;
class UIButton;
class UIImage;
class UIText;
}  // namespace engine

// The leaderboard screen of the local game service: the ten best scores with their dates, the
// player's best marked, in the current language. Made once; showing it only refills the rows.
class LeaderboardScreen : public engine::Component {
 public:
  static constexpr int kRows = 10;

  static LeaderboardScreen* Build(engine::SceneObject& layer, float canvasHeight);

  void Show(const std::vector<LocalGameService::Entry>& best);
  void Close();
  bool showing() const;
  engine::UIButton* closeButton() const { return close_; }
  // The text of row i: "rank score date" (for tests and the buttons file).
  std::string RowText(int i) const;

  // The date of a time stamp as the player's calendar shows it: YYYY-MM-DD.
  static std::string DateText(int64_t seconds);

 private:
  struct Row {
    engine::SceneObject* root = nullptr;
    engine::UIImage* mark = nullptr;
    engine::UIText* rank = nullptr;
    engine::UIText* score = nullptr;
    engine::UIText* date = nullptr;
    engine::UIText* best = nullptr;
  };
  void RefreshTexts();

  std::array<Row, kRows> rows_{};
  engine::UIText* title_ = nullptr;
  engine::UIText* empty_ = nullptr;
  engine::UIButton* close_ = nullptr;
};
