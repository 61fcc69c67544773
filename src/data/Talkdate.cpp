#include "data/Talkdate.h"

Talkdate& Talkdate::getIntance() {
  static Talkdate instance;
  return instance;
}

// No event service is attached to these; they stay empty on purpose.
void Talkdate::customEvent(const std::string&) {}
void Talkdate::customEvent(const std::string&, const std::string&) {}
void Talkdate::customEvent(const std::string&, int) {}
void Talkdate::customProgressEvent(const std::string&, const std::string&) {}
