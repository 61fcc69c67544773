#pragma once
#include <string>
#include <string_view>

namespace engine {
class SceneObject;
class UIButton;
class UIText;
}  // namespace engine

// The few lookups every panel of the dialogs repeats: a text by key in the language's font, and
// children found by path. All of them accept missing objects (a scene without that part).
namespace PanelText {

void SetKey(engine::UIText* text, std::string_view key, const std::string& suffix = {});
void SetShown(engine::SceneObject* obj, bool on);
engine::UIText* TextAt(engine::SceneObject& root, std::string_view path);
engine::UIButton* ButtonAt(engine::SceneObject& root, std::string_view path);

}  // namespace PanelText
