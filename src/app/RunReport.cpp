/*
 * Turns running counters into one record per game, and the records into a JSON file. GameStarted
 * zeroes RunStats and notes the ad counts; GameEnded reads both again, completes current_ and
 * appends it to games. The flag open_ ties the two together: without an open game GameEnded does
 * nothing, and while one is open a start with isNewGame false goes on with the same record. ToJson
 * and Write only read what has been gathered.
 */
#include "app/RunReport.h"

#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "game/GameSingle.h"
#include "game/RunStats.h"
#include "services/house/HouseAdSdk.h"

bool RunReport::GameStarted(const GameSingle& game, bool resumed) {
  // A revive goes on with the same game: its figures keep counting.
  if (open_ && !game.isNewGame) {
    current_.revived = true;
    return false;
  }
  RunStats::Reset();
  current_ = {};
  current_.resumed = resumed;
  current_.revived = !game.isNewGame;
  current_.startRounds = game.rollNumber;
  const auto ads = HouseAdSdk::Current();
  // The ad counters are not reset here, so their start values are kept and GameEnded subtracts
  // them: 3 shown at the start and 5 at the end give 2 for this game.
  adsShownAtStart_ = ads ? ads->adsShown : 0;
  adsRewardedAtStart_ = ads ? ads->adsRewarded : 0;
  open_ = true;
  return true;
}

void RunReport::GameEnded(const GameSingle& game, int64_t score, bool lost) {
  // A second call for the same game adds no second record, since the first one cleared open_.
  if (!open_) return;
  const RunStats& s = RunStats::Current();
  current_.rounds = game.rollNumber;
  current_.volleys = s.volleys;
  current_.score = score;
  current_.balls = game.controlBalls;
  current_.ballPower = game.ballPower;
  current_.blocksDestroyed = s.blocksDestroyed;
  current_.lineBlasts = s.lineBlasts;
  current_.boomBlasts = s.boomBlasts;
  current_.randomBlasts = s.randomBlasts;
  current_.pickups = s.pickups;
  current_.diamonds = s.diamonds;
  current_.lost = lost;
  if (const auto* ads = HouseAdSdk::Current()) {
    current_.adsShown = ads->adsShown - adsShownAtStart_;
    current_.adsRewarded = ads->adsRewarded - adsRewardedAtStart_;
  }
  current_.revived = current_.revived || !game.isNewGame;
  games.push_back(current_);
  open_ = false;
}

int64_t RunReport::lostGames() const {
  int64_t n = 0;
  for (auto& g : games) n += g.lost ? 1 : 0;
  return n;
}

std::string RunReport::ToJson() const {
  // ordered_json writes members in the order they are added below; plain json would sort them by
  // name.
  nlohmann::ordered_json j;
  j["seed"] = seed;
  j["frames"] = frames;
  j["sim_seconds"] = simSeconds;
  j["wall_seconds"] = wallSeconds;
  auto arr = nlohmann::ordered_json::array();
  for (const auto& g : games) {
    nlohmann::ordered_json o;
    o["rounds"] = g.rounds;
    o["volleys"] = g.volleys;
    o["score"] = g.score;
    o["balls"] = g.balls;
    o["ball_power"] = g.ballPower;
    o["blocks_destroyed"] = g.blocksDestroyed;
    o["line_blasts"] = g.lineBlasts;
    o["boom_blasts"] = g.boomBlasts;
    o["random_blasts"] = g.randomBlasts;
    o["pickups"] = g.pickups;
    o["diamonds"] = g.diamonds;
    o["lost"] = g.lost;
    o["revived"] = g.revived;
    o["resumed"] = g.resumed;
    o["start_rounds"] = g.startRounds;
    o["ads_shown"] = g.adsShown;
    o["ads_rewarded"] = g.adsRewarded;
    arr.push_back(std::move(o));
  }
  j["games"] = std::move(arr);
  if (window) {
    j["window"] = {{"frames", window->frames},          {"steps", window->steps},
                   {"fps", window->fps},                {"median_ms", window->medianMs},
                   {"p99_ms", window->p99Ms},           {"worst_ms", window->worstMs},
                   {"over_33ms", window->over33ms},     {"cpu_seconds", window->cpuSeconds},
                   {"first_frame_ms", window->firstFrameMs}};
  }
  return j.dump(2) + "\n";
}

bool RunReport::Write(const std::string& path) const {
  // Binary mode keeps the line ends untranslated, so the bytes do not depend on the platform;
  // trunc drops a report already at that path.
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  if (!out) {
    engine::Log().error("cannot write the report {}", path);
    return false;
  }
  out << ToJson();
  return static_cast<bool>(out);
}
