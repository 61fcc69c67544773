#pragma once
#include <cstdint>
#include <string>

#include "engine/core/Math.h"

// Class-wide helpers of the game.
class utils {
 public:
  static int GetScreenWidth() { return 720; }
  // Canvas height at a width of 720 units: 720 / screen width * screen height, at least 1280.
  static float GetScreenHeight();
  // The screen size in pixels the canvas height is derived from (the app and tests set it).
  static void SetScreenSize(int widthPx, int heightPx);

  // Unit vector of an angle in degrees.
  static engine::Vec2 xAxleDTV(float degree);
  // Direction angle of a vector in degrees, in [0, 360).
  static float xAxleVTD(engine::Vec2 vec);

  // Time since 1970 UTC: seconds when bflag, else milliseconds, rounded to the nearest.
  static int64_t GetTimeStamp(bool bflag);
  // The same for 00:00 UTC of the current day.
  static int64_t GetDay0Stamp(bool bflag);
  // The data folder followed by abPath, or by "/CacheData" when abPath is empty.
  static std::string GetWritablePath(const std::string& abPath);
  static void SetWritableRoot(const std::string& dir);
  // Countdown text: 59 -> "59", 61 -> "1:01", 3600 -> "60:00", 3661 -> "1:1:01".
  static std::string formatSeconds(int64_t seconds);

 private:
  static int screenWidthPx_;
  static int screenHeightPx_;
  static std::string writableRoot_;
};
