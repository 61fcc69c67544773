/*
 * Gives code one place to take resource paths and clip names from, as compile-time strings with no
 * state and nothing to construct. The strings live for the whole run, so the pointers can be kept
 * without owning them. The values are spelled out one by one and follow no single scheme, so a
 * path cannot be worked out from a constant's name.
 */
#pragma once

// Names of the game's resources: piece templates, effects, picture folders and sound clips.
class Res {
 public:
  // Piece templates.
  static constexpr const char* GAME_DOT = "prefabs/dot";
  static constexpr const char* GAME_BLOCK_SQUARE = "prefabs/blockSquare";
  static constexpr const char* GAME_BLOCK_CIRCLE = "prefabs/blockCircle";
  static constexpr const char* GAME_BLOCK_TRIANGLE = "prefabs/blockTriangle";
  static constexpr const char* GAME_BLOCK_PENTAGON = "prefabs/blockPentagon";
  static constexpr const char* GAME_PROP = "prefabs/prop";
  static constexpr const char* GAME_TEXT = "prefabs/text";
  static constexpr const char* GAME_ANIM = "prefabs/anim";
  static constexpr const char* GAME_DIAMOND = "prefabs/diamond";
  // The same four shapes as the block templates, so a new block shape needs a matching entry here
  // to keep the two sets in step.
  static constexpr const char* GAME_PS_SQUARE = "prefabs/psSquare";
  static constexpr const char* GAME_PS_CIRCLE = "prefabs/psCircle";
  static constexpr const char* GAME_PS_TRIANGLE = "prefabs/psTriangle";
  static constexpr const char* GAME_PS_PENTAGON = "prefabs/psPentagon";
  static constexpr const char* GAME_PS_PROPS = "prefabs/psProps";

  // Effects.
  static constexpr const char* EFF_LINEBOOM = "EFF/EFF_lineboom";
  // Sits under a different root folder from the other effects, so no common prefix can be put in
  // front of them.
  static constexpr const char* EFF_BOMB = "Particles/Effect/EffectBomb";
  static constexpr const char* EFF_XW = "EFF/EFF_XW";
  static constexpr const char* EFF_LINE = "EFF/EFF_line";
  static constexpr const char* EFF_SPECIAL_BORN = "EFF/EFF_zhuangtaiqiehuan";

  // Ball picture folders; a skin's icon name follows.
  static constexpr const char* BALLS_GAME = "balls/game/";
  static constexpr const char* BALLS_MAIN = "Balls/game/";
  // The closing slash is part of the value, so an icon name is appended directly: "a" gives
  // "balls/shop/a".
  static constexpr const char* BALLS_SHOP = "balls/shop/";

  // The sharing screenshot, in the writable folder.
  static constexpr const char* SNAPSHOT_FILE = "share.png";

  // Sound effects (clip names under "music/").
  static constexpr const char* SFX_BTN = "btn";
  static constexpr const char* SFX_LEVEL_COMPLETE = "levelcomplete";
  static constexpr const char* SFX_SCORE = "sfx_score";
  static constexpr const char* SFX_EXTRABALL = "sfx_extraball";
  static constexpr const char* SFX_SHOOT = "sfx_shoot";
  static constexpr const char* SFX_DOUBLESIZE = "sfx_doublesize";
  static constexpr const char* SFX_COLLIDE = "sfx_collide";
  static constexpr const char* SFX_BALLUP = "sfx_ballup";
  static constexpr const char* SFX_COUNTDOWN = "sfx_countdown";
  static constexpr const char* SFX_DESTROY = "sfx_destroy";
  static constexpr const char* SFX_ZHIXIAN = "zhixian";
  static constexpr const char* SFX_BINGDONG = "bingdong";
  static constexpr const char* SFX_SUIJI = "suiji";
  // A new clip must be added to ALL_SFX by hand as well, and declared above it, since the array's
  // initialisers use these constants.
  static constexpr const char* SFX_JINBI = "jinbi";

  // Every clip the game plays, for whoever makes or preloads them.
  static constexpr const char* ALL_SFX[] = {
      SFX_BTN,     SFX_LEVEL_COMPLETE, SFX_SCORE,   SFX_EXTRABALL, SFX_SHOOT,
      SFX_DOUBLESIZE, SFX_COLLIDE,     SFX_BALLUP,  SFX_COUNTDOWN, SFX_DESTROY,
      SFX_ZHIXIAN, SFX_BINGDONG,       SFX_SUIJI,   SFX_JINBI};
};
