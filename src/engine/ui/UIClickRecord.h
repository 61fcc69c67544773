#pragma once
#include <cstdint>
#include <string>

namespace engine {

// What the last pointer release did: how many releases the pointer has made, and the name of the
// button the last one clicked (empty when it clicked none). Tools that drive the real window read
// it to know that a click landed where they aimed, instead of guessing from what changed after.
class UIClickRecord {
 public:
  static void NoteRelease();
  static void NoteClick(const std::string& buttonName);
  static uint64_t releases();
  static const std::string& lastClicked();
};

}  // namespace engine
