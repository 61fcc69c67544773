#pragma once
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/util/EventList.h"

class NativeSide;

// The bridge to the app's native side: it asks for the device identifier that the ad manager and
// every analytics event use, and raises InitEventHandler once it is known.
class VextoBridge : public engine::Component {
 public:
  static constexpr const char* BRIDGET_NAME = "com.vexto.tamblor.utils.VextoBridge";
  static VextoBridge* Instance;

  // The native side the next bridge opens (the scene builder sets it; tests give their own).
  static void UseNativeSide(std::shared_ptr<NativeSide> side);

  std::string DeviceID;
  engine::EventList<const std::string&> InitEventHandler;

  void Awake() override;
  void Update() override;
  void OnDestroy() override;

  // The native side's answer, also called directly when the answer is immediate.
  void InitCallback(const std::string& deviceId);

 private:
  std::shared_ptr<NativeSide> native_;
};
