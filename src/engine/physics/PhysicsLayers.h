#pragma once
#include <array>
#include <initializer_list>
#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

// Named layers (0 … 31) and the one table that says which layers collide with which.
// Every pair collides until told otherwise.
class PhysicsLayers {
 public:
  static constexpr int kCount = 32;
  static constexpr uint32_t kAll = 0xFFFFFFFFu;

  PhysicsLayers();

  int NameToLayer(std::string_view name) const;  // -1 when no layer has the name
  const std::string& LayerToName(int layer) const;  // "" for an unnamed or invalid layer
  bool SetLayerName(int layer, std::string name);   // false for an invalid layer or an empty name
  // Mask with the bits of the named layers; unknown names add nothing.
  uint32_t GetMask(std::initializer_list<std::string_view> names) const;

  void SetCollision(int a, int b, bool collide);
  bool GetCollision(int a, int b) const;
  uint32_t CollisionMask(int layer) const { return IsValid(layer) ? matrix_[layer] : 0u; }

  static bool IsValid(int layer) { return layer >= 0 && layer < kCount; }

 private:
  std::array<std::string, kCount> names_;
  std::array<uint32_t, kCount> matrix_;
};

}  // namespace engine
