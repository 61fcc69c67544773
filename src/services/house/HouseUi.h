#pragma once
#include <functional>
#include <string>

#include "engine/core/Math.h"

namespace engine {
class Scene;
class SceneObject;
class UIButton;
class UIImage;
class UIText;
}  // namespace engine

// The few building blocks the service screens are made of, in the look of the rest of the game:
// navy rounded cards, white bold text, neon accents.
struct HouseUi {
  static const engine::Color kCard;
  static const engine::Color kAccent;
  static const engine::Color kDiamond;
  static const engine::Color kShade;

  // The text of a language key in the current language (the key itself when there is none).
  static std::string Text(const char* key);

  static engine::SceneObject* Node(engine::Scene& scene, engine::SceneObject* parent, const std::string& name,
                                   engine::Vec2 at, engine::Vec2 size);
  // A full-size node stretched over its parent's rect.
  static engine::SceneObject* Fill(engine::Scene& scene, engine::SceneObject* parent, const std::string& name);
  static engine::UIText* Label(engine::Scene& scene, engine::SceneObject* parent, const std::string& name,
                               engine::Vec2 at, engine::Vec2 size, float fontSize, engine::Color color,
                               const std::string& text);
  // The same, showing a language key: the text follows a language switch and shrinks to fit.
  static engine::UIText* LabelKey(engine::Scene& scene, engine::SceneObject* parent, const std::string& name,
                                  engine::Vec2 at, engine::Vec2 size, float fontSize, engine::Color color,
                                  const char* key);
  static engine::UIImage* Card(engine::Scene& scene, engine::SceneObject* parent, const std::string& name,
                               engine::Vec2 at, engine::Vec2 size, engine::Color color, float corner);
  // A flat colour rectangle that catches the pointer (a backdrop that stops touches going through).
  static engine::UIImage* Shade(engine::Scene& scene, engine::SceneObject* parent, const std::string& name,
                                engine::Vec2 size, engine::Color color);
  // A rounded button with a caption (its child "Text").
  static engine::UIButton* Button(engine::Scene& scene, engine::SceneObject* parent, const std::string& name,
                                  engine::Vec2 at, engine::Vec2 size, engine::Color color, const std::string& caption,
                                  std::function<void()> onClick);
  static engine::UIButton* ButtonKey(engine::Scene& scene, engine::SceneObject* parent, const std::string& name,
                                     engine::Vec2 at, engine::Vec2 size, engine::Color color, const char* key,
                                     std::function<void()> onClick);
};
