/*
 * Keeps the player's profile in a single owned slot and moves it to and from the guarded store
 * entry as JSON. ReadFromLocal parses into a separate object, puts it into the slot whole, then
 * lets CheckCompatible adapt it. Diamond changes and game snapshots are saved at once, while
 * ClearLastGameData alters memory only. Replacing the profile destroys the old object, so a
 * reference from Instance must not be kept across ReadFromLocal or ResetInstance.
 */
#include "storage/GameUser.h"

#include <algorithm>
#include <cstdint>

#include "engine/core/Log.h"
#include "game/Game.h"
#include "storage/InitScript.h"
#include "storage/GameUserJson.h"
#include "storage/Storage.h"

std::unique_ptr<GameUser>& GameUser::Slot() {
  static std::unique_ptr<GameUser> instance = std::make_unique<GameUser>();
  return instance;
}

GameUser& GameUser::Instance() { return *Slot(); }

void GameUser::ResetInstance() { Slot() = std::make_unique<GameUser>(); }

bool GameUser::ReadFromLocal() {
  // ReadConfig gives the empty default both for an entry that is missing and for one that fails
  // its digest check, so both take the new-profile branch.
  std::string text = Storage::ReadConfig(Storage::TypeInfos, "");
  // A profile made by this build is of this build's data version. Stored as version 0, the next
  // start would take it for an old one and drop the game the player left in the first session.
  if (text.empty()) {
    Instance().version = InitScript::version;
    return false;
  }
  auto loaded = std::make_unique<GameUser>();
  if (!FromJsonText(text, *loaded)) {
    // The stored text stays as it is until the next save replaces it.
    engine::Log().warn("stored player profile is not a JSON object; starting with a new profile");
    Instance().version = InitScript::version;
    return false;
  }
  // The loaded profile must be in the slot before CheckCompatible runs, because Save writes
  // whatever Instance returns, not the object it was called from.
  Slot() = std::move(loaded);
  Instance().CheckCompatible();
  return true;
}

void GameUser::Save() { Storage::WriteConfig(Storage::TypeInfos, Instance().ToJsonText()); }

// A version that differs in either direction drops the saved game and the alreadyRate mark;
// diamonds, best record and the rest stay. The new version is set before Save, so the next start
// finds it equal and returns early.
void GameUser::CheckCompatible() {
  if (version == InitScript::version) return;
  version = InitScript::version;
  alreadyRate = false;
  ClearLastGameData();
  Save();
}

void GameUser::AddDiamond(int num) {
  // Saturating: a balance near the top of int must not wrap into a large debt.
  const int64_t sum = static_cast<int64_t>(diamond) + num;
  // For example, 2147483600 + 100 is 2147483700 in 64 bits and is clamped to 2147483647.
  diamond = static_cast<int>(std::clamp<int64_t>(sum, INT32_MIN, INT32_MAX));
  Save();
}

bool GameUser::UseDiamond(int num) {
  if (diamond < num) return false;
  diamond -= num;
  Save();
  // The callback runs after the save, so the balance it is given is already the one written.
  if (onDiamondShown) onDiamondShown(diamond);
  return true;
}

void GameUser::SaveLastGameData(bool isNewGame, float costTim, int64_t rollNumber, bool isAddRow, int evaluate,
                                int destroyBallCount, std::vector<DataDots> dotList,
                                std::vector<DataBlocks> blocksList, std::vector<DataProps> propsList,
                                std::vector<DataDiamond> diamondList, int ballIdValue, int boomStatusValue,
                                int showCountValue, int revivePowerValue) {
  if (Game::main == nullptr) return;
  // The lists arrive by value, so clearing the members first can't empty them, even if the caller
  // passed the profile's own lists.
  ClearLastGameData();
  lastTime = costTim;
  lastAddRow = isAddRow;
  lastNewGameStatus = isNewGame;
  lastRollNumber = rollNumber;
  lastEvaluate = evaluate;
  lastDestroyBallCount = destroyBallCount;
  // Score and combo come from callbacks; one that is not set counts as 0.
  lastRecord = currentScore ? currentScore() : 0;
  combo = currentCombo ? currentCombo() : 0;
  dataDotsList = std::move(dotList);
  dataBlocksList = std::move(blocksList);
  dataPropsList = std::move(propsList);
  dataDiamonds = std::move(diamondList);
  ballId = ballIdValue;
  boomStatus = boomStatusValue;
  showCount = showCountValue;
  lastRevivePower = revivePowerValue;
  Save();
}

// Resets the saved game in memory; the caller has to save. The two -1 values differ from a new
// profile's 0 and are the lowest that reading a stored profile lets through. ballId keeps its
// value.
void GameUser::ClearLastGameData() {
  dataDotsList.clear();
  dataBlocksList.clear();
  dataPropsList.clear();
  dataDiamonds.clear();
  lastTime = 0;
  lastAddRow = false;
  lastNewGameStatus = true;
  lastRollNumber = 0;
  lastRecord = 0;
  lastEvaluate = -1;
  lastDestroyBallCount = -1;
  boomStatus = 0;
  combo = 0;
  showCount = 0;
  lastRevivePower = 0;
}

engine::Json GameUser::ToJson() const { return GameUserJson::ToJson(*this); }

std::string GameUser::ToJsonText() const { return GameUserJson::ToText(*this); }

bool GameUser::FromJson(const engine::Json& j, GameUser& out) { return GameUserJson::FromJson(j, out); }

bool GameUser::FromJsonText(const std::string& text, GameUser& out) { return GameUserJson::FromText(text, out); }
