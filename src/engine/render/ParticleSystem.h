#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Drawable.h"
#include "engine/render/Renderer.h"

namespace engine {

class Sprite;

// A burst of particles. Play() throws burstCount particles from the object's world position (within
// emitRadius) in directions spread around directionDegrees; each lives a random time in lifetime,
// flies at a random speed, falls with gravity and fades and shrinks over its life as asked.
// isPlaying() stays true until the last particle is gone, then onFinished runs. Time is the scaled
// frame time, or real time with useUnscaledTime. Storage is allocated at the first Play and reused,
// and the random draws come from a private generator: particles never disturb the game's random
// sequence.
class ParticleSystem : public Drawable {
 public:
  ParticleSystem();

  int burstCount = 20;
  Vec2 lifetime{0.4f, 0.8f};  // seconds, min..max
  Vec2 speed{1.f, 3.f};        // world units per second
  Vec2 size{0.05f, 0.12f};     // world units, diameter
  Color startColor = Color::White();
  Color endColor = Color::White();  // colour at the end of life (alpha fading comes on top)
  Vec2 gravity{0, 0};          // world units per second squared
  float drag = 0;              // share of speed lost per second
  bool fadeOverLife = true;
  bool shrinkOverLife = true;
  float emitRadius = 0;
  float directionDegrees = 90;
  float spreadDegrees = 360;
  float rateOverTime = 0;      // extra particles per second while emitting
  float duration = 0;          // seconds of emission for rateOverTime
  bool useUnscaledTime = false;
  bool playOnEnable = false;
  int maxParticles = 0;        // 0 = burstCount (+ what the rate can add)
  std::shared_ptr<Sprite> sprite;  // null = a round dot
  BlendMode blend = BlendMode::Alpha;
  std::function<void(ParticleSystem&)> onFinished;

  void Play();
  void Stop();  // stops and removes every particle at once (no onFinished)
  bool isPlaying() const { return playing_; }
  int particleCount() const { return alive_; }
  bool Animating() const override { return alive_ > 0; }
  void Emit(int count);
  // Advances the simulation by dt seconds; Update calls it with the frame time.
  void Simulate(float dt);
  // Seeds the private generator (for reproducible pictures).
  void SetRandomSeed(uint32_t seed) { rng_ = seed ? seed : 1; }

  void OnEnable() override;
  void Update() override;
  void Draw(DrawContext& ctx) override;

 private:
  struct Particle {
    Vec2 position, velocity;
    float age, life, size;
  };
  float NextFloat(float lo, float hi);
  void EnsureCapacity();
  void Finish();

  std::vector<Particle> particles_;
  int alive_ = 0;
  bool playing_ = false;
  float emitClock_ = 0;
  float emitCarry_ = 0;
  uint32_t rng_;
};

}  // namespace engine
