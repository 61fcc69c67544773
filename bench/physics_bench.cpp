// The physics step of a board-like scene, through our layer and through bare Box2D, side by side.
// Six columns by nine rows with about half the cells holding a block (boxes, circles, polygons),
// side walls and a roof, and N balls streaming from one launch point, one every 0.1 s, at a fixed
// speed with a small angle spread; a ball that leaves at the bottom is teleported back and
// launched again. Balls never collide with balls. Timing starts once all N balls are in play.
// After the runs the ratio ours / bare is printed for every N.
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <cmath>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/PhysicsMaterial2D.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/physics/Rigidbody2D.h"

namespace {

using namespace engine;

constexpr float kDt = 1.f / 60.f;
constexpr int kStepsPerLaunch = 6;  // 0.1 s
constexpr float kSpeed = 10.f;      // world units per second
constexpr float kBallRadius = 16.f;  // canvas units
constexpr float kCanvasScale = 0.01f;
constexpr float kBottom = -7.f;
constexpr int kMeasuredSteps = 600;
const Vec2 kLaunch{0.f, 560.f};  // canvas units

enum class Shape { Box, Circle, Triangle, Pentagon };
struct Block {
  Vec2 pos;  // canvas units
  float degrees;
  Shape shape;
};

// The same board for both worlds, drawn from a fixed little generator.
struct Layout {
  std::vector<Block> blocks;
  Layout() {
    uint32_t s = 12345;
    auto next = [&s] { return s = s * 1664525u + 1013904223u; };
    const float cell = 680.f / 6.f;
    for (int row = 0; row < 9; ++row)
      for (int col = 0; col < 6; ++col) {
        if (next() >> 31) continue;  // about half the cells
        Vec2 pos{-340.f + cell * (col + 0.5f), -520.f + cell * row};
        blocks.push_back({pos, static_cast<float>(next() % 90) - 45.f, static_cast<Shape>(next() >> 30)});
      }
  }
  static std::vector<Vec2> Outline(Shape shape) {  // canvas units, around the block's centre
    int corners = shape == Shape::Triangle ? 3 : 5;
    std::vector<Vec2> pts;
    for (int i = 0; i < corners; ++i) {
      float a = 1.5707963f + 6.2831853f * i / corners;
      pts.push_back({46.f * std::cos(a), 46.f * std::sin(a)});
    }
    return pts;
  }
};

struct Wall {
  Vec2 pos, size;  // canvas units
};
const Wall kWalls[] = {{{-370, 0}, {40, 1400}}, {{370, 0}, {40, 1400}}, {{0, 660}, {780, 40}}};

Vec2 LaunchVelocity(int launchNumber) {
  float spread = static_cast<float>((launchNumber * 37) % 13 - 6);  // -6 … 6 degrees
  float a = (270.f + spread) * kDeg2Rad;
  return {kSpeed * std::cos(a), kSpeed * std::sin(a)};
}

// ---- through our layer ----------------------------------------------------------------------

// What a game ball or block does with its contacts, reduced to counting them.
struct ContactCounter : Component {
  long* counter;
  explicit ContactCounter(long* c) : counter(c) {}
  void OnCollisionEnter2D(const Collision2D&) override { ++*counter; }
};

class OurBoard {
 public:
  explicit OurBoard(int balls) {
    physics_.SetLayerName(8, "ball");
    physics_.SetLayerCollision(8, 8, false);
    SceneObject* canvas = engine_.scene().Create("Canvas");
    canvas->SetLocalScale({kCanvasScale, kCanvasScale, 1});
    auto bounce = std::make_shared<PhysicsMaterial2D>(0.6f, 0.f);
    for (const Wall& w : kWalls) Piece(canvas, w.pos, 0)->AddComponent<BoxCollider2D>(w.size);
    for (const Block& b : Layout().blocks) {
      SceneObject* o = Piece(canvas, b.pos, b.degrees);
      if (b.shape == Shape::Box) o->AddComponent<BoxCollider2D>(Vec2{92, 92});
      if (b.shape == Shape::Circle) o->AddComponent<CircleCollider2D>(46.f);
      if (b.shape >= Shape::Triangle) o->AddComponent<PolygonCollider2D>(Layout::Outline(b.shape));
      o->AddComponent<ContactCounter>(&contacts_);
    }
    SceneObject* dots = engine_.scene().Create("dots", canvas);
    for (int i = 0; i < balls; ++i) {
      SceneObject* o = Piece(dots, kLaunch, 0);
      o->SetLayer(8);
      auto* rb = o->AddComponent<Rigidbody2D>();
      rb->SetSimulated(false);
      rb->SetSharedMaterial(bounce);
      o->AddComponent<CircleCollider2D>(kBallRadius);
      o->AddComponent<ContactCounter>(&contacts_);
      balls_.push_back(rb);
    }
  }

  void Step() {
    if (step_++ % kStepsPerLaunch == 0 && launched_ < static_cast<int>(balls_.size())) {
      Launch(*balls_[launched_]);
      balls_[launched_++]->SetSimulated(true);
    }
    physics_.FixedStep(engine_, kDt);
    for (int i = 0; i < launched_; ++i)
      if (balls_[i]->position().y < kBottom) Launch(*balls_[i]);
  }
  bool allInPlay() const { return launched_ == static_cast<int>(balls_.size()); }
  long contacts() const { return contacts_; }

 private:
  SceneObject* Piece(SceneObject* parent, Vec2 pos, float degrees) {
    SceneObject* o = engine_.scene().Create("piece", parent);
    o->SetLocalPosition({pos, 0});
    o->SetLocalRotation(degrees);
    return o;
  }
  void Launch(Rigidbody2D& rb) {
    rb.gameObject().SetLocalPosition({kLaunch, 0});  // teleports the body
    rb.SetVelocity(LaunchVelocity(launches_++));
  }

  Engine engine_;
  Physics2D& physics_ = engine_.Add(std::make_unique<Physics2D>());
  std::vector<Rigidbody2D*> balls_;
  long contacts_ = 0;
  int step_ = 0, launched_ = 0, launches_ = 0;
};

// ---- bare Box2D -----------------------------------------------------------------------------

class BareCounter : public b2ContactListener {
 public:
  long contacts = 0;
  void BeginContact(b2Contact*) override { contacts += 2; }  // both sides hear it
};

class BareBoard {
 public:
  explicit BareBoard(int balls) : world_({0.f, -9.81f}) {
    world_.SetContactListener(&counter_);
    for (const Wall& w : kWalls) {
      b2PolygonShape box;
      box.SetAsBox(w.size.x * kCanvasScale * 0.5f, w.size.y * kCanvasScale * 0.5f);
      StaticBody(w.pos, 0, box);
    }
    for (const Block& b : Layout().blocks) {
      if (b.shape == Shape::Box) {
        b2PolygonShape box;
        box.SetAsBox(0.46f, 0.46f);
        StaticBody(b.pos, b.degrees, box);
      } else if (b.shape == Shape::Circle) {
        b2CircleShape circle;
        circle.m_radius = 0.46f;
        StaticBody(b.pos, b.degrees, circle);
      } else {
        std::vector<b2Vec2> pts;
        for (Vec2 p : Layout::Outline(b.shape)) pts.push_back({p.x * kCanvasScale, p.y * kCanvasScale});
        b2PolygonShape poly;
        poly.Set(pts.data(), static_cast<int>(pts.size()));
        StaticBody(b.pos, b.degrees, poly);
      }
    }
    b2CircleShape ball;
    ball.m_radius = kBallRadius * kCanvasScale;
    for (int i = 0; i < balls; ++i) {
      b2BodyDef def;
      def.type = b2_dynamicBody;
      def.position = {kLaunch.x * kCanvasScale, kLaunch.y * kCanvasScale};
      def.enabled = false;
      b2Body* body = world_.CreateBody(&def);
      b2FixtureDef fd = Fixture(&ball);
      fd.density = 1.f;
      fd.restitution = 0.6f;
      fd.friction = 0.f;
      fd.filter.categoryBits = 2;
      fd.filter.maskBits = 1;  // walls and blocks only
      body->CreateFixture(&fd);
      balls_.push_back(body);
    }
  }

  void Step() {
    if (step_++ % kStepsPerLaunch == 0 && launched_ < static_cast<int>(balls_.size())) {
      Launch(*balls_[launched_]);
      balls_[launched_++]->SetEnabled(true);
    }
    world_.Step(kDt, 8, 3);
    for (int i = 0; i < launched_; ++i)
      if (balls_[i]->GetPosition().y < kBottom) Launch(*balls_[i]);
  }
  bool allInPlay() const { return launched_ == static_cast<int>(balls_.size()); }
  long contacts() const { return counter_.contacts; }

 private:
  static b2FixtureDef Fixture(const b2Shape* shape) {
    b2FixtureDef fd;
    fd.shape = shape;
    fd.friction = 0.4f;
    fd.restitutionThreshold = Physics2D::kRestitutionThreshold;
    fd.filter.categoryBits = 1;
    return fd;
  }
  void StaticBody(Vec2 canvasPos, float degrees, const b2Shape& shape) {
    b2BodyDef def;
    def.position = {canvasPos.x * kCanvasScale, canvasPos.y * kCanvasScale};
    def.angle = degrees * kDeg2Rad;
    b2FixtureDef fd = Fixture(&shape);
    world_.CreateBody(&def)->CreateFixture(&fd);
  }
  void Launch(b2Body& body) {
    body.SetTransform({kLaunch.x * kCanvasScale, kLaunch.y * kCanvasScale}, 0.f);
    Vec2 v = LaunchVelocity(launches_++);
    body.SetLinearVelocity({v.x, v.y});
  }

  b2World world_;
  BareCounter counter_;
  std::vector<b2Body*> balls_;
  int step_ = 0, launched_ = 0, launches_ = 0;
};

// ---- runs -----------------------------------------------------------------------------------

// Each board is built and warmed up once and then kept: every repetition measures further steps
// of the same running volley, so the repetitions cost no second warm-up.
template <class Board>
Board& WarmBoard(int n) {
  static std::map<int, std::unique_ptr<Board>> boards;
  auto& board = boards[n];
  if (!board) {
    board = std::make_unique<Board>(n);
    while (!board->allInPlay()) board->Step();
    for (int i = 0; i < 120; ++i) board->Step();  // let the last ones spread out
  }
  return *board;
}

template <class Board>
void RunBoard(benchmark::State& state) {
  Board& board = WarmBoard<Board>(static_cast<int>(state.range(0)));
  const long before = board.contacts();
  for (auto _ : state) board.Step();
  state.SetItemsProcessed(state.iterations());
  state.counters["contacts/step"] =
      static_cast<double>(board.contacts() - before) / static_cast<double>(state.iterations());
}

// Keeps the console output and remembers the best time of every run for the ratios: on a shared
// machine the fastest repetition is the one least disturbed by others.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& r : runs) {
      if (r.run_type != Run::RT_Iteration || r.iterations == 0) continue;
      std::string name = r.run_name.function_name + "/" + r.run_name.args;
      double t = r.GetAdjustedCPUTime();
      auto [it, fresh] = best_.emplace(name, t);
      if (!fresh && t < it->second) it->second = t;
    }
    ConsoleReporter::ReportRuns(runs);
  }
  void PrintRatios(const std::vector<int>& sizes) const {
    std::fflush(stdout);
    std::printf("\n");
    for (int n : sizes) {
      auto ours = best_.find("physics_step/ours/" + std::to_string(n));
      auto bare = best_.find("physics_step/bare/" + std::to_string(n));
      if (ours == best_.end() || bare == best_.end() || bare->second <= 0) continue;
      std::printf("ratio N=%d: %.3f\n", n, ours->second / bare->second);
    }
  }

 private:
  std::map<std::string, double> best_;
};

}  // namespace

int main(int argc, char** argv) {
  const std::vector<int> sizes{100, 500, 1000};
  // Ours and bare alternate, so a busy machine slows both alike.
  for (int rep = 0; rep < 7; ++rep)
    for (int n : sizes) {
      benchmark::RegisterBenchmark("physics_step/ours", RunBoard<OurBoard>)
          ->Arg(n)->Iterations(kMeasuredSteps)->Unit(benchmark::kMicrosecond);
      benchmark::RegisterBenchmark("physics_step/bare", RunBoard<BareBoard>)
          ->Arg(n)->Iterations(kMeasuredSteps)->Unit(benchmark::kMicrosecond);
    }
  benchmark::Initialize(&argc, argv);
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  reporter.PrintRatios(sizes);
  benchmark::Shutdown();
  return 0;
}
