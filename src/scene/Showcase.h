#pragma once
#include <span>
#include <string>
#include <string_view>

namespace engine { class Engine; }

// Gallery pages of the game's look: still scenes built on the real canvas with the real templates
// and pieces, for screenshots and for judging the art side by side.
//   "blocks":  the four shapes across every colour band, big-number labels, line, boom, random and
//              rotating blocks, pickups and the board diamond;
//   "skins":   every ball skin, its in-game and shop pictures, with a trail;
//   "effects": a burst in a block's colour, the line blast, the random blast's lightning, the ice
//              overlay, the coin on its way to the diamond counter, floating texts, the "Hit" squash.
// The scene holds still once built (game time stands at zero), so any later frame shows the same.
class Showcase {
 public:
  static std::span<const std::string_view> Pages();
};

// Builds the page on the engine's empty scene; false (logged) for an unknown page name or when the
// game scene cannot be built.
bool BuildShowcaseScene(engine::Engine& engine, const std::string& name);
