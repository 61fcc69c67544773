/*
 * Builds the game with a null renderer for each window size and language, opens its screens one
 * after another and lists texts that overflow their box, are drawn too small, leave the window or
 * overlap other texts or buttons. LayoutCheck::Run goes through the combinations, CheckOne makes
 * an engine and a data folder for one of them, and Checker measures what a screen shows. Some game
 * state outlives an engine in process-wide objects, so these are reset before the next engine is
 * made. Problems go to out; a failed build goes to err and decides the exit status.
 */
#include "app/LayoutCheck.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <ostream>

#include <fmt/format.h>
#include <unistd.h>

#include "app/Bootstrap.h"
#include "app/RunOptions.h"
#include "data/GameConifig.h"
#include "data/TuningData.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIText.h"
#include "lang/CultureInfo.h"
#include "lang/MyLangage.h"
#include "scene/GameScene.h"
#include "services/AdGroup.h"
#include "services/GameCenterManager.h"
#include "services/house/ConsentDialog.h"
#include "services/house/HouseAdLayer.h"
#include "services/house/HouseBanner.h"
#include "services/house/HouseInterstitialOverlay.h"
#include "services/house/HouseVideoOverlay.h"
#include "services/leaderboard/LeaderboardScreen.h"
#include "storage/GameUser.h"
#include "storage/InitScript.h"
#include "storage/Storage.h"
#include "ui/panels/GamePanel.h"

namespace fs = std::filesystem;
using engine::SceneObject;

namespace {

constexpr int kSettleFrames = 60;        // every entrance tween is over after a second
constexpr float kReadablePx = 12.f;      // at 450x800; scaled with the window
constexpr float kSlackPx = 1.5f;         // rounding of glyph boxes
// Nine digits, and still within a 32-bit int, so the cast for the diamonds in FillUp loses
// nothing.
constexpr int64_t kLongNumber = 999'999'999;

struct Box {
  float x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // window pixels, y down
  float Area() const { return std::max(0.f, x1 - x0) * std::max(0.f, y1 - y0); }
  Box Intersect(const Box& o) const { return {std::max(x0, o.x0), std::max(y0, o.y0), std::min(x1, o.x1), std::min(y1, o.y1)}; }
};

// Drops the state that is held per process rather than per engine. Without it a second engine
// would start with the user, storage and settings of the one before.
void ForgetProcess() {
  InitScript::Reset();
  Storage::Reset();
  GameUser::ResetInstance();
  GameConifig::Reset();
}

// The window rectangle of a local rectangle of obj.
Box ScreenBox(const SceneObject& obj, const engine::Camera& camera, float x0, float y0, float x1, float y1) {
  // Starts inside out, so the first corner sets all four sides. All four corners are taken because
  // a rotated or mirrored object can have its extremes at any of them.
  Box b{1e9f, 1e9f, -1e9f, -1e9f};
  for (engine::Vec2 c : {engine::Vec2{x0, y0}, engine::Vec2{x1, y0}, engine::Vec2{x0, y1}, engine::Vec2{x1, y1}}) {
    const engine::Vec2 s = camera.WorldToScreen(obj.TransformPoint(c));
    b.x0 = std::min(b.x0, s.x);
    b.y0 = std::min(b.y0, s.y);
    b.x1 = std::max(b.x1, s.x);
    b.y1 = std::max(b.y1, s.y);
  }
  return b;
}

std::string PathOf(const SceneObject& obj, const SceneObject& screen) {
  std::string path = obj.name();
  for (const SceneObject* o = obj.parent(); o && o != &screen; o = o->parent()) path = o->name() + "/" + path;
  return path;
}

// The search starts at obj itself, so a text on the button's own object counts as the button's;
// the nearest button wins.
const SceneObject* ButtonAbove(const SceneObject& obj) {
  for (const SceneObject* o = &obj; o; o = o->parent())
    if (o->GetComponent<engine::UIButton>()) return o;
  return nullptr;
}

// An object counts as its own ancestor here, which lets Overlaps skip a text that sits on the
// button object itself.
bool IsAncestor(const SceneObject* maybe, const SceneObject& of) {
  for (const SceneObject* o = &of; o; o = o->parent())
    if (o == maybe) return true;
  return false;
}

struct Drawn {
  engine::UIText* text;
  Box box;  // where its glyphs are
};

class Checker {
 public:
  Checker(engine::Engine& engine, std::string where, std::ostream& out) : engine_(engine), where_(std::move(where)), out_(out) {
    auto* render = engine.Get<engine::RenderSystem>();
    camera_ = &render->camera();
    w_ = static_cast<float>(render->renderer().width());
    h_ = static_cast<float>(render->renderer().height());
    // The tighter side sets the scale: 1080x2400 gives min(2.4, 3) and so 28.8 px, while 1280x720
    // gives min(2.84, 0.9) and so 10.8 px.
    minPx_ = kReadablePx * std::min(w_ / 450.f, h_ / 800.f);
  }

  // Checks every visible text under screen; returns the number of problems listed.
  int Check(const std::string& name, SceneObject& screen) {
    int problems = 0;
    std::vector<engine::UIText*> texts;
    screen.GetComponentsInChildren(texts);
    std::vector<Drawn> drawn;
    for (engine::UIText* t : texts) {
      if (!t->isActiveAndEnabled() || t->text.empty() || t->color.a < 0.05f) continue;
      if (std::all_of(t->text.begin(), t->text.end(), [](char c) { return c == ' '; })) continue;
      const engine::Rect r = t->localRect();
      const float fitted = t->FittedFontSize();
      const float given = t->fontSize;
      // Measure reads the size and wrap from the text itself, so both are changed for the
      // measuring and put back afterwards; the scene goes on to run more frames with this same
      // text.
      t->fontSize = fitted;  // measured as drawn
      const engine::Vec2 size = t->Measure();
      const bool wrap = t->wrap;
      t->wrap = false;
      const float oneLine = t->Measure().y;  // a title's line box may stand out of a tight rect
      t->wrap = wrap;
      t->fontSize = given;
      const SceneObject& obj = t->gameObject();
      const engine::Vec2 o = camera_->WorldToScreen(obj.TransformPoint({0, 0}));
      const engine::Vec2 up = camera_->WorldToScreen(obj.TransformPoint({0, 1}));
      // The length of one local unit on the screen, taken along the object's up direction so that
      // rotation does not matter.
      const float pxPerUnit = std::hypot(up.x - o.x, up.y - o.y);
      if (pxPerUnit <= 0) continue;  // scaled to nothing: not shown
      auto report = [&](const std::string& what) {
        out_ << fmt::format("{} {}: {} \"{}\": {}\n", where_, name, PathOf(obj, screen), t->text, what);
        ++problems;
      };
      // The box is compared in local units, so the pixel slack is converted: at 0.5 px per unit,
      // 1.5 px become 3 units.
      const float slack = kSlackPx / pxPerUnit;
      // Height counts only for several lines. With a line height of 20, a measured height of 40
      // passes the limit of 30 and is held to the box, while a single line may stand out of it.
      const bool lines = size.y > oneLine * 1.5f;
      if (size.x > r.width + slack || (lines && size.y > r.height + slack))
        report(fmt::format("{:.0f}x{:.0f} does not fit its {:.0f}x{:.0f} box", size.x, size.y, r.width, r.height));
      // The small allowance keeps rounding from reporting a text that prints as exactly the
      // minimum.
      if (fitted * pxPerUnit < minPx_ - 0.05f)
        report(fmt::format("drawn at {:.1f} px, below {:.1f}", fitted * pxPerUnit, minPx_));
      // Where the glyphs go inside the box.
      float x0 = r.x, y0 = r.y + (r.height - size.y) / 2;
      if (t->align == engine::HorizontalAlign::Center) x0 = r.x + (r.width - size.x) / 2;
      if (t->align == engine::HorizontalAlign::Right) x0 = r.x + r.width - size.x;
      // The size is limited to the rectangle's, so the excess of a text already reported as too
      // big does not enlarge the box used for the window and overlap checks.
      const Box b = ScreenBox(obj, *camera_, x0, y0, x0 + std::min(size.x, r.width), y0 + std::min(size.y, r.height));
      if (b.x0 < -kSlackPx || b.y0 < -kSlackPx || b.x1 > w_ + kSlackPx || b.y1 > h_ + kSlackPx)
        report("leaves the window");
      drawn.push_back({t, b});
    }
    // Needs the boxes of the whole screen, so it runs after the loop.
    problems += Overlaps(name, screen, drawn);
    return problems;
  }

 private:
  // Compares each pair of texts once, and each text with the buttons it does not belong to.
  // Drawing order plays no part: a text under a button is listed just like one over it.
  int Overlaps(const std::string& name, SceneObject& screen, const std::vector<Drawn>& drawn) {
    int problems = 0;
    std::vector<engine::UIButton*> buttons;
    screen.GetComponentsInChildren(buttons);
    const float windowArea = w_ * h_;
    for (size_t i = 0; i < drawn.size(); ++i) {
      const SceneObject& a = drawn[i].text->gameObject();
      const SceneObject* ownButton = ButtonAbove(a);
      for (size_t j = i + 1; j < drawn.size(); ++j) {
        const SceneObject& b = drawn[j].text->gameObject();
        if (ownButton && ownButton == ButtonAbove(b)) continue;  // one control's own texts
        const Box cut = drawn[i].box.Intersect(drawn[j].box);
        // Boxes that are apart give a negative width or height and fail here. Glyph boxes may
        // touch: 10 to 50 and 49 to 90 share one pixel, which is allowed.
        if (cut.x1 - cut.x0 > 2 && cut.y1 - cut.y0 > 2) {
          out_ << fmt::format("{} {}: {} \"{}\": overlaps {} \"{}\"\n", where_, name, PathOf(a, screen),
                              drawn[i].text->text, PathOf(b, screen), drawn[j].text->text);
          ++problems;
        }
      }
      for (engine::UIButton* button : buttons) {
        if (!button->isActiveAndEnabled() || IsAncestor(&button->gameObject(), a)) continue;
        const auto* g = button->gameObject().GetComponent<engine::UIGraphic>();
        // Without a graphic there is no rectangle to compare with.
        if (!g) continue;
        const engine::Rect r = g->localRect();
        const Box bb = ScreenBox(button->gameObject(), *camera_, r.x, r.y, r.x + r.width, r.y + r.height);
        // At 450x800 the limit is 180,000 square pixels.
        if (bb.Area() > windowArea / 2) continue;  // a backdrop that catches taps, not a control
        const Box cut = drawn[i].box.Intersect(bb);
        if (cut.x1 - cut.x0 > 2 && cut.y1 - cut.y0 > 2) {
          out_ << fmt::format("{} {}: {} \"{}\": drawn over the button {}\n", where_, name, PathOf(a, screen),
                              drawn[i].text->text, PathOf(button->gameObject(), screen));
          ++problems;
        }
      }
    }
    return problems;
  }

  engine::Engine& engine_;
  std::string where_;
  std::ostream& out_;
  const engine::Camera* camera_ = nullptr;
  float w_ = 0, h_ = 0, minPx_ = 0;
};

// Gathers the panels that are switched off at the time of the call, looking below switched-off
// objects too. The length test leaves out an object named just "Panel", and GamePanel is checked
// separately as the home screen.
void CollectPanels(SceneObject& obj, std::vector<SceneObject*>& out) {
  const std::string& name = obj.name();
  if (name.size() > 5 && name.ends_with("Panel") && name != "GamePanel" && !obj.activeSelf()) out.push_back(&obj);
  for (auto* child : obj.children()) CollectPanels(*child, out);
}

// Long numbers everywhere a number is shown.
void FillUp(GamePanel* panel) {
  GameUser& user = GameUser::Instance();
  user.diamond = static_cast<int>(kLongNumber);
  user.bestRecord = kLongNumber;
  // The user's numbers are set even without a panel; only the panel's own need one.
  if (!panel) return;
  panel->targetScore = panel->nowScore = kLongNumber;
  panel->costTim = 100 * 60 * 60 - 1;
  // Comes after the assignments, so that the refresh works from the new values.
  panel->RefreshNumbers();
}

// Checks one size in one language and returns the number of problems, or -1 when the engine or the
// scene could not be made. The engine lives only for this call.
int CheckOne(LayoutCheck::Size size, const std::string& code, const fs::path& dataRoot, std::ostream& out,
             std::ostream& err) {
  ForgetProcess();
  const fs::path data = dataRoot / fmt::format("{}-{}x{}", code, size.w, size.h);
  // Starts from an empty folder, so no earlier save decides what the "empty" state shows.
  fs::remove_all(data);
  fs::create_directories(data);
  RunOptions o;
  o.headless = true;
  o.nullRenderer = true;
  // A fixed seed, so that repeated checks start from the same random numbers.
  o.seed = 7;
  o.width = size.w;
  o.height = size.h;
  o.dataDir = data.string();
  o.lang = code;
  std::string error;
  auto engine = MakeEngine(o, error);
  if (!engine) {
    err << "tamblor: " << error << "\n";
    return -1;
  }
  GameSceneParts parts = BuildGameScene(*engine);
  // The home screen has to settle before anything is measured, or texts would be caught halfway
  // through their entrance.
  engine->RunFrames(kSettleFrames);
  SceneObject* canvas = engine->scene().Find("Canvas");
  HouseAdLayer* layer = HouseAdLayer::Current();
  if (!canvas || !parts.panel || !layer) {
    err << "tamblor: the scene could not be built\n";
    return -1;
  }
  std::vector<SceneObject*> panels;
  // Collected once, before the loop below opens any, since only closed panels are picked up.
  CollectPanels(*canvas, panels);
  int problems = 0;
  // The order matters: both states use the same engine, and the long numbers from FillUp are not
  // taken back.
  for (const char* state : {"empty", "full"}) {
    Checker checker(*engine, fmt::format("{}x{} {} {}", size.w, size.h, code, state), out);
    if (std::string(state) == "full") FillUp(parts.panel);
    problems += checker.Check("home", parts.panel->gameObject());
    for (SceneObject* p : panels) {
      p->SetActive(true);
      // Filled again after the panel is switched on, so the frames that follow start from the long
      // numbers whatever opening it changed.
      if (std::string(state) == "full") FillUp(parts.panel);
      engine->RunFrames(kSettleFrames);
      problems += checker.Check(p->name(), *p);
      // Closed again before the next one opens, so each panel is measured without the others; the
      // two frames let the change take effect.
      p->SetActive(false);
      engine->RunFrames(2);
    }
    // The service screens, each alone over the home screen.
    struct Service {
      // Serves both as the label in the report and as the name of the child looked up under the ad
      // layer.
      const char* name;
      std::function<void()> open, close;
    };
    const std::vector<Service> services = {
        {"HouseVideo", [&] { layer->video->Play("check", 30, false, {}); }, [&] { layer->video->CloseByPlayer(); }},
        {"HouseInterstitial", [&] { layer->interstitial->Show("check", 0, false, {}); },
         [&] { layer->interstitial->CloseByPlayer(); }},
        {"HouseBanner", [&] { layer->banner->Show({}); }, [&] { layer->banner->Hide(); }},
        {"LeaderboardScreen",
         [&] { layer->leaderboard->Show({{kLongNumber, 1767225600}, {12'345, 1767225600}}); },
         [&] { layer->leaderboard->Close(); }},
        {"AdGroup", [&] { if (AdGroup::intance && AdGroup::intance->group) AdGroup::intance->group->SetActive(true); },
         [&] { if (AdGroup::intance && AdGroup::intance->group) AdGroup::intance->group->SetActive(false); }},
        {"ConsentDialog", [&] { layer->consent->Ask([](bool) {}); }, [&] { layer->consent->gameObject().SetActive(false); }},
    };
    for (const Service& s : services) {
      s.open();
      engine->RunFrames(kSettleFrames);
      SceneObject* screen = layer->gameObject().FindChild(s.name);
      // The ad group is reached through its own object when the layer has no child of that name.
      if (!screen && AdGroup::intance && std::string(s.name) == "AdGroup") screen = AdGroup::intance->group;
      if (screen) problems += checker.Check(s.name, *screen);
      s.close();
      // Closing gets the full settling time too, so a screen on its way out is not still there
      // when the next one is measured.
      engine->RunFrames(kSettleFrames);
    }
  }
  return problems;
}

}  // namespace

const std::vector<LayoutCheck::Size>& LayoutCheck::DefaultSizes() {
  // Built on the first call and kept for the whole process, so the returned reference stays valid.
  // The shapes run from a very tall 1:4 to a wide 16:9.
  static const std::vector<Size> sizes = {{360, 640}, {450, 800}, {720, 1280}, {1080, 2400}, {450, 1800}, {1280, 720}};
  return sizes;
}

// Returns 0 when every text fits, 1 when problems were listed and 2 when a combination could not
// be built. An empty list of sizes or languages stands for the defaults.
int LayoutCheck::Run(const std::vector<Size>& sizes, const std::vector<std::string>& languages, std::ostream& out,
                     std::ostream& err) {
  const std::vector<Size>& useSizes = sizes.empty() ? DefaultSizes() : sizes;
  std::vector<std::string> codes = languages;
  if (codes.empty())
    for (const CultureInfo& c : CultureInfo::All()) codes.push_back(c.code);
  // The process id keeps two checks running at the same time out of each other's data.
  const fs::path dataRoot = fs::temp_directory_path() / fmt::format("tamblor-check-layout-{}", ::getpid());
  int problems = 0;
  bool broken = false;
  for (const Size& s : useSizes)
    for (const std::string& code : codes) {
      const int n = CheckOne(s, code, dataRoot, out, err);
      // The -1 must stay out of the sum, where it would cancel a real problem. The remaining
      // combinations still run.
      if (n < 0) broken = true;
      else problems += n;
    }
  std::error_code ec;
  // With the error code, a folder that cannot be removed neither throws nor changes the result.
  fs::remove_all(dataRoot, ec);
  // Leaves no state of the last engine behind for whatever the process does next.
  ForgetProcess();
  // A failed build outweighs the count, and no summary is printed, since the check did not cover
  // everything.
  if (broken) return 2;
  out << (problems == 0 ? "layout: every text fits\n" : fmt::format("layout: {} problems\n", problems));
  return problems == 0 ? 0 : 1;
}
