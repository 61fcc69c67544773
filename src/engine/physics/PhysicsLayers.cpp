/*
 * Keeps the layer names and one 32-bit collision row per layer, where bit b of row a says whether
 * layers a and b collide. Names turn into indices by a linear search, and masks are built from
 * those indices. Index checks come before the arrays are touched, and each pair is stored in both
 * rows so that a single row serves as a complete mask.
 */
#include "engine/physics/PhysicsLayers.h"

#include "engine/core/Log.h"

namespace engine {

PhysicsLayers::PhysicsLayers() {
  matrix_.fill(kAll);
  names_[0] = "Default";
  names_[1] = "TransparentFX";
  names_[2] = "Ignore Raycast";
  names_[4] = "Water";
  names_[5] = "UI";
}

int PhysicsLayers::NameToLayer(std::string_view name) const {
  // Unnamed layers hold empty strings, so without this test an empty name would match the first of
  // them, layer 3 after construction.
  if (name.empty()) return -1;
  for (int i = 0; i < kCount; ++i)
    if (names_[i] == name) return i;
  return -1;
}

const std::string& PhysicsLayers::LayerToName(int layer) const {
  static const std::string kNone;
  return IsValid(layer) ? names_[layer] : kNone;
}

bool PhysicsLayers::SetLayerName(int layer, std::string name) {
  if (!IsValid(layer) || name.empty()) {
    Log().warn("PhysicsLayers: cannot name layer {} \"{}\"", layer, name);
    return false;
  }
  // A name belongs to one layer at a time; a second owner would be hidden behind the lower index
  // in NameToLayer.
  int existing = NameToLayer(name);
  if (existing >= 0 && existing != layer) {
    Log().warn("PhysicsLayers: \"{}\" moves from layer {} to layer {}", name, existing, layer);
    names_[existing].clear();
  }
  names_[layer] = std::move(name);
  return true;
}

uint32_t PhysicsLayers::GetMask(std::initializer_list<std::string_view> names) const {
  uint32_t mask = 0;
  // With the default names, {"Water", "UI"} gives 1 << 4 | 1 << 5 = 48.
  for (auto n : names)
    if (int layer = NameToLayer(n); layer >= 0) mask |= 1u << layer;
  return mask;
}

void PhysicsLayers::SetCollision(int a, int b, bool collide) {
  if (!IsValid(a) || !IsValid(b)) {
    Log().warn("PhysicsLayers: no layer pair ({}, {})", a, b);
    return;
  }
  // The table is symmetric: a contact is one decision, whichever side Box2D lists first.
  if (collide) {
    matrix_[a] |= 1u << b;
    matrix_[b] |= 1u << a;
  } else {
    matrix_[a] &= ~(1u << b);
    matrix_[b] &= ~(1u << a);
  }
}

bool PhysicsLayers::GetCollision(int a, int b) const {
  return IsValid(a) && IsValid(b) && (matrix_[a] & (1u << b)) != 0;
}

}  // namespace engine
