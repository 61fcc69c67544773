/*
 * Plays five seconds of a game and prints where its blocks, pickups and diamonds stand. Nothing is
 * asserted, so the output has to be read by a person. One extra update step is invoked by hand
 * first, so every printed value is from after that step.
 */
#include <gtest/gtest.h>
#include <iostream>
#include "game/GameFixture.h"
#include "game/pieces/BlockWidget.h"
#include "game/pieces/PropsWidget.h"
#include "game/pieces/DiamondWidget.h"
TEST_F(GameFixture, ZZDebug) {
  StartGame();
  Seconds(5);
  game->onInvokeScaleUpdate.Invoke(0.016f); std::cout << "list size " << game->onInvokeScaleUpdate.size() << "\n";
  for (auto* b : game->liveProps) {  std::cout << "after direct " << b->isMoving() << "\n"; }
  std::cout << "moving " << game->MovingBlockCount() << "\n";
  for (auto* b : game->liveBlock) std::cout << "b " << b->isMoving() << " " << b->gameObject().localPosition().y << " t " << b->targetPos.y << " x " << b->gameObject().localPosition().x - b->targetPos.x << " y " << b->gameObject().localPosition().y - b->targetPos.y << "\n";
  // The first three flags run together: registered for updates, active, moving. "p 110" is a
  // registered, active pickup at rest.
  for (auto* b : game->liveProps) std::cout << "p " << game->onInvokeScaleUpdate.Contains(b) << b->gameObject().activeInHierarchy() << b->isMoving() << " " << b->gameObject().localPosition().y << " t " << b->targetPos.y << " x " << b->gameObject().localPosition().x - b->targetPos.x << " y " << b->gameObject().localPosition().y - b->targetPos.y << "\n";
  for (auto* b : game->liveDiamonds) std::cout << "d " << b->isMoving() << " " << b->gameObject().localPosition().y << " t " << b->targetPos.y << " act " << b->gameObject().activeInHierarchy() << "\n";
}
