#pragma once

namespace engine {
class Engine;
class SceneObject;
}  // namespace engine

class ShopPanel;

// The ball shop with its grid of skin tiles. Built inactive, tiles included.
ShopPanel* BuildShopPanel(engine::Engine& engine, engine::SceneObject& canvas);
