#include "app/Bootstrap.h"

#include <SDL.h>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/audio/AudioDevice.h"
#include "engine/input/Input.h"
#include "engine/lang/Localization.h"
#include "engine/physics/Physics2D.h"
#include "engine/platform/Assets.h"
#include "engine/platform/Platform.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/OffscreenRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SdlWindowRenderer.h"
#include "engine/resources/Resources.h"
#include "engine/tween/TweenManager.h"
#include "lang/MyLangage.h"
#include "ui/panels/ValueTestOpener.h"

namespace {

// The null renderer is tested before headless, so options with both flags set, as in
// TestRunOptions, draw nothing at all.
std::unique_ptr<engine::Renderer> MakeBackend(const RunOptions& o, std::string& error) {
  const int w = o.PixelWidth(), h = o.PixelHeight();
  if (o.nullRenderer) return std::make_unique<engine::NullRenderer>(w, h);
  if (o.headless) {
    auto off = std::make_unique<engine::OffscreenRenderer>(w, h);
    if (!off->ok()) {
      error = "cannot draw offscreen: " + off->error();
      return nullptr;
    }
    return off;
  }
  auto win = engine::SdlWindowRenderer::Create("Tamblor", w, h, error);
  if (!win) {
    // Create has already put its own reason in error, so that text is wrapped here rather than
    // replaced.
    error = "no display for a window (" + error + "): run with --headless to play without one";
    return nullptr;
  }
  return win;
}

}  // namespace

std::unique_ptr<engine::Engine> MakeEngine(const RunOptions& o, std::string& error) {
  if (!o.assetsDir.empty()) engine::SetAssetsRoot(o.assetsDir);
  engine::Random::SetDeterministic(o.deterministic(), o.seed.value_or(0));
  engine::Random::InitState(static_cast<int32_t>(o.seed.value_or(static_cast<uint32_t>(engine::Random::FreshSeed()))));

  // The data folder comes first: a second copy of the game stops before it opens a window.
  auto e = std::make_unique<engine::Engine>();
  engine::PlatformOptions po;
  po.dataDir = o.dataDir;
  // Pictures and tests must not depend on the machine's locale: deterministic runs are in English
  // unless --lang asks for another language.
  if (o.deterministic()) po.culture = "en-US";
  try {
    e->Add(std::make_unique<engine::Platform>(po));
  } catch (const engine::DataFolderInUse& ex) {
    error = ex.what();
    if (!o.headless && !o.nullRenderer) SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "Tamblor", ex.what(), nullptr);
    return nullptr;
  } catch (const std::exception& ex) {
    error = ex.what();
    return nullptr;
  }
  auto backend = MakeBackend(o, error);
  if (!backend) return nullptr;
  auto& input = e->Add(std::make_unique<engine::Input>());
  input.SetHasWindow(!o.headless && !o.nullRenderer);
  // Game controllers come with the window: headless runs never open a device.
  if (!o.headless && !o.nullRenderer) input.EnableGamepads();
  input.SetScreenSize(o.PixelWidth(), o.PixelHeight());
  auto* platform = e->Get<engine::Platform>();
  platform->ListenTo(input);
  auto& resources = e->Add(std::make_unique<engine::Resources>());
  // Headless runs stay off the sound device: the virtual clock would play every effect garbled.
  auto& audio = e->Add(std::make_unique<engine::AudioDevice>(o.headless || o.nullRenderer));
  audio.RegisterClipLoader(resources);
  platform->onPause.Add([&audio](bool paused) { paused ? audio.PauseAll() : audio.ResumeAll(); });
  e->Add(std::make_unique<engine::Physics2D>());
  e->Add(std::make_unique<engine::TweenManager>());
  auto& lang = e->Add(std::make_unique<engine::Localization>());
  // The device's language until the language manager applies the player's choice at start-up.
  std::string code = o.lang.empty() ? lang.SupportedLanguageFor(platform->deviceCulture()) : o.lang;
  if (code.empty() || !lang.SetLanguage(code)) lang.SetLanguage("en");
  MyLangage::Reset();
  MyLangage::SetStartLanguage(o.lang);
  ValueTestOpener::openAtStart = o.tuning;
  e->Add(std::make_unique<engine::RenderSystem>(std::move(backend)));
  return e;
}

RunOptions TestRunOptions(const std::string& dataDir, uint32_t seed) {
  RunOptions o;
  o.headless = true;
  o.nullRenderer = true;
  o.seed = seed;
  o.dataDir = dataDir;
  return o;
}
