// One frame of the game with N balls in flight (game logic, contact messages and physics on the
// null renderer, no drawing) against bare Box2D stepping the same board with the same balls.
//
// The game side is the real scene (see game_board_rig.h): the controller, launcher, blocks, UI and
// every component's frame work. Once all N balls are in flight, the board's Box2D world is copied
// body by body and fixture by fixture into a plain b2World (same shapes, poses, velocities,
// materials, damping, gravity scales, collision matrix as category and mask bits) whose only
// extra is a contact listener that counts. Both then run side by side with the same throw-in rule,
// and the ratio game / bare of the best repetition is printed for every N.
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

#include "engine/physics/Collider2D.h"
#include "game_board_rig.h"

namespace {

using namespace engine;

constexpr int kMeasuredFrames = 600;  // 10 s of play per repetition
constexpr int kRepetitions = 7;
constexpr double kTarget = 1.3;

class BareCounter : public b2ContactListener {
 public:
  long begins = 0;
  void BeginContact(b2Contact*) override { ++begins; }
};

// The board's world, copied into a bare b2World.
class BareMirror {
 public:
  BareMirror(rig::BusyBoard& board, int stepsPerFrame)
      : world_(b2Vec2(0, -10)), throwIn_(board.throwIn()), stepsPerFrame_(stepsPerFrame) {
    Physics2D& physics = *board.engine().Get<Physics2D>();
    velocityIterations_ = physics.velocityIterations;
    positionIterations_ = physics.positionIterations;
    b2World& source = physics.world();
    world_.SetGravity(source.GetGravity());
    world_.SetAllowSleeping(source.GetAllowSleeping());
    world_.SetWarmStarting(source.GetWarmStarting());
    world_.SetContinuousPhysics(source.GetContinuousPhysics());
    world_.SetSubStepping(source.GetSubStepping());
    world_.SetContactListener(&counter_);

    const PhysicsLayers& layers = physics.layers();
    const int flyLayer = physics.NameToLayer(DotWidget::kLayerFly);
    flyFilter_ = FilterFor(layers, flyLayer);
    flyGravity_ = GameConifig::Gravity;
    for (b2Body* b = source.GetBodyList(); b; b = b->GetNext()) Copy(*b, layers);
    if (static_cast<int>(balls_.size()) != board.ballCount())
      rig::Fail("the mirror found " + std::to_string(balls_.size()) + " balls");
    framesLeft_.resize(balls_.size());
    for (size_t i = 0; i < balls_.size(); ++i) framesLeft_[i] = rig::ThrowIn::FirstAllowance(i);
  }

  void Frame() {
    for (int i = 0; i < stepsPerFrame_; ++i) world_.Step(kStep, velocityIterations_, positionIterations_);
    ThrowBallsBackIn();
  }
  int contactCount() const { return world_.GetContactCount(); }
  long contactBegins() const { return counter_.begins; }
  int inFlight() const {
    int n = 0;
    for (b2Body* b : balls_) n += b->IsEnabled();
    return n;
  }

 private:
  static constexpr float kStep = 1.f / 60.f;

  // Our layer keeps the layer number in categoryBits and filters through its matrix; plain Box2D
  // says the same with one bit per layer.
  static b2Filter FilterFor(const PhysicsLayers& layers, int layer) {
    if (layer < 0 || layer >= 16) rig::Fail("layer " + std::to_string(layer) + " has no Box2D category bit");
    b2Filter f;
    f.categoryBits = static_cast<uint16>(1u << layer);
    f.maskBits = static_cast<uint16>(layers.CollisionMask(layer) & 0xFFFFu);
    return f;
  }

  void Copy(b2Body& b, const PhysicsLayers& layers) {
    b2BodyDef def;
    def.type = b.GetType();
    def.position = b.GetPosition();
    def.angle = b.GetAngle();
    def.linearVelocity = b.GetLinearVelocity();
    def.angularVelocity = b.GetAngularVelocity();
    def.linearDamping = b.GetLinearDamping();
    def.angularDamping = b.GetAngularDamping();
    def.allowSleep = b.IsSleepingAllowed();
    def.awake = b.IsAwake();
    def.fixedRotation = b.IsFixedRotation();
    def.bullet = b.IsBullet();
    def.enabled = b.IsEnabled();
    def.gravityScale = b.GetGravityScale();
    b2Body* copy = world_.CreateBody(&def);
    bool isBall = false;
    for (b2Fixture* f = b.GetFixtureList(); f; f = f->GetNext()) {
      b2FixtureDef fd;
      fd.shape = f->GetShape();
      fd.friction = f->GetFriction();
      fd.restitution = f->GetRestitution();
      fd.restitutionThreshold = f->GetRestitutionThreshold();
      fd.density = f->GetDensity();
      fd.isSensor = f->IsSensor();
      fd.filter = FilterFor(layers, f->GetFilterData().categoryBits);
      copy->CreateFixture(&fd);
      auto* collider = reinterpret_cast<Collider2D*>(f->GetUserData().pointer);
      if (collider && collider->gameObject().GetComponent<DotWidget>()) isBall = true;
    }
    if (def.type == b2_dynamicBody) {
      b2MassData mass;
      b.GetMassData(&mass);
      copy->SetMassData(&mass);
    }
    if (isBall) balls_.push_back(copy);
  }

  void ThrowBallsBackIn() {
    for (size_t i = 0; i < balls_.size(); ++i) {
      b2Body* b = balls_[i];
      if (!b->IsEnabled() || !throwIn_.Due(b->GetPosition().y, framesLeft_[i])) continue;
      b->SetTransform({throwIn_.from.x, throwIn_.from.y}, b->GetAngle());
      Vec2 v = throwIn_.Velocity(throwIns_++);
      b->SetLinearVelocity({v.x, v.y});
      b->SetGravityScale(flyGravity_);
      for (b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext())
        if (f->GetFilterData().categoryBits != flyFilter_.categoryBits) f->SetFilterData(flyFilter_);
    }
  }

  b2World world_;
  BareCounter counter_;
  rig::ThrowIn throwIn_;
  std::vector<b2Body*> balls_;
  std::vector<int> framesLeft_;
  b2Filter flyFilter_;
  float flyGravity_ = 1.f;
  int stepsPerFrame_ = 1;
  int velocityIterations_ = 8, positionIterations_ = 3;
  int64_t throwIns_ = 0;
};

// One board at a time: the controller and its pools are single.
struct Current {
  int balls = -1;
  std::unique_ptr<BareMirror> bare;
  std::unique_ptr<rig::BusyBoard> game;
  int stepsPerFrame = 1;
};
Current g_current;

Current& BoardFor(int balls) {
  if (g_current.balls != balls) {
    g_current.bare.reset();
    g_current.game.reset();
    g_current.game = std::make_unique<rig::BusyBoard>(balls);
    // Physics steps the game owes per frame at its time scale; the mirror takes as many.
    const int64_t before = g_current.game->engine().physicsStepCount();
    for (int i = 0; i < 60; ++i) g_current.game->Frame();
    const int64_t steps = g_current.game->engine().physicsStepCount() - before;
    if (steps % 60 != 0 || steps == 0) rig::Fail("the game took " + std::to_string(steps) + " steps in 60 frames");
    g_current.stepsPerFrame = static_cast<int>(steps / 60);
    g_current.bare = std::make_unique<BareMirror>(*g_current.game, g_current.stepsPerFrame);
    g_current.balls = balls;
  }
  return g_current;
}

void GameFrame(benchmark::State& state) {
  Current& c = BoardFor(static_cast<int>(state.range(0)));
  rig::BusyBoard& board = *c.game;
  Physics2D& physics = *board.engine().Get<Physics2D>();
  int64_t contacts = 0;
  const int64_t throwIns = board.throwIns();
  for (auto _ : state) {
    board.Frame();
    contacts += physics.world().GetContactCount();
  }
  const double frames = static_cast<double>(state.iterations());
  state.counters["contacts"] = static_cast<double>(contacts) / frames;
  state.counters["in_flight"] = board.inFlight();
  state.counters["caught"] = board.caughtBalls();
  state.counters["throw_ins/frame"] = static_cast<double>(board.throwIns() - throwIns) / frames;
  state.counters["steps/frame"] = c.stepsPerFrame;
}

void BareFrame(benchmark::State& state) {
  Current& c = BoardFor(static_cast<int>(state.range(0)));
  BareMirror& bare = *c.bare;
  int64_t contacts = 0;
  for (auto _ : state) {
    bare.Frame();
    contacts += bare.contactCount();
  }
  state.counters["contacts"] = static_cast<double>(contacts) / static_cast<double>(state.iterations());
  state.counters["in_flight"] = bare.inFlight();
  state.counters["steps/frame"] = c.stepsPerFrame;
}

// Keeps the console output and collects every repetition's time for the ratios. The best
// repetition of each side is the one least disturbed by other work on the machine.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  RatioReporter() : ConsoleReporter(::isatty(1) ? OO_ColorTabular : OO_Tabular) {}
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& r : runs)
      if (r.run_type == Run::RT_Iteration && r.iterations > 0)
        times_[r.run_name.function_name + "/" + r.run_name.args].push_back(r.GetAdjustedCPUTime());
    ConsoleReporter::ReportRuns(runs);
  }

  // Returns false when a ratio misses the target.
  bool PrintRatios(const std::vector<int>& sizes) const {
    std::fflush(stdout);
    std::printf("\none frame of game logic plus physics / bare Box2D stepping the same board (target <= %.1f)\n",
                kTarget);
    bool met = true;
    for (int n : sizes) {
      auto ours = times_.find("game_frame/game/" + std::to_string(n));
      auto bare = times_.find("game_frame/bare/" + std::to_string(n));
      if (ours == times_.end() || bare == times_.end()) continue;
      double best = rig::Best(ours->second) / rig::Best(bare->second);
      double median = rig::Median(ours->second) / rig::Median(bare->second);
      met = met && best <= kTarget;
      std::printf("ratio N=%d: %.3f (best of %zu; medians %.3f)  game %.1f us, bare %.1f us per frame  %s\n", n,
                  best, ours->second.size(), median, rig::Best(ours->second), rig::Best(bare->second),
                  best <= kTarget ? "met" : "NOT MET");
    }
    return met;
  }

 private:
  std::map<std::string, std::vector<double>> times_;
};

}  // namespace

int main(int argc, char** argv) {
  const std::vector<int> sizes{100, 500, 1000};
  // Game and bare alternate on one board, so a busy machine slows both alike.
  for (int n : sizes)
    for (int rep = 0; rep < kRepetitions; ++rep) {
      benchmark::RegisterBenchmark("game_frame/game", GameFrame)
          ->Arg(n)->Iterations(kMeasuredFrames)->Unit(benchmark::kMicrosecond);
      benchmark::RegisterBenchmark("game_frame/bare", BareFrame)
          ->Arg(n)->Iterations(kMeasuredFrames)->Unit(benchmark::kMicrosecond);
    }
  benchmark::Initialize(&argc, argv);
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  reporter.PrintRatios(sizes);
  g_current = Current{};
  benchmark::Shutdown();
  return 0;
}
