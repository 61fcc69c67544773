#include "engine/physics/ConvexOutline.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

float Cross(Vec2 o, Vec2 a, Vec2 b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); }

// Turns that are this flat count as straight, so Box2D never sees a sliver edge.
constexpr float kFlatTurn = 1e-7f;

}  // namespace

void ConvexOutline::Hull(const std::vector<Vec2>& points, std::vector<Vec2>& hull) {
  hull.clear();
  std::vector<Vec2> sorted;
  sorted.reserve(points.size());
  for (Vec2 p : points)
    if (std::isfinite(p.x) && std::isfinite(p.y)) sorted.push_back(p);
  std::sort(sorted.begin(), sorted.end(), [](Vec2 a, Vec2 b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
  const float weld2 = kWeldDistance * kWeldDistance;
  std::vector<Vec2> unique;
  for (Vec2 p : sorted) {
    bool near = false;
    for (Vec2 q : unique)
      if ((p - q).SqrMagnitude() < weld2) near = true;
    if (!near) unique.push_back(p);
  }
  if (unique.size() < 3) return;

  // Andrew's monotone chain: lower hull then upper hull, dropping straight and clockwise turns.
  std::vector<Vec2> chain(unique.size() * 2);
  size_t k = 0;
  for (size_t i = 0; i < unique.size(); ++i) {
    while (k >= 2 && Cross(chain[k - 2], chain[k - 1], unique[i]) <= kFlatTurn) --k;
    chain[k++] = unique[i];
  }
  for (size_t i = unique.size() - 1, lower = k + 1; i-- > 0;) {
    while (k >= lower && Cross(chain[k - 2], chain[k - 1], unique[i]) <= kFlatTurn) --k;
    chain[k++] = unique[i];
  }
  chain.resize(k - 1);  // the last point repeats the first
  if (chain.size() < 3 || Area(chain) < kMinArea) return;
  hull = std::move(chain);
}

void ConvexOutline::AppendPieces(const std::vector<Vec2>& hull, std::vector<ColliderShape>& out) {
  const int n = static_cast<int>(hull.size());
  if (n < 3) return;
  // A fan around corner 0: each piece takes the next six corners and shares an edge with the last.
  for (int start = 1; start + 1 < n; start += ColliderShape::kMaxVertices - 2) {
    ColliderShape piece;
    piece.kind = ColliderShape::Kind::Polygon;
    piece.vertices[0] = hull[0];
    piece.count = 1;
    for (int i = start; i < n && piece.count < ColliderShape::kMaxVertices; ++i)
      piece.vertices[piece.count++] = hull[i];
    std::vector<Vec2> check(piece.vertices.begin(), piece.vertices.begin() + piece.count);
    if (piece.count >= 3 && Area(check) >= kMinArea) out.push_back(piece);
  }
}

float ConvexOutline::Area(const std::vector<Vec2>& polygon) {
  float twice = 0;
  for (size_t i = 0; i < polygon.size(); ++i) {
    Vec2 a = polygon[i], b = polygon[(i + 1) % polygon.size()];
    twice += a.x * b.y - b.x * a.y;
  }
  return 0.5f * twice;
}

}  // namespace engine
