/*
 * Puts the whole game scene together in a fixed order and returns its main objects. Canvas, input
 * and UIManager come first, then the piece and ball resources, then the board, whose pools are
 * warmed from those templates. The panels follow and fill the UIManager's slots; BuildDialogPanels
 * reads gamePanel and pausePanel from there, so they are assigned before it. The main panel is
 * activated at the very end, because that starts play.
 */
#include "scene/GameScene.h"

#include "audio/AudioManager.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/render/RenderSystem.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UIHitTester.h"
#include "game/GameSingle.h"
#include "game/utils.h"
#include "scene/BoardScene.h"
#include "scene/DialogPanelsScene.h"
#include "scene/MainPanelScene.h"
#include "scene/MaskScene.h"
#include "scene/PausePanelScene.h"
#include "scene/ValueTestScene.h"
#include "scene/PieceTemplates.h"
#include "scene/ServicesPlacement.h"
#include "services/ServicesScene.h"
#include "ui/KeyBoardListener.h"
#include "ui/UIManager.h"
#include "ui/panels/GamePanel.h"

using namespace engine;

namespace {
const Color kBackdrop = Color::RGB8(14, 18, 44);
}

GameSceneParts BuildGameScene(Engine& engine) {
  GameSceneParts parts;
  // May be null: the screen-dependent steps are then skipped and the rest of the scene is still
  // built.
  auto* render = engine.Get<RenderSystem>();
  if (render) render->clearColor = kBackdrop;

  auto* canvasObj = engine.scene().Create("Canvas");
  auto* canvas = canvasObj->AddComponent<Canvas>();
  if (render) {
    canvas->Fit(render->renderer().width(), render->renderer().height());
    utils::SetScreenSize(render->renderer().width(), render->renderer().height());
  }
  auto* hitTester = canvasObj->AddComponent<UIHitTester>();
  // The back key is listened to before the UI root starts, so the root finds it at creation.
  engine.scene().Create("KeyBoardListener")->AddComponent<KeyBoardListener>();
  if (render) UIManager::InitCanvas(render->renderer().width(), render->renderer().height());
  auto* ui = canvasObj->AddComponent<UIManager>();
  ui->canvas = canvas;
  ui->_raycast = hitTester;
  engine.scene().Create("AudioManager")->AddComponent<AudioManager>();

  if (auto* resources = engine.Get<Resources>()) RegisterPieceTemplates(*resources);
  BoardScene::RegisterResources(engine);
  parts.game = BoardScene::Build(engine, canvasObj);
  // The UI panels do not exist yet, so the returned parts hold three null pointers; callers can
  // test game.
  if (!parts.game) {
    Log().error("the play field could not be built");
    return parts;
  }
  parts.game->WarmPools();
  if (render) {
    // Drops the depth and puts the point on the board's plane, z = 0. Without a renderer this hook
    // stays unset.
    parts.game->screenToWorld = [render](Vec3 screen) {
      return Vec3(render->camera().ScreenToWorld(screen.xy()), 0);
    };
  }
  parts.game->pointerHitTesting = [ui](bool on) {
    if (on) ui->EnableRaycast();
    else ui->DisableRaycast();
  };
  ServicesScene::Build(engine);  // after the pictures: the house ads show the game's own art
  parts.panel = BuildMainPanel(engine, *canvasObj);
  ui->gamePanel = parts.panel;
  ui->pausePanel = BuildPausePanel(engine, *canvasObj);
  ui->resumePanel = BuildResumePanel(engine, *canvasObj);
  BuildValueTest(engine, *canvasObj);
  BuildDialogPanels(engine, *canvasObj, *ui);
  // Fills two slots: the returned animation goes to aim, and the mask picture is written through
  // the pointer.
  ui->aim = BuildMask(engine, *canvasObj, &ui->MashImage);
  BuildTipText(engine, *canvasObj);  // last: over everything, the masks included
  ui->curMainPanel = parts.panel;
  parts.ui = ui;
  ServicesPlacement::Place(engine, parts);
  parts.panel->gameObject().SetActive(true);
  return parts;
}
