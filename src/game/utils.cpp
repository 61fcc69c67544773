/*
 * Converts screen sizes, angles, clock times and paths into the forms the game uses. The pixel
 * size and data folder are static state with defaults, so a setter must run before the getters for
 * its value to count. Both time stamps come from the engine's clock through GetTimeStamp.
 */
#include "game/utils.h"

#include <cmath>

#include "engine/core/OutsideValues.h"

int utils::screenWidthPx_ = 720;
int utils::screenHeightPx_ = 1280;
std::string utils::writableRoot_ = ".";

void utils::SetScreenSize(int widthPx, int heightPx) {
  // A zero or negative size (minimised window) keeps the last good one.
  if (widthPx <= 0 || heightPx <= 0) return;
  screenWidthPx_ = widthPx;
  screenHeightPx_ = heightPx;
}

float utils::GetScreenHeight() {
  // 1080 x 2400 pixels give 1600 units; 1536 x 2048 give 960, which is raised to 1280.
  float h = 720.f / static_cast<float>(screenWidthPx_) * static_cast<float>(screenHeightPx_);
  return h < 1280.f ? 1280.f : h;
}

engine::Vec2 utils::xAxleDTV(float degree) {
  float d = degree * 0.017453292f;
  return engine::Vec2{std::cos(d), std::sin(d)}.Normalized();
}

float utils::xAxleVTD(engine::Vec2 vec) {
  // atan2 yields -180 to 180 degrees; adding 360 before the fmod turns -90 into 270.
  float deg = std::atan2(vec.y, vec.x) * 57.29578f + 360.f;
  deg = std::fmod(deg, 360.f);
  return deg < 0 ? deg + 360.f : deg;
}

int64_t utils::GetTimeStamp(bool bflag) {
  // Through the engine's clock, so a replayed game reads the same times as the one recorded.
  double ms = static_cast<double>(engine::OutsideValues::WallClockMicros()) / 1000.0;
  return bflag ? static_cast<int64_t>(std::llround(ms / 1000.0)) : static_cast<int64_t>(std::llround(ms));
}

int64_t utils::GetDay0Stamp(bool bflag) {
  int64_t sec = GetTimeStamp(true);
  int64_t day0 = sec - (sec % 86400);
  return bflag ? day0 : day0 * 1000;
}

void utils::SetWritableRoot(const std::string& dir) { writableRoot_ = dir; }

std::string utils::GetWritablePath(const std::string& abPath) {
  // No separator is inserted, so abPath has to bring its own leading slash.
  return writableRoot_ + (abPath.empty() ? std::string("/CacheData") : abPath);
}

std::string utils::formatSeconds(int64_t v) {
  if (v < 0) v = 0;
  int64_t s = v, m = 0, h = 0;
  // 60 itself stays "60", and in the same way 3659 stays "60:59"; the larger unit starts one step
  // later.
  if (v >= 61) {
    m = v / 60;
    s = v % 60;
  }
  if (v >= 3660) {
    h = v / 3600;
    m = m % 60;
  }
  std::string text = (s <= 9 ? "0" : "") + std::to_string(s);
  if (m > 0) text = std::to_string(m) + ":" + text;
  if (h > 0) text = std::to_string(h) + ":" + text;
  return text;
}
