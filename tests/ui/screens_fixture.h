#pragma once
// The whole game scene headless (the saved-game fixture: UI root, board, every panel), with the
// helpers the screen tests share: the panels by type, a lost game handed over to the game-over
// panel, the back key, and an ad manager whose events a test raises itself.
#include <gtest/gtest.h>

#include "engine/core/SceneObject.h"
#include "scene/save_app_fixture.h"
#include "services/ADManager.h"
#include "ui/KeyBoardListener.h"
#include "ui/UIManager.h"
#include "ui/panels/PassPanel.h"
#include "ui/panels/PausePanel.h"

class ScreensTest : public SavedGameApp {
 protected:
  UIManager& ui() { return *UIManager::selfInstance; }
  template <class Panel>
  Panel* Get(BasePanel* slot) {
    return static_cast<Panel*>(slot);
  }
  PassPanel& pass() { return *static_cast<PassPanel*>(ui().passPanel); }
  static bool Shown(const BasePanel* p) { return p && p->gameObject().activeInHierarchy(); }

  // The ad manager of the scene, made when the scene has none: nothing is ever ready with it,
  // and tests raise its events as the advertising back end would.
  ADManager& ads() {
    if (!ADManager::instance) engine->scene().Create("ADManager")->AddComponent<ADManager>();
    return *ADManager::instance;
  }
  void RaiseReward(const std::string& placement, ADManager::AdShowType type) {
    ads().RewardShowEventHandler.Invoke(placement, type);
  }

  void Back() {
    if (auto* kbl = KeyBoardListener::Find()) kbl->RaiseBack();
    engine->FrameVirtual();
  }

  // The board says the game is lost with this score; runs until the game-over panel is up.
  void LoseWithScore(int64_t score) {
    panel->targetScore = score;
    game->GameFinish();
    ASSERT_TRUE(RunUntil([&] { return Shown(&pass()) && !pass().isEnd; }, 3.f)) << "the game-over panel opens";
  }
};
