/*
 * Holds the fixed table of ball looks and answers lookups by icon name. The looks it hands out are
 * constants that live as long as the program, so callers neither own nor free them, and the
 * fallback look stays outside the table.
 */
#include "data/BallLook.h"

#include <array>

namespace {

using engine::Color;
using P = BallLook::Pattern;

// One entry per skin of the ball sheet, keyed by its icon. Colours are picked to read well on the
// navy board and to tell the skins apart at a glance even at ball size.
constexpr std::array<BallLook, 10> kLooks{{
    {"ball_classic", Color::RGB8(0xF5, 0xF7, 0xFA), Color::RGB8(0xB8, 0xC4, 0xD6), P::SOLID},
    {"ball_bouncy", Color::RGB8(0xFF, 0x5C, 0x8A), Color::RGB8(0xFF, 0xD1, 0xDE), P::RINGS},
    {"ball_iron", Color::RGB8(0x8A, 0x94, 0xA6), Color::RGB8(0x3E, 0x46, 0x54), P::CROSS},
    {"ball_feather", Color::RGB8(0xB8, 0xF2, 0xE6), Color::RGB8(0x4F, 0xC3, 0xA1), P::STRIPES},
    {"ball_comet", Color::RGB8(0xFF, 0xB3, 0x3B), Color::RGB8(0xFF, 0x6A, 0x00), P::GLOW},
    {"ball_jelly", Color::RGB8(0x9D, 0xE0, 0x4A), Color::RGB8(0xE6, 0xFF, 0xB0), P::DOTS},
    {"ball_frost", Color::RGB8(0x7F, 0xD8, 0xFF), Color::RGB8(0xFF, 0xFF, 0xFF), P::STAR},
    {"ball_ember", Color::RGB8(0xE8, 0x3A, 0x2E), Color::RGB8(0xFF, 0xC8, 0x57), P::SWIRL},
    {"ball_nebula", Color::RGB8(0x7B, 0x4D, 0xFF), Color::RGB8(0xFF, 0x7A, 0xE0), P::HALVES},
    {"ball_pixel", Color::RGB8(0x2E, 0xC4, 0xB6), Color::RGB8(0x1B, 0x2B, 0x48), P::CHECKER},
}};

// Returned for names without a match; as it is not in kLooks, All() does not list it.
constexpr BallLook kPlain{"", Color::RGB8(0xFF, 0xFF, 0xFF), Color::RGB8(0xC8, 0xC8, 0xC8), P::SOLID};

}  // namespace

std::string_view BallLook::PatternName(Pattern pattern) {
  switch (pattern) {
    case Pattern::SOLID: return "solid";
    case Pattern::STRIPES: return "stripes";
    case Pattern::DOTS: return "dots";
    case Pattern::RINGS: return "rings";
    case Pattern::STAR: return "star";
    case Pattern::SWIRL: return "swirl";
    case Pattern::CHECKER: return "checker";
    case Pattern::HALVES: return "halves";
    case Pattern::GLOW: return "glow";
    case Pattern::CROSS: return "cross";
  }
  // Reached only by a value outside the enum, such as one made by a cast.
  return "solid";
}

const BallLook& BallLook::ForIcon(std::string_view icon) {
  // The match is exact and case-sensitive, in table order: "ball_iron" is found at the third
  // entry, while "Ball_Iron" falls through to kPlain.
  for (const BallLook& look : kLooks)
    if (look.icon == icon) return look;
  return kPlain;
}

std::span<const BallLook> BallLook::All() { return kLooks; }
