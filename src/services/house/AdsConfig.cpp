/*
 * Holds the timing and fill chances of the ads and lays JSON texts over the built-in values. The
 * constructor sets the placement defaults, Load sends the shipped and then the player's text to
 * MergeText, and FillOf answers from the result. Settings are checked one by one: a refused one
 * adds a warning to the returned count and leaves its field as it was, while its neighbours still
 * take effect.
 */
#include "services/house/AdsConfig.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/util/BoundedJson.h"
#include "engine/util/Json.h"
#include "services/config/LayeredConfigFile.h"

namespace {

constexpr float kMaxSeconds = 600.f;

void Warn(const std::string& file, const std::string& key, const std::string& why) {
  engine::Log().warn("ads configuration: \"{}\", key \"{}\": {}; the default stands", file, key, why);
}

bool ReadSeconds(const engine::Json& v, float& out, const std::string& file, const std::string& key) {
  // is_number comes first because get<double> throws for a text or an object. out is written only
  // after all checks, so callers can pass the live field.
  if (!v.is_number() || !std::isfinite(v.get<double>()) || v.get<double>() < 0 || v.get<double>() > kMaxSeconds) {
    Warn(file, key, "wants seconds from 0 to 600");
    return false;
  }
  out = v.get<float>();
  return true;
}

bool ReadPercent(const engine::Json& v, int& out, const std::string& file, const std::string& key) {
  // A value parsed from 90.0 is a floating number, so it is refused although it is whole. An
  // unsigned number too big for int64 reads as negative here and fails the first bound.
  if (!v.is_number_integer() || v.get<int64_t>() < 0 || v.get<int64_t>() > 100) {
    Warn(file, key, "wants a whole percent from 0 to 100");
    return false;
  }
  out = v.get<int>();
  return true;
}

// Reads the members of one placement; unknown members are warned about, so a typo does not pass
// for a setting.
int MergeFill(const engine::Json& obj, AdFill& fill, const std::string& file, const std::string& name) {
  int warnings = 0;
  for (auto& [key, v] : obj.items()) {
    const std::string path = name + "." + key;
    if (key == "load_seconds") {
      warnings += ReadSeconds(v, fill.loadSeconds, file, path) ? 0 : 1;
    } else if (key == "fill_percent") {
      warnings += ReadPercent(v, fill.fillPercent, file, path) ? 0 : 1;
    } else {
      Warn(file, path, "is not a setting of a placement");
      ++warnings;
    }
  }
  return warnings;
}

}  // namespace

AdsConfig::AdsConfig() {
  placements[kRewarded] = {1.5f, 90};
  placements["gameover_inter"] = {1.0f, 80};
  placements["wakeup_inter"] = {1.0f, 80};
  placements["pause_inter"] = {1.0f, 80};
  placements["inGame_banner"] = {0.5f, 100};
}

AdFill AdsConfig::FillOf(const std::string& placement) const {
  auto it = placements.find(placement);
  return it == placements.end() ? AdFill{} : it->second;
}

int AdsConfig::Load(const std::filesystem::path& shippedFile, const std::filesystem::path& playerFile) {
  return LayeredConfigFile::Load("ads configuration", "the built-in defaults are used", shippedFile, playerFile,
                                 [this](const std::string& text, const std::string& name) {
                                   return MergeText(text, name);
                                 });
}

int AdsConfig::MergeText(const std::string& text, const std::string& fileName) {
  engine::Json root = engine::ParseOutsideJson(text);
  if (root.is_discarded() || !root.is_object()) {
    engine::Log().warn("ads configuration: \"{}\" is not a JSON object; it is ignored", fileName);
    return 1;
  }
  int warnings = 0;
  for (auto& [key, v] : root.items()) {
    if (key == "seed") {
      // A negative number is not held as unsigned, so the first test refuses it before the size is
      // compared.
      if (v.is_number_unsigned() && v.get<uint64_t>() <= UINT32_MAX) {
        seed = v.get<uint32_t>();
      } else {
        Warn(fileName, key, "wants a whole number from 0 to 4294967295");
        ++warnings;
      }
    } else if (key == "video_seconds") {
      // Read into a copy, so that a value under 1 never reaches videoSeconds. With 6 in place, 0.5
      // passes ReadSeconds and is warned about in the second branch; 700 is refused by
      // ReadSeconds, s stays 6 and the last branch counts the warning already logged. Either way
      // it is one warning.
      float s = videoSeconds;
      // A video needs at least a moment on screen, or closing early could never happen.
      if (ReadSeconds(v, s, fileName, key) && s >= 1.f) videoSeconds = s;
      else if (s < 1.f) { Warn(fileName, key, "wants at least 1 second"); ++warnings; }
      else ++warnings;
    } else if (key == "interstitial_close_seconds") {
      warnings += ReadSeconds(v, interstitialCloseSeconds, fileName, key) ? 0 : 1;
    } else if (key == "retry_seconds") {
      warnings += ReadSeconds(v, retrySeconds, fileName, key) ? 0 : 1;
    } else if (key == "placements") {
      if (!v.is_object()) {
        Warn(fileName, key, "wants an object of placements");
        ++warnings;
        continue;
      }
      for (auto& [name, obj] : v.items()) {
        if (!obj.is_object()) {
          Warn(fileName, key + "." + name, "wants an object");
          ++warnings;
          continue;
        }
        // A new name starts as a default AdFill, a known one keeps what it has: {"fill_percent":
        // 50} for pause_inter changes the built-in 80 to 50 and leaves its load at 1 second.
        warnings += MergeFill(obj, placements[name], fileName, key + "." + name);
      }
    } else {
      Warn(fileName, key, "is not a setting");
      ++warnings;
    }
  }
  return warnings;
}
