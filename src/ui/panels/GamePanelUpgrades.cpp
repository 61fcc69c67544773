// The main panel's upgrades and gifts: the two permanent upgrades bought with diamonds, the daily
// ball bonus and the diamonds flying into the counter.
#include <algorithm>
#include <charconv>
#include <cmath>
#include <ctime>

#include "data/GamePoolData.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "lang/MyLangage.h"
#include "lang/TextExtends.h"
#include "engine/tween/TweenAnimation.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIText.h"
#include "game/GameSingle.h"
#include "game/utils.h"
#include "storage/GameUser.h"
#include "storage/Storage.h"
#include "ui/RewardAnimation.h"
#include "ui/panels/GamePanel.h"

namespace {
constexpr float kRewardRadius = 300.f;
constexpr float kTipSeconds = 1.6f;
constexpr int kMaxDailyBonus = 3;
// A second tap this soon after a purchase is the same tap bouncing (a double click), not a wish to
// buy again.
constexpr double kPurchaseBounceSeconds = 0.3;

void SetText(engine::UIText* t, const std::string& s) {
  if (t) t->SetText(s);
}
void PointAt(engine::TweenAnimation* arrow, bool affordable) {
  if (!arrow) return;
  // Shown or hidden here, every time: a clip builds its tween once, so its own SetActive runs only on the
  // first play and the arrow would keep whatever the first refresh left.
  arrow->gameObject().SetActive(affordable);
  const char* clip = affordable ? "jiantou" : "stop";
  if (arrow->HasClip(clip)) arrow->Restart(clip);
}
// Green when it can be bought, slate when not; it stays pressable so a tap can say why.
void ShowAffordable(engine::UIButton* button, bool affordable) {
  if (!button) return;
  if (auto* img = button->gameObject().GetComponent<engine::UIImage>())
    img->color = affordable ? engine::Color::RGB8(72, 222, 150) : engine::Color::RGB8(70, 78, 120);
}
}  // namespace

int GamePanel::UpgradePrice(float basePrice, float growth, int level) {
  const double price = static_cast<double>(basePrice) * std::pow(static_cast<double>(growth), level - 1);
  if (!(price >= 0)) return 0;  // a broken sheet value never makes an upgrade free by wrapping
  if (price >= 2147483647.0) return 2147483647;
  return static_cast<int>(std::floor(price));
}

std::string GamePanel::FormatPrice(int price) {
  if (price < 1000) return std::to_string(price);
  return std::to_string(price / 1000) + "k";
}

void GamePanel::RefreshUpgrade() {
  const int ballLevel = Storage::GetBallNumLevel();
  const int powerLevel = Storage::GetPowerLevel();
  GameSingle* game = Controller();
  const GamePoolData* pool = game ? game->gamePoolData : nullptr;
  if (pool) {
    ballNumPrice = UpgradePrice(pool->Numupgradeprice(), pool->Numupgradeparam(), ballLevel);
    powerNumPrice = UpgradePrice(pool->Powerupgradeprice(), pool->Powerupgradeparam(), powerLevel);
  }
  SetText(ballNumText, std::to_string(ballLevel));
  SetText(powerNumText, std::to_string(powerLevel));
  SetText(ballNumPriceText, FormatPrice(ballNumPrice));
  SetText(powerNumPriceText, FormatPrice(powerNumPrice));
  engine::Log().debug("ballNumPrice {} powerNumPrice {}", ballNumPrice, powerNumPrice);
  const int diamonds = GameUser::Instance().GetDiamond();
  PointAt(jiantou1, diamonds >= ballNumPrice);
  PointAt(jiantou2, diamonds >= powerNumPrice);
  ShowAffordable(ballNumButton, diamonds >= ballNumPrice);
  ShowAffordable(powerButton, diamonds >= powerNumPrice);
  if (game) {
    game->startBallNum = ballLevel;
    game->ballPower = powerLevel;
  }
}

void GamePanel::ShowUpgradeTip(const char* key) {
  if (!upgradeTip) return;
  upgradeTip->SetText(MyLangage::Text(key));
  TextExtends::ChangeFont(upgradeTip);
  upgradeTip->gameObject().SetActive(true);
  CancelInvoke("HideUpgradeTip");
  Invoke("HideUpgradeTip", kTipSeconds, [this] { if (upgradeTip) upgradeTip->gameObject().SetActive(false); });
}

bool GamePanel::PurchaseBounced() {
  const double now = engine().time().unscaledTime();
  if (lastPurchaseTime_ >= 0 && now - lastPurchaseTime_ < kPurchaseBounceSeconds) return true;
  return false;
}

void GamePanel::OnBallLevelClick() {
  engine::Log().debug("---------------> OnBallLevelClick");
  if (isEnd || !onHomeLayer() || PurchaseBounced()) return;
  if (!GameUser::Instance().UseDiamond(ballNumPrice)) {
    ShowUpgradeTip("Language_25");
    return;
  }
  PlayButtonSound();
  if (upgradeTip) upgradeTip->gameObject().SetActive(false);  // the reason for a refusal is stale now
  lastPurchaseTime_ = engine().time().unscaledTime();
  const int level = Storage::GetBallNumLevel() + 1;
  Storage::SetBallNumLevel(level);
  if (GameSingle* game = Controller()) game->UpgradeBallNum(level);
  Storage::SaveConfig();  // a purchase is kept whatever happens to the process next
  RefreshUpgrade();
}

void GamePanel::OnPowerLevelClick() {
  engine::Log().debug("---------------> OnPowerLevelClick");
  if (isEnd || !onHomeLayer() || PurchaseBounced()) return;
  if (!GameUser::Instance().UseDiamond(powerNumPrice)) {
    ShowUpgradeTip("Language_25");
    return;
  }
  PlayButtonSound();
  if (upgradeTip) upgradeTip->gameObject().SetActive(false);  // the reason for a refusal is stale now
  lastPurchaseTime_ = engine().time().unscaledTime();
  Storage::SetPowerLevel(Storage::GetPowerLevel() + 1);
  Storage::SaveConfig();
  RefreshUpgrade();
}

// --- daily bonus --------------------------------------------------------------------------------

std::string GamePanel::TodayText() {
  // One fixed long pattern whatever the language, so switching languages offers nothing twice.
  // Through the game's clock, so a replay on another day offers the bonus as the recorded game did.
  const auto now = static_cast<std::time_t>(utils::GetTimeStamp(true));
  std::tm utc{};
  gmtime_r(&now, &utc);
  char buf[64];
  std::strftime(buf, sizeof buf, "%A, %d %B %Y", &utc);
  return buf;
}

void GamePanel::CheckDailyBonus() {
  const GameUser& user = GameUser::Instance();
  // Anything but today's date, garbage or a date to come included, means not claimed today.
  if (user.dateStr == TodayText()) {
    dailyAddNum = 0;
  } else {
    dailyAddNum = std::clamp(user.keepPlayTims, 0, kMaxDailyBonus);
    SetText(labDailyAdd, "+" + std::to_string(dailyAddNum));
  }
  if (dailyGo) {
    dailyGo->SetActive(dailyAddNum > 0);
    if (labDailyAdd && dailyAddNum > 0) labDailyAdd->gameObject().SetActive(true);
  }
}

void GamePanel::OnDailyAdd() {
  if (isEnd || dailyAddNum <= 0) return;
  GameUser& user = GameUser::Instance();
  if (user.dateStr == TodayText()) return;  // claimed today already
  PlayButtonSound();
  user.dateStr = TodayText();
  user.keepPlayTims += 1;
  GameUser::Save();
  if (GameSingle* game = Controller()) {
    game->ForceAddDot(dailyAddNum, 1);
    game->SaveGame();
  }
  dailyAddNum = 0;
  if (dailyGo) dailyGo->SetActive(false);
  LayoutChanged();
}

// --- diamonds flying in -------------------------------------------------------------------------

void GamePanel::UpdateRewardDiamond(int d) {
  if (!rewardAnim || d <= 0) return;
  engine::SceneObject* target = mainDiaNum ? mainDiaNum->gameObject().parent() : nullptr;
  rewardAnim->PlayAnim(nullptr, target, d, kRewardRadius, [this](int k) { OnRewardAnimCompleted(k); });
}

void GamePanel::OnRewardAnimCompleted(int k) {
  // The counter shows what it showed plus what just arrived; a text that is no number counts as 0.
  int shown = 0;
  if (coinText) std::from_chars(coinText->text.data(), coinText->text.data() + coinText->text.size(), shown);
  // Never more than is owned: the balance may have been shown in full meanwhile.
  const std::string sum = std::to_string(std::min(shown + k, GameUser::Instance().GetDiamond()));
  SetText(coinText, sum);
  SetText(mainDiaNum, sum);
}
