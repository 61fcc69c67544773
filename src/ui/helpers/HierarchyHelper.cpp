/*
 * Attaches objects with a neutral transform and searches a scene tree by name.
 */
#include "ui/helpers/HierarchyHelper.h"

#include "engine/core/SceneObject.h"

void HierarchyHelper::setChildToPerent(engine::SceneObject& child, engine::SceneObject& perent) {
  child.SetParent(&perent, false);
  child.SetLocalPosition({0, 0, 0});
  child.SetLocalEulerAngles({0, 0, 0});
  child.SetLocalScale({1, 1, 1});
}

// Each recursion starts with that child's own path lookup, so a path relative to a deeper object
// is found as well. The first child's whole subtree is searched before the second child.
engine::SceneObject* HierarchyHelper::FindObjWithOwn(engine::SceneObject& parent, std::string_view name) {
  if (auto* found = parent.Find(name)) return found;
  for (auto* c : parent.children()) {
    if (c->name() == name) return c;
    if (auto* deeper = FindObjWithOwn(*c, name)) return deeper;
  }
  return nullptr;
}
