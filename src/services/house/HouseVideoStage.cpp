/*
 * Animates a little ball-and-block game as the picture of the house video. Build creates the
 * images and Restart lays out the opening; while playing is set, Update feeds Step, which moves
 * the balls, bounces them and passes hits to HitBlock. A block's blastAge holds its phase:
 * negative while it stands, then the seconds since it broke, until it returns with new hit points.
 * Restart also resets the private number sequence, so each run opens with the same numbers.
 */
#include "services/house/HouseVideoStage.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "data/TuningData.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/resources/Resources.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIText.h"
#include "scene/PieceArt.h"
#include "services/house/HouseUi.h"

using namespace engine;

namespace {

constexpr float kBallSize = 34.f;
constexpr float kBlockSize = 104.f;
constexpr float kBlastSeconds = 0.6f;
// Counted from the break, like the blast, so the spot stays empty for the last 0.5 seconds.
constexpr float kRespawnSeconds = 1.1f;
const Color kBlockColors[] = {Color::RGB8(255, 94, 98), Color::RGB8(64, 180, 255), Color::RGB8(255, 196, 64),
                              Color::RGB8(140, 110, 255), Color::RGB8(80, 230, 160), Color::RGB8(255, 120, 210)};

// Skins repeat when there are more balls than skins: with 5 skins, index 7 takes skin 2. An empty
// table falls back to the extra ball picture.
std::shared_ptr<Sprite> BallSprite(int index) {
  const auto& skins = TuningData::Get().dotBall.dataArray;
  if (skins.empty()) return Resources::Get().LoadSprite(PieceArt::kExtraBall);
  const auto& skin = skins[static_cast<size_t>(index) % skins.size()];
  return Resources::Get().LoadSprite("balls/game/" + skin.Icon());
}

}  // namespace

HouseVideoStage* HouseVideoStage::Build(SceneObject& parent, Vec2 size) {
  Scene& scene = parent.scene();
  auto* root = HouseUi::Node(scene, &parent, "Stage", {0, 0}, size);
  auto* stage = root->AddComponent<HouseVideoStage>();
  stage->half_ = size * 0.5f;
  for (int i = 0; i < kBlocks; ++i) {
    Block& b = stage->blocks_[i];
    auto* obj = HouseUi::Node(scene, root, "Block" + std::to_string(i), {0, 0}, {kBlockSize, kBlockSize});
    b.image = obj->AddComponent<UIImage>();
    // Four pictures against six colours in Restart, so index 4 repeats the first picture in a
    // different colour.
    b.image->sprite = Resources::Get().LoadSprite(PieceArt::BlockPath(i % 4));
    b.image->preserveAspect = true;
    b.image->raycastTarget = false;
    b.number = HouseUi::Label(scene, obj, "Num", {0, 0}, {kBlockSize, kBlockSize}, 44, Color::White(), "");
    auto* blastObj = HouseUi::Node(scene, root, "Blast" + std::to_string(i), {0, 0}, {kBlockSize * 2, kBlockSize * 2});
    b.blast = blastObj->AddComponent<UIImage>();
    b.blast->sprite = Resources::Get().LoadSprite(PieceArt::kGlow);
    b.blast->raycastTarget = false;
  }
  for (int i = 0; i < kBalls; ++i) {
    auto* obj = HouseUi::Node(scene, root, "Ball" + std::to_string(i), {0, 0}, {kBallSize, kBallSize});
    stage->balls_[i].image = obj->AddComponent<UIImage>();
    stage->balls_[i].image->sprite = BallSprite(i);
    stage->balls_[i].image->raycastTarget = false;
  }
  // Needs half_ and the images set above, because it computes positions from one and writes to the
  // others.
  stage->Restart();
  return stage;
}

int HouseVideoStage::NextHp() {
  draw_ = draw_ * 1103515245u + 12345u;  // a private sequence: the game's shared one stays untouched
  // Gives 3 to 11. The high bits are used because the low bits of such a sequence repeat quickly.
  // From draw_ = 1 the first result is 16838 % 9 + 3 = 11.
  return 3 + static_cast<int>((draw_ >> 16) % 9);
}

void HouseVideoStage::Restart() {
  draw_ = 1;
  for (int i = 0; i < kBlocks; ++i) {
    Block& b = blocks_[i];
    // Three columns around the centre, rows going down. On a 660 by 860 stage, block 0 stands at
    // (-181.5, 21.5) and index 5 would be at (181.5, -172).
    const float col = static_cast<float>(i % 3) - 1.f, row = static_cast<float>(i / 3);
    b.pos = {col * half_.x * 0.55f, half_.y * 0.05f - row * half_.y * 0.45f};
    b.hp = NextHp();
    b.blastAge = -1;
    b.flash = 0;
    b.image->color = kBlockColors[i % 6];
    ShowBlock(b);
  }
  for (int i = 0; i < kBalls; ++i) {
    Ball& ball = balls_[i];
    const float angle = -1.2f + 0.3f * static_cast<float>(i);
    ball.pos = {(static_cast<float>(i) - 4.f) * 18.f, half_.y * 0.85f};
    // The angle is taken from straight down, so ball 0 at -1.2 leaves at about (-485, -188), down
    // and to the left. Bounces only change signs, so the speed stays 520.
    ball.vel = Vec2{std::sin(angle), -std::cos(angle)} * 520.f;
    ball.image->gameObject().SetLocalPosition({ball.pos.x, ball.pos.y, 0});
  }
}

void HouseVideoStage::ShowBlock(Block& b) {
  const bool standing = b.blastAge < 0;
  b.image->gameObject().SetActive(standing);
  b.image->gameObject().SetLocalPosition({b.pos.x, b.pos.y, 0});
  b.number->SetText(std::to_string(b.hp));
  // The glow is gone after kBlastSeconds though the block is not back yet; the number hides with
  // the block as its child.
  b.blast->gameObject().SetActive(!standing && b.blastAge < kBlastSeconds);
  b.blast->gameObject().SetLocalPosition({b.pos.x, b.pos.y, 0});
}

void HouseVideoStage::HitBlock(Block& b) {
  b.flash = 0.12f;
  // A block with 3 points breaks on the third hit; from then on Step skips it until it returns.
  if (--b.hp > 0) {
    b.number->SetText(std::to_string(b.hp));
    return;
  }
  b.blastAge = 0;
  ShowBlock(b);
}

void HouseVideoStage::Bounce(Ball& ball) const {
  const float r = kBallSize * 0.5f;
  if (ball.pos.x < -half_.x + r || ball.pos.x > half_.x - r) {
    ball.vel.x = -ball.vel.x;
    // Put back on the limit, or a ball still outside on the next step would flip again and stick
    // to the wall.
    ball.pos.x = std::clamp(ball.pos.x, -half_.x + r, half_.x - r);
  }
  if (ball.pos.y < -half_.y + r || ball.pos.y > half_.y - r) {
    ball.vel.y = -ball.vel.y;
    ball.pos.y = std::clamp(ball.pos.y, -half_.y + r, half_.y - r);
  }
}

void HouseVideoStage::Step(float dt) {
  // 62.1 units, a little under the 69 at which the two boxes would touch, so the pictures overlap
  // slightly before a hit counts.
  const float reach = (kBlockSize + kBallSize) * 0.45f;
  for (Ball& ball : balls_) {
    ball.pos = ball.pos + ball.vel * dt;
    Bounce(ball);
    for (Block& b : blocks_) {
      if (b.blastAge >= 0) continue;
      Vec2 d = ball.pos - b.pos;
      if (std::abs(d.x) > reach || std::abs(d.y) > reach) continue;
      // Off the side the ball went in by least, as a box would send it back.
      if (reach - std::abs(d.x) < reach - std::abs(d.y)) {
        // Takes the sign from the side the ball is on, so it leaves the block whichever way it was
        // moving. With d = (60, 10) the overlaps are 2.1 and 52.1, so it goes off sideways.
        ball.vel.x = std::copysign(std::abs(ball.vel.x), d.x);
        ball.pos.x = b.pos.x + std::copysign(reach, d.x);
      } else {
        ball.vel.y = std::copysign(std::abs(ball.vel.y), d.y);
        ball.pos.y = b.pos.y + std::copysign(reach, d.y);
      }
      HitBlock(b);
    }
    ball.image->gameObject().SetLocalPosition({ball.pos.x, ball.pos.y, 0});
  }
  for (Block& b : blocks_) {
    if (b.flash > 0) b.flash = std::max(0.f, b.flash - dt);
    if (b.blastAge < 0) {
      const float glow = b.flash > 0 ? 1.25f : 1.f;
      b.image->gameObject().SetLocalScale({glow, glow, 1});
      continue;
    }
    b.blastAge += dt;
    // Grows the glow from 0.4 to 1.6 while it fades: at 0.3 seconds t is 0.5, the scale 1 and the
    // alpha 0.5.
    const float t = std::min(1.f, b.blastAge / kBlastSeconds);
    b.blast->gameObject().SetLocalScale({0.4f + 1.2f * t, 0.4f + 1.2f * t, 1});
    Color c = b.image->color;
    c.a = 1.f - t;
    b.blast->color = c;
    if (b.blastAge >= kRespawnSeconds) {
      b.blastAge = -1;
      b.hp = NextHp();
    }
    ShowBlock(b);
  }
}

void HouseVideoStage::Update() {
  // Unscaled, because the overlay holds the game's time. The 0.05 cap limits a ball to 26 units a
  // step, well under the 124.2 width of a block's hit area, so a slow frame cannot carry it
  // straight across one.
  if (playing) Step(std::min(engine().time().unscaledDeltaTime(), 0.05f));
}
