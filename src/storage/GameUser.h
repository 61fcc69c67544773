#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/util/Json.h"
#include "storage/DataBlocks.h"
#include "storage/DataDiamond.h"
#include "storage/DataDots.h"
#include "storage/DataProps.h"

// The player's profile: diamonds, best score, daily-bonus streak, first-run marks and the game in
// progress. Stored whole as one compact JSON object (members in field order) in the guarded entry
// "useInfo", and written back whole after every change.
class GameUser {
 public:
  int64_t bestRecord = 0;
  std::string dateStr;
  int keepPlayTims = 1;
  bool lastNewGameStatus = true;
  std::vector<DataDots> dataDotsList;  // empty: no game in progress
  std::vector<DataBlocks> dataBlocksList;
  std::vector<DataProps> dataPropsList;
  std::vector<DataDiamond> dataDiamonds;
  int guideStep = 0;
  bool alreadyRate = false;
  int version = 0;
  float lastTime = 0;
  int64_t lastRecord = 0;
  int64_t lastRollNumber = 0;
  int lastEvaluate = 0;
  int lastDestroyBallCount = 0;
  bool lastAddRow = false;
  int combo = 0;
  int diamond = 0;
  int ballId = 0;
  int boomStatus = 0;
  int showCount = 0;
  int lastRevivePower = 0;  // the revive's extra ball power of the saved game (0 or 1)

  // The current profile; a new one exists from first use on.
  static GameUser& Instance();

  // Loads the stored profile; true when one was found and taken. A stored text that is not a
  // valid profile keeps the new profile (warned) and stays stored as it is until the next Save.
  static bool ReadFromLocal();
  static void Save();
  // Brings a loaded profile of another data version to the current one.
  void CheckCompatible();

  int GetDiamond() const { return diamond; }
  void AddDiamond(int num);
  // False (and nothing changes) when there are fewer than num diamonds.
  bool UseDiamond(int num);

  // The game in progress. SaveLastGameData does nothing while no game controller exists.
  void SaveLastGameData(bool isNewGame, float costTim, int64_t rollNumber, bool isAddRow, int evaluate,
                        int destroyBallCount, std::vector<DataDots> dotList,
                        std::vector<DataBlocks> blocksList, std::vector<DataProps> propsList,
                        std::vector<DataDiamond> diamondList, int ballIdValue, int boomStatusValue,
                        int showCountValue, int revivePowerValue = 0);
  void ClearLastGameData();

  // The stored form: compact JSON with every field in declaration order.
  std::string ToJsonText() const;
  engine::Json ToJson() const;
  // Reads a stored profile member by member (see GameUserJson); false when the text is not a JSON
  // object at all.
  static bool FromJsonText(const std::string& text, GameUser& out);
  static bool FromJson(const engine::Json& j, GameUser& out);

  // Set by the screens and the controller: the main panel shows a changed balance, and the saved
  // game takes the main panel's score and the controller's combo.
  static inline std::function<void(int)> onDiamondShown;
  static inline std::function<int64_t()> currentScore;
  static inline std::function<int()> currentCombo;

  // A new profile becomes current (tests).
  static void ResetInstance();

 private:
  static std::unique_ptr<GameUser>& Slot();
};
