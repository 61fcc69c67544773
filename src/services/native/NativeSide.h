#pragma once
#include <functional>
#include <string>

// The phone's own native side as the game reaches it: the class "com.vexto.tamblor.utils.VextoBridge"
// with its static "getDeviceId". Answers that come later arrive as messages (object name, operation,
// argument) delivered on the main thread when the bridge pumps them.
class NativeSide {
 public:
  using Deliver = std::function<void(const std::string& object, const std::string& method, const std::string& arg)>;
  virtual ~NativeSide() = default;
  // The identifier when it is known at once; otherwise an empty text and a later message
  // (objectName, method, id).
  virtual std::string getDeviceId(const std::string& objectName, const std::string& method) = 0;
  // Hands over the messages that are due; called once per frame on the main thread.
  virtual void PumpMessages(const Deliver& deliver) = 0;
};
