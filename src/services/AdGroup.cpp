/*
 * Pays out free diamonds on a cooldown. Build lays out the countdown label and a hidden popup, and
 * Awake finds the popup's parts again by path. doCall opens the popup once no time is left; the
 * plain button then claims at once, while the video button only asks ADManager for an ad and the
 * claim waits for its reward event. Both routes end in Collect, which pays, closes the popup and
 * stores the start and length of the next cooldown. Update works out the remaining time from
 * savetime and cdSeconds.
 */
#include "services/AdGroup.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/resources/Resources.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIText.h"
#include "game/utils.h"
#include "scene/PieceArt.h"
#include "services/config/ConfigInt.h"
#include "services/house/HouseUi.h"
#include "storage/GameUser.h"
#include "storage/Storage.h"

using namespace engine;

AdGroup* AdGroup::intance = nullptr;

namespace {

UIText* TextAt(SceneObject& root, const char* path) {
  SceneObject* obj = root.Find(path);
  return obj ? obj->GetComponent<UIText>() : nullptr;
}

UIButton* ButtonAt(SceneObject& root, const char* path) {
  SceneObject* obj = root.Find(path);
  return obj ? obj->GetComponent<UIButton>() : nullptr;
}

// The whole text must be one positive number: "1700" gives 1700, while "1700x", "-5" and an empty
// text give 0.
int64_t ParseStamp(const std::string& text) {
  try {
    size_t used = 0;
    const long long v = std::stoll(text, &used);
    return used == text.size() && v > 0 ? v : 0;
  } catch (...) {
    return 0;  // a damaged stamp: the cooldown is simply over
  }
}

}  // namespace

AdGroup* AdGroup::Build(SceneObject& parent, float canvasHeight, Vec2 countdownAt) {
  Scene& scene = parent.scene();
  auto* root = HouseUi::Fill(scene, &parent, "AdGroup");
  auto* countdown = HouseUi::Label(scene, root, "videoTime", countdownAt, {200, 40}, 28, HouseUi::kDiamond, "");
  countdown->gameObject().SetActive(false);

  auto* groupObj = HouseUi::Fill(scene, root, "Group");
  HouseUi::Shade(scene, groupObj, "Backdrop", {6000, 6000}, Color::RGB8(6, 8, 24, 200));
  auto* card = HouseUi::Card(scene, groupObj, "Card", {0, 0}, {600, 520}, HouseUi::kCard, 44);
  SceneObject* c = &card->gameObject();
  auto* gem = HouseUi::Node(scene, c, "Gem", {-60, 90}, {110, 110})->AddComponent<UIImage>();
  gem->sprite = Resources::Get().LoadSprite(PieceArt::kDiamond);
  gem->preserveAspect = true;
  gem->raycastTarget = false;
  // The texts sit at the paths the group looks up, below "Group".
  // Two lines inside the card's top, clear of the diamond below; long translations get smaller.
  auto* desc = HouseUi::Label(scene, groupObj, "miaoshu", {0, 198}, {540, 96}, 36, Color::White(), "");
  desc->wrap = true;
  desc->shrinkToFit = true;
  desc->minFontSize = 24;
  HouseUi::Label(scene, groupObj, "jishu", {60, 90}, {160, 80}, 56, HouseUi::kDiamond, "")->shrinkToFit = true;
  // The listeners are wired by the group itself at its first frame.
  auto* plain = HouseUi::Button(scene, groupObj, "nolook", {-140, -120}, {240, 96}, Color::RGB8(90, 96, 140), "", [] {});
  if (auto* caption = plain->gameObject().FindChild("Text")) {
    auto* t = caption->GetComponent<UIText>();
    t->wrap = false;
    t->shrinkToFit = true;
    t->minFontSize = 24;
  }
  auto* ad = HouseUi::Button(scene, groupObj, "adlook", {140, -120}, {240, 96}, Color::RGB8(64, 180, 255), "", [] {});
  HouseUi::Label(scene, &ad->gameObject(), "beishu", {30, 0}, {120, 70}, 44, Color::White(), "");
  auto* play = HouseUi::Node(scene, &ad->gameObject(), "VideoMark", {-60, 0}, {50, 50})->AddComponent<UIText>();
  play->SetText("\xE2\x96\xB6");
  play->fontSize = 36;
  groupObj->SetActive(false);
  (void)canvasHeight;
  // Added once the tree is complete, because Awake looks up "Group" and the paths below it; a node
  // renamed above needs its path changed there too.
  auto* adGroup = root->AddComponent<AdGroup>();
  // The countdown stands beside "Group", so it can show while the popup is hidden. Awake does not
  // look it up, so it is handed over here.
  adGroup->videoTime = countdown;
  return adGroup;
}

void AdGroup::Awake() {
  intance = this;
  group = gameObject().Find("Group");
  if (!group) {
    Log().warn("AdGroup: no Group below {}; free diamonds cannot be collected", gameObject().name());
    return;
  }
  nolook = ButtonAt(*group, "nolook");
  adlook = ButtonAt(*group, "adlook");
  miaoShu = TextAt(*group, "miaoshu");
  jiShu = TextAt(*group, "jishu");
  beiShu = TextAt(*group, "adlook/beishu");
  nojiabei = TextAt(*group, "nolook/Text");
}

int64_t AdGroup::Now() const { return nowMillis ? nowMillis() : utils::GetTimeStamp(false); }

void AdGroup::ReadConfig(bool logValues) {
  auto config = ADManager::AbtConfig(ADManager::FREE_COIN_AD);
  // Read comes before logValues so that the value is taken even when nothing is logged, as in the
  // call from Start.
  if (ConfigInt::Read(config, "baseCoins", baseCoins) && logValues) Log().debug("-----> baseCoins {}", baseCoins);
  if (ConfigInt::Read(config, "rewardTimes", rewardTimes) && logValues)
    Log().debug("-----> rewardTimes {}", rewardTimes);
  ConfigInt::Read(config, "cdSeconds", cdSeconds);
  ConfigInt::Read(config, "maxTimes", maxTimes);
  ConfigInt::Read(config, "rewarded_type", rewarded_type);
}

void AdGroup::SetUpTextsAndCooldown() {
  if (jiShu) jiShu->SetText("x" + std::to_string(baseCoins));
  if (beiShu) beiShu->SetText("x" + std::to_string(rewardTimes));
  // saveSeconds must take the length before the stored one replaces it, since Collect derives the
  // next cooldown from it. With 3600 read and 1800 stored after a video, 1800 s run now and the
  // next plain claim starts 3600 s.
  saveSeconds = cdSeconds;
  const int stored = Storage::GetMainCdTime();
  if (stored != 0) cdSeconds = stored;
}

void AdGroup::Start() {
  ReadConfig(false);
  savetime = ParseStamp(Storage::GetLastTime());
  if (nolook) nolook->AddListener([this] { noLook(); });
  if (adlook) adlook->AddListener([this] { adLook(); });
  SetUpTextsAndCooldown();
  Update();  // the countdown shows from the first frame
}

void AdGroup::OnEnable() {
  RefillTexts();
  // Remembers which manager issued showHandle_, so OnDisable uses the handle only while that
  // manager is still the current one.
  subscribed_ = ADManager::instance;
  if (subscribed_)
    showHandle_ = subscribed_->RewardShowEventHandler.Add(
        [this](const std::string& p, ADManager::AdShowType t) { OnRewardShowEventHandler(p, t); });
}

void AdGroup::OnDisable() {
  if (subscribed_ && subscribed_ == ADManager::instance) subscribed_->RewardShowEventHandler.Remove(showHandle_);
  subscribed_ = nullptr;
}

void AdGroup::OnDestroy() {
  if (intance == this) intance = nullptr;
}

void AdGroup::RefillTexts() {
  if (miaoShu) miaoShu->SetText(HouseUi::Text(rewarded_type != 0 ? "miaoshu1" : "miaoshu"));
  if (nojiabei) nojiabei->SetText(HouseUi::Text("bujiabei"));
}

void AdGroup::Update() {
  // Computed in 64 bits, as an int product would overflow above 2147483 s. With savetime 1000000,
  // cdSeconds 3600 and the clock at 1000500, 3599500 ms remain, which gives 3599. The last 999 ms
  // give 0, so the claim opens just under a second early.
  const int64_t left = (savetime + static_cast<int64_t>(cdSeconds) * 1000 - Now()) / 1000;  // toward zero
  daojishi = left > 0 ? static_cast<int>(std::min<int64_t>(left, INT32_MAX)) : 0;
  // counting_ tells whether the previous call still had time left, so countdownOver runs on the
  // step down to 0 and not on the calls after it.
  if (counting_ && daojishi < 1 && countdownOver) countdownOver();
  counting_ = daojishi >= 1;
  if (!videoTime) return;
  const bool show = left >= 1;
  if (show) videoTime->SetText(utils::formatSeconds(daojishi));
  if (videoTime->gameObject().activeSelf() != show) videoTime->gameObject().SetActive(show);
}

void AdGroup::doCall() {
  if (daojishi > 0 || open != 1 || !group) return;
  // Read before the texts are set, because rewarded_type picks the description.
  GetAbConfig();
  RefillTexts();
  group->SetActive(true);
}

void AdGroup::GetAbConfig() {
  Log().debug("-------------------------> ab config  freeCoinsMain_reward");
  ReadConfig(true);
  SetUpTextsAndCooldown();
}

void AdGroup::noLook() { Collect(false); }

void AdGroup::adLook() {
  if (ADManager::instance) ADManager::instance->ShowRewardAd(ADManager::FREE_COIN_AD);
}

void AdGroup::OnRewardShowEventHandler(const std::string& placeId, ADManager::AdShowType type) {
  // An ad of another placement, or another stage of this one, must leave the diamonds and the
  // cooldown as they are.
  if (type == ADManager::AdShowType::GIVEN && placeId == ADManager::FREE_COIN_AD) Collect(true);
}

void AdGroup::Collect(bool withVideo) {
  if (homeLayerShown && homeLayerShown() && claimedOnHome) claimedOnHome();
  const int amount = withVideo ? baseCoins * rewardTimes : baseCoins;
  GameUser& user = GameUser::Instance();
  user.AddDiamond(amount);
  GameUser::Save();
  if (flyDiamonds) flyDiamonds(amount);
  if (group) group->SetActive(false);
  Storage::SetLastTime(std::to_string(Now()));
  savetime = ParseStamp(Storage::GetLastTime());
  // Taken from saveSeconds, not cdSeconds, which may hold a length already halved by the last
  // video. A saveSeconds of 3600 leaves 1800 after a video.
  cdSeconds = withVideo ? saveSeconds / 2 : saveSeconds;
  Storage::setMainCdTime(cdSeconds);
  if (refreshUpgrades) refreshUpgrades();
}
