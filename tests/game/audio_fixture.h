#pragma once
// An engine with resources and an audio device (silent unless a test asks for a driver), the
// settings store on a temporary data folder, and the audio system started on it. Restart() drops
// everything the process remembers and starts again on the same folder, as a relaunch would.
#include <gtest/gtest.h>
#include <spdlog/sinks/base_sink.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "audio/AudioManager.h"
#include "audio/AudioSystem.h"
#include "engine/audio/AudioDevice.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/resources/Resources.h"
#include "storage/Storage.h"
#include "support/ScopedEnv.h"

namespace audio_test {

using testsupport::ScopedEnv;

// Counts what the engine log says at error level or above while it lives.
class ErrorLog {
 public:
  ErrorLog() : sink_(std::make_shared<Sink>()) { engine::Log().sinks().push_back(sink_); }
  ~ErrorLog() { std::erase(engine::Log().sinks(), sink_); }
  std::vector<std::string> errors() const {
    std::lock_guard lock(sink_->guard);
    return sink_->errors;
  }
  std::vector<std::string> warnings() const {
    std::lock_guard lock(sink_->guard);
    return sink_->warnings;
  }

 private:
  struct Sink : spdlog::sinks::base_sink<std::mutex> {
    mutable std::mutex guard;
    std::vector<std::string> errors, warnings;
    void sink_it_(const spdlog::details::log_msg& msg) override {
      std::lock_guard lock(guard);
      std::string text(msg.payload.begin(), msg.payload.end());
      if (msg.level >= spdlog::level::err) errors.push_back(text);
      else if (msg.level == spdlog::level::warn) warnings.push_back(text);
    }
    void flush_() override {}
  };
  std::shared_ptr<Sink> sink_;
};

class AudioFixture : public ::testing::Test {
 protected:
  std::filesystem::path dataDir;
  std::unique_ptr<engine::Engine> engine;

  void SetUp() override {
    std::random_device rd;
    dataDir = std::filesystem::temp_directory_path() / ("tamblor-audio-" + std::to_string(rd()) + std::to_string(rd()));
    std::filesystem::create_directories(dataDir);
    Start();
  }

  void TearDown() override {
    Stop();
    Storage::Reset();
    std::error_code ec;
    std::filesystem::remove_all(dataDir, ec);
  }

  // silentDevice false opens whatever SDL_AUDIODRIVER names.
  void Start(bool silentDevice = true) {
    engine = std::make_unique<engine::Engine>();
    auto& resources = engine->Add(std::make_unique<engine::Resources>());
    engine->Add(std::make_unique<engine::AudioDevice>(silentDevice)).RegisterClipLoader(resources);
    ASSERT_TRUE(Storage::Open(dataDir.string()));
    Storage::Init(Storage::DigestSalt());
    AudioSystem::Init();
  }

  void Stop() {
    engine.reset();
    AudioSystem::Reset();
    AudioManager::Instance = nullptr;
  }

  void Restart(bool silentDevice = true) {
    Stop();
    Storage::Reset();
    Start(silentDevice);
  }

  void Frames(int n) { engine->RunFrames(n); }
  void Seconds(float s) { Frames(static_cast<int>(s * 60.f + 0.5f)); }

  AudioManager* AddMusic() {
    return engine->scene().Create("AudioManager")->AddComponent<AudioManager>();
  }
};

}  // namespace audio_test
