// The UI root's screen fit, the door frame, and the small helpers panels carry: the countdown
// label, the recycling list, the back-key listener and the animation clock switch.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/Animator.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIScrollView.h"
#include "engine/ui/UIText.h"
#include "engine/tween/TweenAnimation.h"
#include "engine/tween/Tweens.h"
#include "../engine/ui_widgets_fixture.h"
#include "ui/KeyBoardListener.h"
#include "ui/ScreenMatch.h"
#include "ui/UIManager.h"
#include "ui/helpers/BtnEventListen.h"
#include "ui/helpers/HierarchyHelper.h"
#include "ui/helpers/InheritClickEventTrigger.h"
#include "ui/helpers/ListView.h"
#include "ui/helpers/PointerOver.h"
#include "ui/helpers/TimeCountDown.h"

namespace {

// The width is fixed at 720 and the height follows the screen's ratio, cut to a whole number: 720
// * 2000 / 1080 = 1333.3 gives 1333. Only the 3:4 screen in the table is matched by height; 1440
// counts as tall while 1333 does not.
TEST(ScreenFit, DesignHeightTallFlagAndMatchedSide) {
  struct { int w, h, height; bool tall, byHeight; } cases[] = {
      {1080, 1920, 1280, false, false}, {1080, 2160, 1440, true, false},
      {1080, 2000, 1333, false, false}, {1536, 2048, 960, false, true},
  };
  for (const auto& c : cases) {
    UIManager::InitCanvas(c.w, c.h);
    EXPECT_EQ(UIManager::screenHight, c.height) << c.w << "x" << c.h;
    EXPECT_EQ(UIManager::screenWight, 720);
    EXPECT_EQ(UIManager::isIphoneX, c.tall) << c.w << "x" << c.h;
    EXPECT_EQ(UIManager::matchesHeight(), c.byHeight) << c.w << "x" << c.h;
  }
  // The expected 960 is what the last row of the table left behind, so a row added after 1536x2048
  // changes this check too.
  UIManager::InitCanvas(0, 1280);  // no screen yet: the last fit stays
  EXPECT_EQ(UIManager::screenHight, 960);
  // The fit lives in static fields that outlast this test, so the ordinary 720x1280 fit is put
  // back for whatever runs next in the process.
  UIManager::InitCanvas(720, 1280);
}

class Helpers : public UiScreen {};

TEST_F(Helpers, TheDoorFrameFitsTheDesignHeight) {
  // The expected door is the height less 118, and the fill is the door less 86 over 1559: 1440
  // gives 1322 and 1236 / 1559. The bottom part drops by half of what exceeds 1280, here 160 / 2 =
  // 80. A height of 900 gives the same values as 1280, so a short screen does not shrink the
  // frame.
  struct { int height; float door, fill, bottomShift; } cases[] = {
      {1280, 1162, 1076.f / 1559, 0}, {1440, 1322, 1236.f / 1559, -80}, {900, 1162, 1076.f / 1559, 0}};
  for (const auto& c : cases) {
    auto* frame = Element("Door", {0, 0}, {720, 1280}, nullptr, false);
    auto* bottom = Element("Bottom", {0, -300}, {720, 400}, frame, false);
    auto* fill = Element("Back", {0, 0}, {720, 1280}, frame);
    auto* match = frame->AddComponent<ScreenMatch>();
    match->rectTrans = {frame->GetComponent<engine::RectTransform>()};
    match->bottomDoorTrans = bottom;
    match->background = fill->GetComponent<engine::UIImage>();
    // Read before Fit, which moves the bottom part; the shift is measured against this value.
    const float y0 = bottom->localPosition().y;
    match->Fit(c.height);
    EXPECT_FLOAT_EQ(match->doorHeight, c.door) << c.height;
    EXPECT_FLOAT_EQ(match->background->fillAmount, c.fill) << c.height;
    EXPECT_FLOAT_EQ(bottom->localPosition().y - y0, c.bottomShift) << c.height;
    // The open position is counted from the shifted bottom, not from where it was laid out: at
    // 1440 it is y0 - 80 - 218.
    EXPECT_FLOAT_EQ(match->bottomOpenY, bottom->localPosition().y - 218);
    // Destroying the frame and running a frame clears this door away before the next case builds
    // another under the same name.
    engine.scene().Destroy(frame);
    Frames(1);
  }
}

TEST_F(Helpers, ACountdownCountsDownAndActsOneSecondAfterZero) {
  // The action comes one second after the label reaches zero, so 0:03 acts after 4 seconds and
  // 5:00 after 301. A count that starts at 0:00 still waits its one second; its label is not
  // checked, hence the null text.
  struct { int minutes, seconds; const char* afterOne; int actsAfter; } cases[] = {
      {0, 0, nullptr, 1}, {0, 3, "0:02", 4}, {5, 0, "4:59", 301}};
  for (const auto& c : cases) {
    auto* obj = Element("Count", {0, 0}, {200, 60}, nullptr, false);
    auto* label = obj->AddComponent<engine::UIText>();
    auto* count = obj->AddComponent<TimeCountDown>();
    count->minutetime = c.minutes;
    count->secondtime = c.seconds;
    int acted = 0;
    count->TimeAction([&] { ++acted; });
    // A second is 60 frames here. For 0:03 this gives 240: the label is read at frame 61, nothing
    // has happened at frame 237, and the action has run once by frame 243. The three frames on
    // each side leave room for rounding in the summed frame times.
    const int due = 60 * c.actsAfter;  // frames until the action, counted from the first
    int frames = 0;
    if (c.afterOne) {
      Frames(61);
      frames = 61;
      EXPECT_EQ(label->text, c.afterOne);
    }
    Frames(due - 3 - frames);
    EXPECT_EQ(acted, 0) << c.minutes << ":" << c.seconds;
    Frames(6);
    EXPECT_EQ(acted, 1) << c.minutes << ":" << c.seconds;
    EXPECT_TRUE(obj->destroyed() || obj->scene().root().FindChild("Count") == nullptr) << "it removes itself";
  }
}

TEST_F(Helpers, AListRecyclesAFewViewsAndRefillsOnlyWhatChanged) {
  auto* scroll = engine::UIScrollView::Create(*canvasObj, "List", {400, 500});
  auto* list = scroll->gameObject().AddComponent<ListView>();
  auto* item = Element("Item", {0, 0}, {400, 100}, &scroll->gameObject(), false);
  list->child = item;
  int made = 0;
  // Set before Init, because Init already makes the views. The counter shows later that scrolling
  // reuses them.
  list->makeChild = [&](engine::SceneObject& parent) {
    ++made;
    return Element("view", {0, 0}, {400, 100}, &parent, false);
  };
  std::vector<int> filled;
  list->Init(0, 3, [&](engine::SceneObject&, int i) { filled.push_back(i); });
  EXPECT_EQ(made, 7) << "a view of 5 items gets 5 + 2 views";
  EXPECT_EQ(filled, (std::vector<int>{0, 1, 2}));
  int parked = 0;
  // Only three of the seven views have an entry to show, so the other four wait at or beyond
  // kParked instead of being destroyed.
  for (auto* v : list->childs)
    if (v->GetComponent<engine::RectTransform>()->anchoredPosition().y >= ListView::kParked) ++parked;
  EXPECT_EQ(parked, 4);
  filled.clear();
  // Passing -1 refills the entries in view without moving the list, whereas an index such as 50
  // below jumps to that entry.
  list->RefreshView(-1);
  EXPECT_EQ(filled, (std::vector<int>{0, 1, 2})) << "a refresh refills every visible view";

  filled.clear();
  // The count has to grow first: with three entries there is no entry 50 to jump to.
  list->ResetNum(100);
  list->RefreshView(50);
  Frames(1);
  EXPECT_EQ(list->minAllShowIndex, 50);
  EXPECT_EQ(filled.front(), 50);
  filled.clear();
  // The scroll position is the one the list already shows, so the range of entries is unchanged
  // and the fill callback must stay silent.
  list->OnScrollValueChange(scroll->normalizedPosition());
  EXPECT_TRUE(filled.empty()) << "views that show the same entries are not refilled";
  EXPECT_EQ(made, 7) << "scrolling makes no views";
  list->Clear();
  EXPECT_TRUE(list->childs.empty());
}

TEST_F(Helpers, TheBackKeyReachesEveryListenerInTheOrderTheyCameAndSkipsTheOnesThatLeft) {
  auto* kbl = engine.scene().Create("Keys")->AddComponent<KeyBoardListener>();
  std::string heard;
  // Add returns a handle, kept here because Remove needs it to take out this one listener.
  auto a = kbl->onBackKeyEvent.Add([&] { heard += "a"; });
  kbl->onBackKeyEvent.Add([&] { heard += "b"; });
  input->InjectBack();
  Frames(2);
  EXPECT_EQ(heard, "ab");
  kbl->onBackKeyEvent.Remove(a);
  // The key goes down and up in separate frames, yet only one more "b" is heard: a press and its
  // release count as one back key.
  input->InjectKey(SDL_SCANCODE_ESCAPE, true);
  Frames(1);
  input->InjectKey(SDL_SCANCODE_ESCAPE, false);
  Frames(1);
  EXPECT_EQ(heard, "abb") << "Escape is the back key";
}

TEST_F(Helpers, AButtonShownAsUnavailableIsGreyAndDead) {
  auto* obj = Element("Buy", {0, 0}, {200, 80});
  auto* button = obj->AddComponent<engine::UIButton>();
  auto* caption = Element("Text", {0, 0}, {200, 80}, obj, false)->AddComponent<engine::UIText>();
  int clicks = 0;
  button->AddListener([&] { ++clicks; });
  // The listener stays registered while the button is unavailable. The first tap is dropped rather
  // than saved up, so the total after both taps is 1.
  UIManager::ButtonVisible(button, false);
  Tap({0, 0});
  EXPECT_EQ(clicks, 0);
  EXPECT_LT(caption->tint.r, 1.f);
  UIManager::ButtonVisible(button, true);
  Tap({0, 0});
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(caption->tint.r, 1.f);
}

TEST_F(Helpers, ClickListenersOnAnyObjectAndTheTreeHelpers) {
  auto* card = Element("Card", {0, 0}, {300, 200});
  int clicks = 0, downs = 0, ups = 0;
  // The card adds 1, and only if the callback is handed the card itself; the other object adds 10.
  // The sum therefore tells who was clicked.
  BtnEventListen::get(*card)->click = [&](engine::SceneObject& o) { clicks += &o == card; };
  EXPECT_EQ(BtnEventListen::get(*card), card->GetComponent<BtnEventListen>()) << "one listener per object";
  auto* other = Element("Other", {0, 300}, {200, 100});
  auto* trigger = other->AddComponent<InheritClickEventTrigger>();
  trigger->onPointDown.push_back([&] { ++downs; });
  trigger->onPointUp.push_back([&] { ++ups; });
  trigger->onClick.push_back([&] { clicks += 10; });
  Tap({0, 0});
  EXPECT_EQ(clicks, 1);
  Press({0, 300});
  EXPECT_TRUE(PointerOver::IsOverUI());
  // The object that took the press also gets the release, though the pointer has left it. The
  // click count stays at 1 instead of rising to 11.
  Release({0, 600});  // lifted elsewhere: up, no click
  EXPECT_EQ(downs, 1);
  EXPECT_EQ(ups, 1);
  EXPECT_EQ(clicks, 1);

  auto* deep = Element("Deep", {0, 0}, {10, 10}, Element("Mid", {0, 0}, {10, 10}, card, false), false);
  // A bare name is found at any depth, here two levels below the card, while a name with a slash
  // is followed as a path. An unknown name gives null.
  EXPECT_EQ(HierarchyHelper::FindObjWithOwn(*canvasObj, "Deep"), deep);
  EXPECT_EQ(HierarchyHelper::FindObjWithOwn(*canvasObj, "Card/Mid"), deep->parent());
  EXPECT_EQ(HierarchyHelper::FindObjWithOwn(*canvasObj, "Nowhere"), nullptr);
  // A scale other than 1 makes the reset visible: moving an object to a new parent also sets its
  // local scale and position back to the defaults.
  deep->SetLocalScale({3, 3, 1});
  HierarchyHelper::setChildToPerent(*deep, *other);
  EXPECT_EQ(deep->parent(), other);
  EXPECT_EQ(deep->localScale().x, 1.f);
  EXPECT_EQ(deep->localPosition().x, 0.f);
}

}  // namespace
