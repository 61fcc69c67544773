/*
 * Obtains the device id from the native side and announces it. The answer comes either at once in
 * Awake or later as a message that Update collects; both ways end in InitCallback.
 */
#include "services/VextoBridge.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "services/native/NativeSide.h"

VextoBridge* VextoBridge::Instance = nullptr;

namespace {
std::shared_ptr<NativeSide>& NextSide() {
  static std::shared_ptr<NativeSide> side;
  return side;
}
}  // namespace

void VextoBridge::UseNativeSide(std::shared_ptr<NativeSide> side) { NextSide() = std::move(side); }

void VextoBridge::Awake() {
  Instance = this;
  native_ = NextSide();
  engine::Log().debug("-------------------------> VextoBridge init");
  if (!native_) {
    engine::Log().warn("VextoBridge: no native side; the device id stays unknown and ads do not start");
    return;
  }
  // The object and method names tell the native side where to send a late answer. Update compares
  // against the same two, so they must stay in step. An empty result means the id is still to
  // come.
  const std::string id = native_->getDeviceId(gameObject().name(), "InitCallback");
  if (!id.empty()) {
    engine::Log().debug("-------------------------> VextoBridge init 1 {}", id);
    InitCallback(id);
  }
}

void VextoBridge::Update() {
  if (!native_) return;
  native_->PumpMessages([this](const std::string& object, const std::string& method, const std::string& arg) {
    // Messages go to an object by name, as the platform's message mechanism sends them.
    if (object == gameObject().name() && method == "InitCallback") InitCallback(arg);
  });
}

void VextoBridge::OnDestroy() {
  if (Instance == this) Instance = nullptr;
}

void VextoBridge::InitCallback(const std::string& deviceId) {
  engine::Log().debug("-------------------------> VextoBridge init 2 {}", deviceId);
  // Stored before the event is raised, so listeners that read DeviceID already see the new id.
  DeviceID = deviceId;
  InitEventHandler.Invoke(deviceId);
}
