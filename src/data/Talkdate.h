#pragma once
#include <string>

// Custom events of the screens ("kaiju", "zuigaofen" + score, ...). No event service is attached,
// so every call does nothing; the screens call it at the moments a service would want to know.
class Talkdate {
 public:
  static Talkdate& getIntance();

  void customEvent(const std::string& eventString);
  void customEvent(const std::string& eventString, const std::string& parameter);
  void customEvent(const std::string& eventString, int parameter);
  void customProgressEvent(const std::string& eventString1, const std::string& eventString2);

 private:
  Talkdate() = default;
};
