#pragma once
#include <string>
#include <vector>

#include "services/native/NativeSide.h"

// The desktop's native side: the device identifier is the one the platform keeps in the data
// folder. Like the phone, it answers one frame later through a message, so the game's wait for
// the identifier is what really runs; answerAtOnce gives the phone's other, immediate answer.
class DesktopNativeSide : public NativeSide {
 public:
  explicit DesktopNativeSide(std::string deviceId, bool answerAtOnce = false);
  std::string getDeviceId(const std::string& objectName, const std::string& method) override;
  void PumpMessages(const Deliver& deliver) override;

 private:
  struct Message {
    std::string object, method, arg;
  };
  std::string deviceId_;
  bool answerAtOnce_;
  std::vector<Message> queued_;   // asked this frame: delivered at the next pump
};
