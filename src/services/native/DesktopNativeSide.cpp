/*
 * Answers a device identifier request at once or through a queued message that PumpMessages
 * delivers. In the delayed mode the returned text is empty, and an empty identifier queues
 * nothing, so no message follows.
 */
#include "services/native/DesktopNativeSide.h"

DesktopNativeSide::DesktopNativeSide(std::string deviceId, bool answerAtOnce)
    : deviceId_(std::move(deviceId)), answerAtOnce_(answerAtOnce) {}

std::string DesktopNativeSide::getDeviceId(const std::string& objectName, const std::string& method) {
  if (answerAtOnce_) return deviceId_;
  if (!deviceId_.empty()) queued_.push_back({objectName, method, deviceId_});
  return {};
}

void DesktopNativeSide::PumpMessages(const Deliver& deliver) {
  if (queued_.empty()) return;
  std::vector<Message> due;
  due.swap(queued_);  // a handler may ask again: that answer waits for the next pump
  for (const auto& m : due) deliver(m.object, m.method, m.arg);
}
