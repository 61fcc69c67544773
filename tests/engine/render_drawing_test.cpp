/*
 * Builds small scenes, draws them into an offscreen target and reads pixels back to check shapes,
 * sprites, lines, canvas images and draw order. The usual path is to add components, run a virtual
 * frame so the render system draws, then compare colours at world or pixel positions within a
 * tolerance. Later tests measure work as well as colour: texture uploads, painter calls, skipped
 * frames and redrawn pixels. A change to a component shows in the pixels only after another frame
 * has run, so the order of change, frame and read matters.
 */
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/render/LineRenderer.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/ShapeRenderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteCanvas.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UIImage.h"
#include "render_test_scene.h"

using namespace engine;

namespace {

constexpr Color32 kRed{255, 0, 0, 255};
constexpr Color32 kBlue{0, 0, 255, 255};
constexpr Color32 kBlack{0, 0, 0, 255};

// The sprite is plain white, so the tint alone decides the colour on screen, and the size is in
// world units whatever the 8 by 8 pixel count. Callers use the returned pointer to disable the
// square or repaint its sprite, but never delete it.
SpriteRenderer* AddSquare(SceneObject* o, Color c, float size, int order) {
  auto* s = o->AddComponent<SpriteRenderer>();
  s->sprite = Sprite::Create(8, 8);
  SpriteCanvas(*s->sprite).Clear(Color::White());
  s->color = c;
  s->size = {size, size};
  s->sortingOrder = order;
  return s;
}

// Only builds a path and creates nothing, so a name with subfolders gives a path whose parent
// folders may not exist.
std::string TempPath(const std::string& name) {
  return (std::filesystem::temp_directory_path() / ("tamblor_render_" + name)).string();
}

}  // namespace

TEST(RenderDrawingTest, CircleIsFilledInsideAndSoftOnlyAtItsEdge) {
  OffscreenScene s;
  auto* c = s.Create("circle", {0.5f, 0});
  auto* shape = c->AddComponent<ShapeRenderer>();
  // One world unit is 100 pixels here and the origin is pixel (100, 100), so this circle is
  // centred on pixel (150, 100) with a radius of 40.
  shape->SetCircle(0.4f);
  shape->color = Color(1, 0, 0);
  s.engine.FrameVirtual();

  // Zero tolerance keeps the soft edge narrow: 0.37 and 0.43 are 3 pixels inside and 3 pixels
  // outside the rim, and both must already show the pure colour.
  EXPECT_TRUE(Near(s.PixelAtWorld({0.5f, 0}), kRed, 0));      // centre
  EXPECT_TRUE(Near(s.PixelAtWorld({0.5f, 0.37f}), kRed, 0));  // just inside the rim
  EXPECT_TRUE(Near(s.PixelAtWorld({0.5f, 0.43f}), kBlack, 0));
  EXPECT_TRUE(Near(s.PixelAtWorld({0, 0}), kBlack, 0));
  // The pixel the rim crosses (centre 40.5 px from the circle's centre, radius 40 px) is blended.
  Color32 rim = s.Pixel(150, 100 - 41);
  // The wide bounds allow for different ways of working out coverage, yet still reject a hard
  // edge, which would give 0 or 255.
  EXPECT_GT(rim.r, 40);
  EXPECT_LT(rim.r, 215);
}

TEST(RenderDrawingTest, PolygonAndOutlineAndTintedSprite) {
  OffscreenScene s;
  auto* tri = s.Create("triangle", {-0.5f, 0});
  auto* shape = tri->AddComponent<ShapeRenderer>();
  // Corners are relative to the object at x -0.5, so the bottom edge runs from -0.8 to -0.2 in the
  // world.
  shape->SetPolygon({{-0.3f, -0.3f}, {0.3f, -0.3f}, {0, 0.3f}});
  shape->color = Color(0, 0, 1);
  shape->outlineWidth = 0.06f;
  shape->outlineColor = Color(1, 0, 0);
  AddSquare(s.Create("square", {0.5f, 0.5f}), Color(0, 1, 0), 0.4f, 0);
  s.engine.FrameVirtual();

  EXPECT_TRUE(Near(s.PixelAtWorld({-0.5f, -0.1f}), kBlue));          // inside the triangle
  EXPECT_TRUE(Near(s.PixelAtWorld({-0.5f, -0.3f}), kRed, 40));       // on its bottom edge: outline
  // At y 0.2 the triangle has narrowed to x -0.55 .. -0.45. This point is outside it but inside
  // its bounding box, so filling the whole box would fail here.
  EXPECT_TRUE(Near(s.PixelAtWorld({-0.75f, 0.2f}), kBlack));         // outside, beside the tip
  EXPECT_TRUE(Near(s.PixelAtWorld({0.5f, 0.5f}), {0, 255, 0, 255}));  // white sprite tinted green
}

// Which of two overlapping squares shows: a higher sorting order is on top; within one order the
// smaller z (toward the viewer) is on top, whatever order the two were made in.
struct OverlapCase {
  const char* name;
  int orderFirst;
  float zFirst;
  int orderSecond;
  float zSecond;
  // True expects the red square, which is made first; false expects the blue one.
  bool firstOnTop;
};

class RenderSortingTest : public ::testing::TestWithParam<OverlapCase> {};

// The squares cover x -0.25 .. 0.25 and -0.15 .. 0.35, so the sample at 0.05 lies in both and
// shows whichever was drawn last.
TEST_P(RenderSortingTest, DecidesWhichSquareShows) {
  const OverlapCase& c = GetParam();
  OffscreenScene s;
  AddSquare(s.Create("first", {0, 0, c.zFirst}), Color(1, 0, 0), 0.5f, c.orderFirst);
  AddSquare(s.Create("second", {0.1f, 0, c.zSecond}), Color(0, 0, 1), 0.5f, c.orderSecond);
  s.engine.FrameVirtual();
  EXPECT_TRUE(Near(s.PixelAtWorld({0.05f, 0}), c.firstOnTop ? kRed : kBlue, 0));
}

// In the second case the blue square is nearer (z -5 against 5), but order 2 beats order 1 and red
// shows. With order and z both equal, the square made later covers the earlier one. The case names
// become test names, so they must be unique and hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Overlap, RenderSortingTest,
    ::testing::Values(OverlapCase{"HigherOrderWins", 5, 0, 1, 0, true},
                      OverlapCase{"HigherOrderWinsOverNearerZ", 2, 5, 1, -5, true},
                      OverlapCase{"LowerOrderLoses", -1, 0, 0, 0, false},
                      OverlapCase{"SameOrderSmallerZInFront", 0, -1, 0, 1, true},
                      OverlapCase{"SameOrderGreaterZBehind", 0, 2, 0, 1, false},
                      OverlapCase{"FullTieKeepsMakingOrder", 0, 0, 0, 0, false}),
    [](const auto& param) { return std::string(param.param.name); });

TEST(RenderDrawingTest, UiOfACanvasDrawsOverTheBoardAndFollowsActivation) {
  OffscreenScene s;
  auto* board = s.Create("board");
  // The high sorting order shows that the canvas image wins by being UI, since the image sets no
  // order of its own.
  AddSquare(board, Color(1, 0, 0), 1.f, 50);
  auto* canvasObj = s.Create("Canvas");
  auto* canvas = canvasObj->AddComponent<Canvas>();
  // Turning this off stops later fitting but does not undo the fit already made, hence the camera
  // reset that follows.
  canvas->fitCamera = false;
  s.rs->camera().halfHeight = 1;  // the canvas fitted it when it was made
  auto* panel = s.engine.scene().Create("panel", canvasObj);
  auto* img = panel->AddComponent<UIImage>();
  img->color = Color(0, 0, 1);
  img->size = {40, 40};  // canvas units: 0.4 world units
  s.engine.FrameVirtual();
  // The panel is centred and reaches 0.2 to each side, while the board reaches 0.5. So x 0 shows
  // the panel and x 0.3 the board beside it.
  EXPECT_TRUE(Near(s.PixelAtWorld({0, 0}), kBlue, 0));
  EXPECT_TRUE(Near(s.PixelAtWorld({0.3f, 0}), kRed, 0));

  // Deactivating the object, not the image component, must also take the image off the screen in
  // the next frame.
  panel->SetActive(false);
  s.engine.FrameVirtual();
  EXPECT_TRUE(Near(s.PixelAtWorld({0, 0}), kRed, 0));
}

TEST(RenderDrawingTest, DashedLineLeavesGapsAndSolidLineDoesNot) {
  OffscreenScene s;
  auto* o = s.Create("line");
  auto* line = o->AddComponent<LineRenderer>();
  line->points = {{-0.8f, 0}, {0.8f, 0}};
  line->startWidth = line->endWidth = 0.1f;
  line->startColor = line->endColor = Color(1, 0, 0);
  // Dash and gap repeat every 0.4 from the first point, so the second dash covers -0.4 .. -0.2 and
  // holds the last sample at -0.3.
  line->dashLength = 0.2f;
  line->gapLength = 0.2f;
  s.engine.FrameVirtual();
  EXPECT_TRUE(Near(s.PixelAtWorld({-0.7f, 0}), kRed, 0));  // first dash: -0.8 .. -0.6
  EXPECT_TRUE(Near(s.PixelAtWorld({-0.5f, 0}), kBlack, 0));  // first gap
  EXPECT_TRUE(Near(s.PixelAtWorld({-0.3f, 0}), kRed, 0));

  // A dash length of zero means a solid line, even though the gap length is still 0.2.
  line->dashLength = 0;
  s.engine.FrameVirtual();
  EXPECT_TRUE(Near(s.PixelAtWorld({-0.5f, 0}), kRed, 0));
  EXPECT_TRUE(Near(s.PixelAtWorld({-0.5f, 0.1f}), kBlack, 0));  // width 0.1: half above the axis
}

TEST(RenderDrawingTest, LocalSpaceLineFollowsItsObjectsScale) {
  OffscreenScene s;
  auto* o = s.Create("aim");
  auto* line = o->AddComponent<LineRenderer>();
  // Points are now taken in the object's own space, so its transform moves and scales them.
  line->useWorldSpace = false;
  line->points = {{0, 0}, {0, -0.4f}};
  line->startWidth = line->endWidth = 0.1f;
  line->startColor = line->endColor = Color(1, 0, 0);
  s.engine.FrameVirtual();
  EXPECT_TRUE(Near(s.PixelAtWorld({0, -0.7f}), kBlack, 0));
  // Scaling by 2 moves the line's end from y -0.4 to -0.8. The sample at -0.7 is beyond the first
  // and within the second.
  o->SetLocalScale({2, 2, 1});
  s.engine.FrameVirtual();
  EXPECT_TRUE(Near(s.PixelAtWorld({0, -0.7f}), kRed, 0));
}

TEST(RenderDrawingTest, ScreenshotWritesAPngOfTheTargetSize) {
  Engine e;
  auto& rs = e.Add(std::make_unique<RenderSystem>(std::make_unique<OffscreenRenderer>(90, 160)));
  AddSquare(e.scene().Create("sq"), Color(1, 0, 0), 1, 0);
  e.FrameVirtual();
  std::string path = TempPath("shot.png");
  // Clears a picture left by an earlier run, which could otherwise be loaded as if this run had
  // written it. Removing a path that is not there is no error.
  std::filesystem::remove(path);
  ASSERT_TRUE(rs.Screenshot(path));
  SDL_Surface* png = IMG_Load(path.c_str());
  ASSERT_NE(png, nullptr);
  EXPECT_EQ(png->w, 90);
  EXPECT_EQ(png->h, 160);
  // IMG_Load hands the surface to its caller, who must free it.
  SDL_FreeSurface(png);
  std::filesystem::remove(path);

  // The parent folders do not exist: the call must report failure and not create them.
  EXPECT_FALSE(rs.Screenshot(TempPath("no_such_dir/deeper/shot.png")));
}

TEST(RenderDrawingTest, NullRendererTakesTheWholeDrawListWithoutPixels) {
  Engine e;
  auto& rs = e.Add(std::make_unique<RenderSystem>(std::make_unique<NullRenderer>(720, 1280)));
  for (int i = 0; i < 50; ++i) {
    auto* o = e.scene().Create("piece");
    // Integer division and remainder lay the pieces out in 5 rows of 10. Piece 37 goes to x 7 *
    // 0.5 - 2.5 = 1 and y 3 * 0.5 - 1 = 0.5.
    o->SetLocalPosition({(i % 10) * 0.5f - 2.5f, (i / 10) * 0.5f - 1.f, 0});
    AddSquare(o, Color::White(), 0.4f, 0);
    auto* t = o->AddComponent<TextRenderer>();
    t->text = std::to_string(i);
  }
  e.RunFrames(3);
  // 50 squares and 50 texts, counted for the last frame alone and not summed over the three.
  EXPECT_EQ(rs.drawnLastFrame(), 100u);
  // At two triangles a square the squares make 100, so passing this takes triangles from the text
  // too.
  EXPECT_GT(rs.renderer().stats().triangles, 100);
  EXPECT_EQ(rs.renderer().stats().frames, 3);
  EXPECT_FALSE(rs.renderer().hasPixels());
  Color32 c;
  EXPECT_FALSE(rs.renderer().ReadPixel(0, 0, c));
  EXPECT_FALSE(rs.Screenshot(TempPath("null.png")));
}

TEST(RenderDrawingTest, DrawablesMadeBeforeTheRenderSystemAreFoundAndDisabledOnesSkipped) {
  Engine e;
  auto* early = e.scene().Create("early");
  AddSquare(early, Color(1, 0, 0), 1, 0);
  auto* off = e.scene().Create("off");
  // With order 10 this blue square would cover the red one if it were drawn, so the pixel check
  // catches it as well as the count.
  AddSquare(off, Color(0, 0, 1), 1, 10)->SetEnabled(false);
  auto& rs = e.Add(std::make_unique<RenderSystem>(std::make_unique<OffscreenRenderer>(50, 50)));
  e.FrameVirtual();
  EXPECT_EQ(rs.drawnLastFrame(), 1u);
  Color32 c;
  ASSERT_TRUE(rs.renderer().ReadPixel(25, 25, c));
  EXPECT_TRUE(Near(c, kRed, 0));

  // The render system must forget a destroyed object's drawable by the next frame and not hold on
  // to it.
  e.scene().Destroy(early);
  e.FrameVirtual();
  EXPECT_EQ(rs.drawnLastFrame(), 0u);
}

TEST(RenderDrawingTest, ChangedSpritePixelsAreUploadedAgainOnlyWhenMarked) {
  OffscreenScene s;
  auto* sq = AddSquare(s.Create("sq"), Color::White(), 1, 0);
  s.engine.FrameVirtual();
  // Read after the first frame, so the sprite's first upload is already in the baseline.
  int64_t uploads = s.rs->renderer().stats().textureUploads;
  s.engine.RunFrames(3);
  EXPECT_EQ(s.rs->renderer().stats().textureUploads, uploads);
  // Painting through SpriteCanvas is what marks the sprite as changed; nothing else tells the
  // renderer.
  SpriteCanvas(*sq->sprite).Clear(Color(0, 0, 1));
  s.engine.FrameVirtual();
  EXPECT_EQ(s.rs->renderer().stats().textureUploads, uploads + 1);
  EXPECT_TRUE(Near(s.Pixel(100, 100), kBlue, 0));
}

// Art is painted when it is first drawn, once; identical boxes share a picture; the small sliced
// box draws exactly like a box painted at full size.
TEST(ReadyMadePicturesTest, DeferredPicturesPaintOnceWhenFirstDrawnOrGivenIdleTime) {
  OffscreenScene s;
  int paints = 0;
  // The painter holds a reference to the local counter, so both sprites must be painted before
  // this test returns.
  auto painter = [&paints](Sprite& sprite) {
    ++paints;
    SpriteCanvas(sprite).Clear(Color(0, 0, 1));
  };
  auto drawn = Sprite::Deferred(8, 8, 100.f, {0.5f, 0.5f}, painter);
  auto idle = Sprite::Deferred(8, 8, 100.f, {0.5f, 0.5f}, painter);
  EXPECT_FALSE(drawn->painted());
  // The size is known before the picture exists, so asking for it must not trigger painting.
  EXPECT_EQ(drawn->width(), 8);
  auto* sq = AddSquare(s.Create("sq"), Color::White(), 1, 0);
  sq->sprite = drawn;
  s.engine.RunFrames(3);
  EXPECT_EQ(paints, 1);
  EXPECT_TRUE(Near(s.Pixel(100, 100), kBlue, 0));
  EXPECT_FALSE(idle->painted());
  // Returns true while there is more to do. Even with a budget of 0 each call has to make
  // progress, or this loop would never end.
  while (Sprite::PaintPending(0)) {
  }
  EXPECT_TRUE(idle->painted());
  // One paint for each sprite: draining the queue does not repeat the one already drawn.
  EXPECT_EQ(paints, 2);
  EXPECT_EQ(idle->GetPixel(3, 3).b, 255);
}

TEST(ReadyMadePicturesTest, IdenticalBoxesShareOnePictureWhileItIsHeld) {
  auto a = SpriteCanvas::RoundedBox(120, 80, 20, Color::White());
  EXPECT_EQ(a, SpriteCanvas::RoundedBox(120, 80, 20, Color::White()));
  // Corner radius and colour both count in telling boxes apart, so a difference in either gives
  // another picture.
  EXPECT_NE(a, SpriteCanvas::RoundedBox(120, 80, 21, Color::White()));
  EXPECT_NE(a, SpriteCanvas::RoundedBox(120, 80, 20, Color(1, 0, 0)));
  EXPECT_EQ(SpriteCanvas::SlicedBox(30, Color::White()), SpriteCanvas::SlicedBox(30, Color::White()));
  EXPECT_EQ(SpriteCanvas::Disc(40), SpriteCanvas::Disc(40));
  // Ids are compared because a new sprite could be placed at the old one's address, which would
  // make pointers look equal.
  const uint64_t id = a->id();
  // Drops the last reference. The sharing does not keep a picture alive by itself.
  a.reset();
  EXPECT_NE(SpriteCanvas::RoundedBox(120, 80, 20, Color::White())->id(), id);  // nobody held it: made anew
}

TEST(ReadyMadePicturesTest, ASlicedBoxDrawsLikeTheBoxPaintedAtFullSize) {
  // The radii run from none, through less than a pixel, to just under 60, half of the box's
  // shorter side.
  for (float corner : {0.f, 0.4f, 12.f, 22.5f, 30.f, 59.f}) {
    SCOPED_TRACE(corner);
    const Vec2 size{180, 120};
    auto full = Sprite::Create(180, 120);
    SpriteCanvas(*full).FillRoundedRect({0.5f, 0.5f, 179.f, 119.f}, corner, Paint::Solid(Color::White()));
    // The borders match the corners and the image is drawn at its painted size, so slicing leaves
    // this reference picture unstretched.
    full->borderLeft = full->borderRight = full->borderTop = full->borderBottom = corner;
    std::vector<Color32> pictures[2];
    int i = 0;
    // The full-size box fills pictures[0] and the sliced one pictures[1], each in a scene of its
    // own.
    for (auto sprite : {full, SpriteCanvas::SlicedBoxFor(size, corner, Color::White())}) {
      OffscreenScene s;
      auto* canvas = s.Create("Canvas")->AddComponent<Canvas>();
      canvas->fitCamera = false;
      s.rs->camera().halfHeight = 1;
      auto* img = s.engine.scene().Create("box", &canvas->gameObject())->AddComponent<UIImage>();
      img->sprite = sprite;
      img->type = UIImage::Type::Sliced;
      img->size = size;
      s.engine.FrameVirtual();
      for (int y = 0; y < OffscreenScene::kSize; y += 2)
        for (int x = 0; x < OffscreenScene::kSize; x += 2) pictures[i].push_back(s.Pixel(x, y));
      ++i;
    }
    int worst = 0;
    // Finds the smallest tolerance at which all sampled pairs match. It only grows: pairs that
    // need 1, 3 and 2 leave it at 3. The limit of 255 ends the inner loop.
    for (size_t p = 0; p < pictures[0].size(); ++p)
      while (worst < 255 && !Near(pictures[0][p], pictures[1][p], worst)) ++worst;
    EXPECT_LE(worst, 2);
  }
}

// A window draws a frame only when it differs from the one on screen, and then only where it does;
// the picture is the same as one drawn whole.
TEST(ChangedFramesTest, OnlyAChangedFrameIsDrawnAndOnlyWhereItChanged) {
  // Both scenes are built by the same code, so a moved square and one made in place can be
  // compared pixel by pixel.
  auto build = [](OffscreenScene& s, float x) {
    AddSquare(s.Create("still", {-0.5f, 0.5f, 0}), Color(1, 0, 0), 0.4f, 0);
    AddSquare(s.Create("moving", {x, -0.5f, 0}), Color(0, 0, 1), 0.2f, 1);
  };
  OffscreenScene s;
  build(s, 0.f);
  EXPECT_TRUE(s.rs->DrawFrameIfChanged());
  EXPECT_FALSE(s.rs->DrawFrameIfChanged());
  EXPECT_EQ(s.rs->framesSkipped(), 1);

  auto* moving = s.engine.scene().Find("moving");
  ASSERT_NE(moving, nullptr);
  moving->SetLocalPosition({0.3f, -0.5f, 0});
  EXPECT_TRUE(s.rs->DrawFrameIfChanged());
  const int64_t whole = int64_t{OffscreenScene::kSize} * OffscreenScene::kSize;
  EXPECT_GT(s.rs->redrawnPixels(), 0);
  // The 20 pixel square moves by 30 pixels, so even one box round both places is 50 by 20, or 1000
  // pixels, against a limit of 10000.
  EXPECT_LT(s.rs->redrawnPixels(), whole / 4);

  OffscreenScene fresh;
  build(fresh, 0.3f);
  // Draws everything in a scene with no past, as the reference for the partly redrawn picture.
  fresh.rs->DrawFrame();
  int differing = 0;
  for (int y = 0; y < OffscreenScene::kSize; ++y)
    for (int x = 0; x < OffscreenScene::kSize; ++x) differing += Near(s.Pixel(x, y), fresh.Pixel(x, y), 0) ? 0 : 1;
  EXPECT_EQ(differing, 0);

  // New pixels in a sprite are a change; a frame drawn whole on the side starts the comparison anew.
  EXPECT_TRUE(Near(s.PixelAtWorld({0.3f, -0.5f}), kBlue, 0));
  SpriteCanvas(*moving->GetComponent<SpriteRenderer>()->sprite).Clear(Color(0, 1, 0));  // tinted blue: black
  EXPECT_TRUE(s.rs->DrawFrameIfChanged());
  EXPECT_TRUE(Near(s.PixelAtWorld({0.3f, -0.5f}), kBlack, 0));
  // Nothing has changed since the last draw, yet the next call must redraw all pixels, because
  // this whole frame dropped what it would compare with.
  s.rs->DrawFrame();
  EXPECT_TRUE(s.rs->DrawFrameIfChanged());
  EXPECT_EQ(s.rs->redrawnPixels(), whole);
}
