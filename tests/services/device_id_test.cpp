// The device id from the native side, both ways a phone answers: at once, or later through
// InitCallback; and the ad manager waiting for it before the SDK starts.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>

#include "app/Bootstrap.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/Platform.h"
#include "engine/util/Uuid.h"
#include "log_capture.h"
#include "services/ADManager.h"
#include "services/AdSdk.h"
#include "services/VextoBridge.h"
#include "services/native/DesktopNativeSide.h"

namespace {

// An SDK that only counts what it is asked, answering "outside the union" at once.
class CountingSdk : public AdSdk {
 public:
  // Counted separately, so a test can tell whether the start stopped before the privacy question
  // or before Init.
  int euQuestions = 0, inits = 0;
  void IsEuropeanUser(std::function<void(bool, const std::string&)> cb) override {
    ++euQuestions;
    // Answering inside the call lets the manager's whole start finish without a frame, so tests
    // can check it straight away.
    cb(false, "");
  }
  void AccessPrivacyInfor(std::function<void(int, const std::string&)> cb) override { cb(1, ""); }
  void SetCallbacks(const Callbacks&) override {}
  std::string Init(int, int) override {
    ++inits;
    return "ok";
  }
  // Keeps the account id it was given, to show that the device id was known when the remote
  // configuration was set up.
  void InitAbConfig(const AbConfigUser& u) override { account = u.accountId; }
  std::string GetAbConfig(const std::string&) override { return ""; }
  bool IsRewardReady() override { return false; }
  bool IsInterstitialReady(const std::string&) override { return false; }
  void LoadReward(PlacementCallback, PlacementCallback) override {}
  void LoadInterstitial(const std::string&, PlacementCallback, PlacementCallback) override {}
  void ShowReward(const std::string&) override {}
  void ShowInterstitial(const std::string&) override {}
  void ShowBanner(const std::string&) override {}
  void HideBanner() override {}
  std::string account;
};

// Builds just the bridge and the manager on a bare engine, so the order in which they are created
// is under the test's control.
class DeviceIdPaths : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = std::filesystem::temp_directory_path() / ("tamblor_devid_" + std::to_string(::getpid()) + "_" +
                                                     ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
  }
  void TearDown() override {
    // The native side and the SDK are set through static calls and would otherwise carry over into
    // the next test. The engine goes before its data folder is removed.
    VextoBridge::UseNativeSide(nullptr);
    ADManager::UseSdk(nullptr);
    engine.reset();
    std::filesystem::remove_all(dir_);
  }
  // The order matters. The native side must be in place before the bridge, which asks for the id
  // as it is created, and the SDK before the manager. The listener can be added only once the
  // bridge exists, so it misses an immediate answer.
  void Start(bool answerAtOnce) {
    std::string error;
    engine = MakeEngine(TestRunOptions(dir_.string(), 3), error);
    ASSERT_TRUE(engine) << error;
    VextoBridge::UseNativeSide(std::make_shared<DesktopNativeSide>("device-123", answerAtOnce));
    sdk = std::make_shared<CountingSdk>();
    ADManager::UseSdk(sdk);
    bridge = engine->scene().Create("VextoBridge")->AddComponent<VextoBridge>();
    bridge->InitEventHandler.Add([this](const std::string& id) { heard.push_back(id); });
    manager = engine->scene().Create("ADManager")->AddComponent<ADManager>();
  }
  std::unique_ptr<engine::Engine> engine;
  std::shared_ptr<CountingSdk> sdk;
  VextoBridge* bridge = nullptr;
  ADManager* manager = nullptr;
  std::vector<std::string> heard;
  std::filesystem::path dir_;
};

TEST_F(DeviceIdPaths, ImmediateAnswerIsThereBeforeAnyoneListens) {
  Start(true);
  EXPECT_EQ(bridge->DeviceID, "device-123") << "set while the bridge was created";
  EXPECT_TRUE(heard.empty()) << "the event was raised before this listener existed";
  EXPECT_EQ(manager->deviceId, "device-123") << "the manager found it set";
  EXPECT_EQ(sdk->euQuestions, 1);
  // No frame has run yet: the id, the privacy answers and Init all followed from creating the
  // manager.
  EXPECT_EQ(sdk->inits, 1);
  EXPECT_EQ(sdk->account, "device-123") << "the remote configuration is for this device";
  engine->RunFrames(3);
  EXPECT_EQ(sdk->inits, 1) << "started once";
}

TEST_F(DeviceIdPaths, LateAnswerStartsTheSdkWhenItArrives) {
  Start(false);
  EXPECT_TRUE(bridge->DeviceID.empty());
  EXPECT_TRUE(manager->deviceId.empty());
  EXPECT_EQ(sdk->euQuestions, 0) << "no SDK start without the identifier";
  // The late answer is delivered during this frame, and the manager starts the SDK within the same
  // one.
  engine->FrameVirtual();
  EXPECT_EQ(bridge->DeviceID, "device-123");
  EXPECT_EQ(heard, std::vector<std::string>{"device-123"});
  EXPECT_EQ(manager->deviceId, "device-123");
  EXPECT_EQ(sdk->inits, 1);
  // Further frames must neither raise the event again nor start the SDK a second time.
  engine->RunFrames(3);
  EXPECT_EQ(sdk->inits, 1);
  EXPECT_EQ(heard.size(), 1u) << "the identifier goes from empty to known once";
}

TEST_F(DeviceIdPaths, NoIdentifierNoSdk) {
  std::string error;
  engine = MakeEngine(TestRunOptions(dir_.string(), 3), error);
  // Start always uses "device-123", so the setup is repeated here with an empty id. Five frames
  // give a late answer ample time to arrive, and an empty one must not count as an identifier.
  VextoBridge::UseNativeSide(std::make_shared<DesktopNativeSide>("", false));
  sdk = std::make_shared<CountingSdk>();
  ADManager::UseSdk(sdk);
  engine->scene().Create("VextoBridge")->AddComponent<VextoBridge>();
  manager = engine->scene().Create("ADManager")->AddComponent<ADManager>();
  engine->RunFrames(5);
  EXPECT_EQ(sdk->inits, 0);
  EXPECT_FALSE(manager->IsRewardReady());
}

TEST_F(DeviceIdPaths, DamagedIdFileIsReplacedAndKeptAside) {
  // Written before the Platform is built, since the stored id is read at construction. The spaces
  // make it an invalid UUID.
  std::ofstream(dir_ / "device_id") << "bad id with spaces\n";
  LogCapture log;
  engine::PlatformOptions o;
  o.dataDir = dir_.string();
  engine::Platform platform(o);
  EXPECT_TRUE(engine::IsUuid(platform.deviceId()));
  EXPECT_EQ(log.Count({"device id"}), 1);
  int kept = 0;
  for (auto& e : std::filesystem::directory_iterator(dir_))
    if (e.path().filename().string().rfind("device_id.bad-", 0) == 0) {
      ++kept;
      std::ifstream in(e.path());
      std::string text;
      std::getline(in, text);
      EXPECT_EQ(text, "bad id with spaces");
    }
  EXPECT_EQ(kept, 1);
  // A second Platform on the same folder stands for the next start and must read the replacement
  // instead of making another.
  engine::Platform again(o);
  EXPECT_EQ(again.deviceId(), platform.deviceId()) << "the new id stays";
}

}  // namespace
