/*
 * Builds a hidden card with a fixed set of rows, then fills and shows it on demand. Build creates
 * the widgets once, with empty texts, and leaves the root inactive. Show sets the texts, hides the
 * rows it has no entry for and puts the screen last among its siblings; Close only deactivates the
 * root.
 */
#include "services/leaderboard/LeaderboardScreen.h"

#include <ctime>
#include <string>

#include "engine/core/SceneObject.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIText.h"
#include "services/house/HouseUi.h"

using namespace engine;

namespace {
constexpr float kRowHeight = 74.f;
const Color kBestRow = Color::RGB8(255, 214, 102, 60);
const Color kRow = Color::RGB8(255, 255, 255, 14);
}  // namespace

LeaderboardScreen* LeaderboardScreen::Build(SceneObject& layer, float canvasHeight) {
  Scene& scene = layer.scene();
  auto* root = HouseUi::Fill(scene, &layer, "LeaderboardScreen");
  auto* screen = root->AddComponent<LeaderboardScreen>();
  HouseUi::Shade(scene, root, "Backdrop", {6000, 6000}, Color::RGB8(6, 8, 24, 215));
  // The fixed 240 units hold the title and the margins. With ten rows of 74 the card is 980 high:
  // the first row is centred at 490 - 170 = 320 and the last at 320 - 666 = -346, well above the
  // bottom edge at -490.
  const float h = 240 + kRows * kRowHeight;
  auto* card = HouseUi::Card(scene, root, "Card", {0, 0}, {660, h}, HouseUi::kCard, 44);
  SceneObject* c = &card->gameObject();
  screen->title_ = HouseUi::Label(scene, c, "Title", {0, h / 2 - 70}, {520, 80}, 52, HouseUi::kAccent, "");
  screen->close_ = HouseUi::Button(scene, c, "Close", {270, h / 2 - 70}, {76, 76}, Color::RGB8(255, 94, 98),
                                   "\xC3\x97", [screen] { screen->Close(); });
  const float firstY = h / 2 - 170;
  for (int i = 0; i < kRows; ++i) {
    Row& row = screen->rows_[i];
    const float y = firstY - static_cast<float>(i) * kRowHeight;
    row.mark = HouseUi::Card(scene, c, "Row" + std::to_string(i), {0, y}, {600, kRowHeight - 8}, kRow, 20);
    row.mark->raycastTarget = false;
    row.root = &row.mark->gameObject();
    row.rank = HouseUi::Label(scene, row.root, "Rank", {-250, 0}, {70, 60}, 34, HouseUi::kDiamond, "");
    row.score = HouseUi::Label(scene, row.root, "Score", {-70, 0}, {220, 60}, 38, Color::White(), "");
    row.date = HouseUi::Label(scene, row.root, "Date", {130, 0}, {200, 60}, 28, Color(0.75f, 0.8f, 1, 1), "");
    row.best = HouseUi::Label(scene, row.root, "Best", {255, 0}, {110, 50}, 24, HouseUi::kAccent, "");
  }
  screen->empty_ = HouseUi::Label(scene, c, "Empty", {0, 0}, {560, 200}, 36, Color::White(), "");
  screen->empty_->wrap = true;
  (void)canvasHeight;
  root->SetActive(false);
  return screen;
}

// Uses the machine's time zone, so stamp 0 reads 1970-01-01 in UTC but 1969-12-31 to the west of
// it. A stamp that cannot be converted gives an empty text.
std::string LeaderboardScreen::DateText(int64_t seconds) {
  std::time_t t = static_cast<std::time_t>(seconds);
  std::tm local{};
  if (!localtime_r(&t, &local)) return "";
  char text[16];
  std::strftime(text, sizeof text, "%Y-%m-%d", &local);
  return text;
}

void LeaderboardScreen::RefreshTexts() {
  title_->SetText(HouseUi::Text("leaderboard_title"));
  empty_->SetText(HouseUi::Text("leaderboard_empty"));
}

// Expects best sorted highest first, because row 0 gets the mark whatever its score; entries past
// kRows are not shown.
void LeaderboardScreen::Show(const std::vector<LocalGameService::Entry>& best) {
  RefreshTexts();  // the language may have changed since the last showing
  const std::string bestMark = HouseUi::Text("leaderboard_best");
  for (int i = 0; i < kRows; ++i) {
    Row& row = rows_[i];
    const bool used = i < static_cast<int>(best.size());
    row.root->SetActive(used);
    if (!used) continue;
    const auto& e = best[static_cast<size_t>(i)];
    const bool isBest = i == 0;  // the list is the player's own, best first
    row.rank->SetText(std::to_string(i + 1));
    row.score->SetText(std::to_string(e.score));
    row.date->SetText(DateText(e.time));
    row.best->SetText(isBest ? bestMark : "");
    row.mark->color = isBest ? kBestRow : kRow;
  }
  empty_->gameObject().SetActive(best.empty());
  gameObject().SetActive(true);
  gameObject().SetAsLastSibling();
}

void LeaderboardScreen::Close() { gameObject().SetActive(false); }

bool LeaderboardScreen::showing() const { return gameObject().activeSelf(); }

// Looks at the row's own active flag, not the screen's, so the texts of the last Show can still be
// read after Close. A hidden row or an index out of range gives an empty text.
std::string LeaderboardScreen::RowText(int i) const {
  if (i < 0 || i >= kRows || !rows_[i].root->activeSelf()) return "";
  const Row& r = rows_[i];
  std::string text = r.rank->text + " " + r.score->text + " " + r.date->text;
  if (!r.best->text.empty()) text += " " + r.best->text;
  return text;
}
