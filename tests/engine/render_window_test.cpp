/*
 * Tests the SDL window renderer without needing a real screen, by choosing SDL's video driver
 * through the environment. One test asks for a driver that does not exist and expects an error;
 * the other draws on the dummy driver, reads a pixel and saves a screenshot.
 */
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/core/SceneObject.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SdlWindowRenderer.h"
#include "engine/render/ShapeRenderer.h"

using namespace engine;

namespace {

// Runs with one video driver and puts the previous one back.
class VideoDriver {
 public:
  explicit VideoDriver(const char* name) {
    // Copied into a string, since the pointer from getenv may not survive the setenv below.
    if (const char* old = std::getenv("SDL_VIDEODRIVER")) previous_ = old;
    // SDL picks its driver when video starts, so a running subsystem would ignore the new name.
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    setenv("SDL_VIDEODRIVER", name, 1);
  }
  ~VideoDriver() {
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    if (previous_.empty())
      unsetenv("SDL_VIDEODRIVER");
    else
      setenv("SDL_VIDEODRIVER", previous_.c_str(), 1);
  }

 private:
  std::string previous_;
};

}  // namespace

TEST(RenderWindowTest, WithoutADisplayTheWindowFailsWithAClearMessage) {
  VideoDriver driver("no_such_video_driver");
  std::string error;
  auto window = SdlWindowRenderer::Create("Tamblor", 450, 800, error);
  EXPECT_EQ(window, nullptr);
  // Searching backwards from position 0 can only match at the start, so this is a prefix test.
  EXPECT_EQ(error.rfind("no display", 0), 0u) << error;
}

TEST(RenderWindowTest, WindowDrawsAndItsLastFrameCanBeSaved) {
  VideoDriver driver("dummy");
  std::string error;
  auto window = SdlWindowRenderer::Create("Tamblor", 90, 160, error);
  ASSERT_NE(window, nullptr) << error;
  {
    Engine e;
    auto& rs = e.Add(std::make_unique<RenderSystem>(std::move(window)));
    rs.camera().halfHeight = 1;
    auto* dot = e.scene().Create("dot")->AddComponent<ShapeRenderer>();
    dot->SetCircle(0.3f);
    dot->color = Color(0, 1, 0);
    e.RunFrames(2);

    Color32 c;
    // The centre of a 90 by 160 window; the dot's radius is 24 pixels there.
    ASSERT_TRUE(rs.renderer().ReadPixel(45, 80, c));
    EXPECT_EQ(c.g, 255);
    EXPECT_EQ(c.r, 0);

    std::string path = (std::filesystem::temp_directory_path() / "tamblor_window_shot.png").string();
    ASSERT_TRUE(rs.Screenshot(path));
    SDL_Surface* png = IMG_Load(path.c_str());
    ASSERT_NE(png, nullptr);
    EXPECT_EQ(png->w, rs.renderer().width());
    EXPECT_EQ(png->h, rs.renderer().height());
    SDL_FreeSurface(png);
    std::filesystem::remove(path);
  }
}
