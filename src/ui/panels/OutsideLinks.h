#pragma once
#include <string>

// The addresses the settings panel's three outside buttons open, and the game's own page that the
// home screen's share button copies, from assets/links.json:
//   {"game": "https://...", "facebook": "https://...", "twitter": "https://...", "moregame": "https://..."}
// Only http and https addresses count; a missing file, a bad file or an empty or odd entry means
// "no address", and the button is hidden.
class OutsideLinks {
 public:
  std::string game, facebook, twitter, moregame;

  static OutsideLinks Load(const std::string& path);
  static OutsideLinks LoadFromAssets();
  // Whether the text is an address we are willing to hand to the browser.
  static bool Usable(const std::string& url);
  // Opens the address in the desktop's browser; false (logged) when it could not.
  static bool Open(const std::string& url);
};
