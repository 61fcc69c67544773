/*
 * Simulates and draws short-lived particles held in one array whose first alive_ entries are the
 * living ones. Play resets the state and emits the burst; Update then feeds frame time to
 * Simulate, which ages, moves and removes particles, emits more by rate and calls Finish once
 * nothing is left to come. Draw turns the living entries into one mesh of quads.
 */
#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/render/DrawContext.h"
#include "engine/render/Sprite.h"

namespace engine {
namespace {
uint32_t g_seedCounter = 0x9E3779B9u;
}

ParticleSystem::ParticleSystem() {
  g_seedCounter = g_seedCounter * 1664525u + 1013904223u;
  // Xorshift never leaves zero, so a zero seed is replaced.
  rng_ = g_seedCounter ? g_seedCounter : 1;
}

float ParticleSystem::NextFloat(float lo, float hi) {
  // xorshift32: private, so the shared game generator is never touched.
  rng_ ^= rng_ << 13;
  rng_ ^= rng_ >> 17;
  rng_ ^= rng_ << 5;
  // The top 24 bits fit a float exactly, giving u from 0 up to but not including 1.
  float u = (rng_ >> 8) * (1.f / 16777216.f);
  return lo + (hi - lo) * u;
}

// With no explicit maximum, a burst of 20 plus a rate of 10 over 1.5 seconds gives room for 35.
// The array grows but does not shrink.
void ParticleSystem::EnsureCapacity() {
  int cap = maxParticles > 0 ? maxParticles
                             : burstCount + static_cast<int>(std::ceil(std::max(0.f, rateOverTime * duration)));
  cap = std::max(cap, 1);
  if (static_cast<int>(particles_.size()) < cap) particles_.resize(cap);
}

void ParticleSystem::Play() {
  EnsureCapacity();
  alive_ = 0;
  emitClock_ = 0;
  emitCarry_ = 0;
  playing_ = true;
  Emit(burstCount);
}

void ParticleSystem::Stop() {
  alive_ = 0;
  playing_ = false;
}

void ParticleSystem::Emit(int count) {
  if (!object()) return;
  EnsureCapacity();
  Vec2 origin = gameObject().position().xy();
  int room = static_cast<int>(particles_.size()) - alive_;
  // Requests beyond the free room are dropped, not queued.
  count = std::min(count, room);
  for (int i = 0; i < count; ++i) {
    Particle& p = particles_[alive_++];
    // A direction of 90 with a spread of 60 gives angles from 60 to 120 degrees.
    float a = (directionDegrees + NextFloat(-0.5f, 0.5f) * spreadDegrees) * kDeg2Rad;
    Vec2 dir{std::cos(a), std::sin(a)};
    // The square root spreads starts evenly over the area instead of crowding the centre: a draw
    // of 0.25 lands at half the radius.
    float r = emitRadius > 0 ? emitRadius * std::sqrt(NextFloat(0, 1)) : 0;
    p.position = origin + dir * r;
    p.velocity = dir * NextFloat(speed.x, speed.y);
    p.age = 0;
    // The floor on life keeps the age / life division in Draw valid.
    p.life = std::max(1e-3f, NextFloat(lifetime.x, lifetime.y));
    p.size = NextFloat(size.x, size.y);
  }
}

void ParticleSystem::Finish() {
  // Cleared before the callback, so a Play called inside it stays in force.
  playing_ = false;
  if (onFinished) {
    auto fn = onFinished;  // the callback may replace itself or replay
    fn(*this);
  }
}

void ParticleSystem::Simulate(float dt) {
  if (!playing_ || dt <= 0) return;
  // Drag 2 over 0.1 seconds keeps 0.8 of the speed; the clamp stops a long step from reversing it.
  float keep = drag > 0 ? std::max(0.f, 1 - drag * dt) : 1.f;
  for (int i = 0; i < alive_;) {
    Particle& p = particles_[i];
    p.age += dt;
    if (p.age >= p.life) {
      // The last living particle fills the gap, and i stays put so that one is stepped too. Order
      // is not kept.
      p = particles_[--alive_];
      continue;
    }
    p.velocity = (p.velocity + gravity * dt) * keep;
    p.position += p.velocity * dt;
    ++i;
  }
  bool emittingMore = rateOverTime > 0 && emitClock_ < duration;
  if (emittingMore) {
    emitClock_ += dt;
    emitCarry_ += rateOverTime * dt;
    int n = static_cast<int>(emitCarry_);
    // The fraction carries over: rate 25 at 0.1 seconds gives 2.5, so 2 are emitted and 0.5 waits.
    emitCarry_ -= n;
    Emit(n);
  }
  // The condition is tested afresh because emitClock_ and alive_ may have changed above.
  if (alive_ == 0 && !(rateOverTime > 0 && emitClock_ < duration)) Finish();
}

void ParticleSystem::OnEnable() {
  Drawable::OnEnable();
  if (playOnEnable) Play();
}

void ParticleSystem::Update() {
  if (!playing_) return;
  const Time& t = engine().time();
  Simulate(useUnscaledTime ? t.unscaledDeltaTime() : t.deltaTime());
}

void ParticleSystem::Draw(DrawContext& ctx) {
  if (alive_ == 0) return;
  const Sprite* tex = sprite ? sprite.get() : ctx.discSprite();
  const Affine2D& w2s = ctx.worldToScreen();
  float ppu = ctx.pixelsPerUnit();
  DrawContext::Mesh m = ctx.Reserve(tex, blend, alive_ * 4, alive_ * 6);
  for (int i = 0; i < alive_; ++i) {
    const Particle& p = particles_[i];
    float t = p.age / p.life;
    // Size is a diameter in world units, so half of it times pixels per unit is the quad's reach
    // from its centre.
    float half = (shrinkOverLife ? p.size * (1 - t) : p.size) * 0.5f * ppu;
    Color c = Color::Lerp(startColor, endColor, t);
    if (fadeOverLife) c.a *= 1 - t;
    Color32 c32 = Color32::From(c);
    Vec2 s = w2s.Apply(p.position);
    Vertex* v = m.vertices + i * 4;
    v[0] = {{s.x - half, s.y - half}, c32, {0, 0}};
    v[1] = {{s.x + half, s.y - half}, c32, {1, 0}};
    v[2] = {{s.x + half, s.y + half}, c32, {1, 1}};
    v[3] = {{s.x - half, s.y + half}, c32, {0, 1}};
    int b = m.base + i * 4;
    int* idx = m.indices + i * 6;
    idx[0] = b;
    idx[1] = b + 1;
    idx[2] = b + 2;
    idx[3] = b;
    idx[4] = b + 2;
    idx[5] = b + 3;
  }
}

}  // namespace engine
