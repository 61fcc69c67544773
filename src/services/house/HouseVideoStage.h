#pragma once
#include <array>
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {
class SceneObject;
class UIImage;
class UIText;
}  // namespace engine

// What a house video shows: the game's own ball skins bouncing in a box among numbered blocks that
// break into glowing blasts. Every object is made once when the stage is built; playing only moves
// and recolours them, in real time (the game's own time is held while a video runs).
class HouseVideoStage : public engine::Component {
 public:
  static constexpr int kBalls = 9;
  static constexpr int kBlocks = 6;

  // Builds the stage under parent, size canvas units.
  static HouseVideoStage* Build(engine::SceneObject& parent, engine::Vec2 size);

  // Begins again from the same opening, so every showing looks the same.
  void Restart();
  void Step(float dt);
  void Update() override;

  bool playing = false;

 private:
  struct Ball {
    engine::UIImage* image = nullptr;
    engine::Vec2 pos, vel;
  };
  struct Block {
    engine::UIImage* image = nullptr;
    engine::UIText* number = nullptr;
    engine::UIImage* blast = nullptr;
    engine::Vec2 pos;
    int hp = 0;
    float blastAge = -1;    // seconds since it broke; negative while standing
    float flash = 0;
  };
  void HitBlock(Block& b);
  void ShowBlock(Block& b);
  void Bounce(Ball& ball) const;
  int NextHp();

  std::array<Ball, kBalls> balls_{};
  std::array<Block, kBlocks> blocks_{};
  engine::Vec2 half_{300, 400};
  uint32_t draw_ = 1;
};
