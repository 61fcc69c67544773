#pragma once
#include <functional>
#include <string>

#include "engine/core/Math.h"
#include "engine/ui/UIText.h"

namespace engine {
class Scene;
class SceneObject;
class UIButton;
class UIImage;
class Animator;
class TweenAnimation;
}  // namespace engine

// The small set of shapes every screen is built from, in the board's navy-and-neon look: rounded
// cards, pill buttons with a caption, labels and icons. Sizes are in canvas units.
namespace UiKit {

inline const engine::Color kNavy = engine::Color::RGB8(20, 26, 64, 235);
inline const engine::Color kCard = engine::Color::RGB8(28, 36, 86, 250);
inline const engine::Color kAccent = engine::Color::RGB8(255, 214, 102);
inline const engine::Color kDiamond = engine::Color::RGB8(94, 234, 255);
inline const engine::Color kPink = engine::Color::RGB8(255, 94, 160);
inline const engine::Color kGreen = engine::Color::RGB8(72, 222, 150);
inline const engine::Color kBlue = engine::Color::RGB8(64, 150, 255);
inline const engine::Color kSoft = engine::Color(0.78f, 0.84f, 1, 1);

// The text of a key in the current language (the key itself without languages).
std::string Text(const char* key);

// Keeps a label in the language in use: it shows key's text now and after every switch.
engine::UIText* Localize(engine::UIText* text, const char* key);
// The same for a button's caption.
engine::UIButton* Localize(engine::UIButton* button, const char* key);

engine::SceneObject* Node(engine::Scene& scene, engine::SceneObject* parent, const std::string& name,
                          engine::Vec2 at, engine::Vec2 size);
// Keeps a node placed for a screen whose top (or bottom) edge was at edgeY where it is relative
// to that edge, so it stays by the edge when the window changes shape.
engine::SceneObject* PinTop(engine::SceneObject* node, float edgeY);
engine::SceneObject* PinBottom(engine::SceneObject* node, float edgeY);
engine::SceneObject* Stretched(engine::Scene& scene, engine::SceneObject* parent, const std::string& name);
engine::UIText* Label(engine::Scene& scene, engine::SceneObject* parent, const std::string& name, engine::Vec2 at,
                      engine::Vec2 size, float fontSize, engine::Color color, const std::string& text,
                      engine::HorizontalAlign align = engine::HorizontalAlign::Center);
// A rounded box; raycast false so it never swallows a touch meant for what is under it.
engine::UIImage* Box(engine::Scene& scene, engine::SceneObject* parent, const std::string& name, engine::Vec2 at,
                     engine::Vec2 size, engine::Color color, float corner);
// A full-size image under parent that catches every touch (overlays block the board behind).
engine::UIImage* Dim(engine::Scene& scene, engine::SceneObject* parent, engine::Color color);
engine::UIImage* Icon(engine::Scene& scene, engine::SceneObject* parent, const std::string& name,
                      const std::string& sprite, engine::Vec2 at, engine::Vec2 size);
// A pill button with a caption ("Text" child); the listener runs on a click.
engine::UIButton* Button(engine::Scene& scene, engine::SceneObject* parent, const std::string& name, engine::Vec2 at,
                         engine::Vec2 size, engine::Color color, const std::string& caption, float fontSize,
                         std::function<void()> onClick = {});
// A label showing a symbol (gear, crown, arrows) in a face that has them.
engine::UIText* Glyph(engine::Scene& scene, engine::SceneObject* parent, const std::string& name, engine::Vec2 at,
                      float size, engine::Color color, const std::string& glyph);
// A picture button (a glyph drawn in a disc).
engine::UIButton* RoundButton(engine::Scene& scene, engine::SceneObject* parent, const std::string& name,
                              engine::Vec2 at, float diameter, engine::Color color, const std::string& glyph,
                              std::function<void()> onClick = {});

// The "off" face of a switch: its own symbol, dimmed and struck through (a bare cross reads as
// "close"); the stroke is drawn, so it is the same in every language's font.
engine::SceneObject* OffFace(engine::Scene& scene, engine::SceneObject* parent, float size, const std::string& glyph);

// The animator a panel switches with: its "In" and "Out" states play the clips' in and out
// animations in real time (the game behind a panel is often frozen).
engine::Animator* SwitchAnimator(engine::TweenAnimation& clips);

}  // namespace UiKit
