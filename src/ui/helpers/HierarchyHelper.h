#pragma once
#include <string_view>

namespace engine {
class SceneObject;
}

// Small scene-tree utilities of the panels.
class HierarchyHelper {
 public:
  // Puts child under perent at its origin: no offset, no turn, scale one.
  static void setChildToPerent(engine::SceneObject& child, engine::SceneObject& perent);
  // parent's own path lookup of name, else the first descendant so named, depth first; null for none.
  static engine::SceneObject* FindObjWithOwn(engine::SceneObject& parent, std::string_view name);
};
