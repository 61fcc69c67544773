/*
 * Sends two board events through AnalysisManager::Log, each as an ordered list of key and text
 * pairs, so every number is turned into text first. With no AnalysisManager instance the values
 * are still read and the event is then dropped.
 */
#include "services/AnalysisEvents.h"

#include <string>

#include "services/AnalysisManager.h"
#include "storage/GameUser.h"
#include "storage/Storage.h"

void AnalysisEvents::ControllerStarted() {
  AnalysisManager::Log("T0F", {{"U", AnalysisManager::GetDeviceId()},
                               {"A", std::to_string(GameUser::Instance().GetDiamond())},
                               {"D", std::to_string(Storage::GetGameCount())},
                               {"E", std::to_string(Storage::GetBuyStatus().Count())}});
}

// Only "A" varies between calls. The total is taken from the caller, not from GameUser, so it must
// already include the new diamond.
void AnalysisEvents::DiamondDropped(int diamondTotal) {
  AnalysisManager::Log("T0G", {{"U", AnalysisManager::GetDeviceId()},
                               {"M", "0"},
                               {"G", "0"},
                               {"E", "游戏中获得星星"},
                               {"I", "星星"},
                               {"C", "1"},
                               {"A", std::to_string(diamondTotal)},
                               {"O", "0"}});
}
