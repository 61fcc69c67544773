#pragma once
#include <array>
#include <optional>
#include <string>
#include <string_view>

// How often each special kind is chosen when a block turns special: "line|boom|random", up to three
// non-negative whole numbers (missing ones count 0). "1|0|0" always gives a line block and draws
// nothing from the shared generator, so such a sheet plays exactly like one without weights.
class SpecialWeights {
 public:
  static constexpr int LINE = 0;
  static constexpr int BOOM = 1;
  static constexpr int RANDOM = 2;
  static constexpr int kKinds = 3;

  // The weights of a sheet value, or no value with the reason in *reason.
  static std::optional<SpecialWeights> Parse(std::string_view text, std::string* reason = nullptr);
  // For values already checked at load time: a bad one is logged and gives line blocks only.
  static SpecialWeights FromSheetValue(std::string_view text);

  SpecialWeights() = default;  // 1|0|0
  explicit SpecialWeights(std::array<int, kKinds> weights) : weights_(weights) {}

  const std::array<int, kKinds>& Values() const { return weights_; }
  int Total() const;
  // True when more than one kind can come out, that is when choosing needs a random draw.
  bool NeedsDraw() const;
  // The kind for a draw in [0, Total()); the first kind with weight when nothing can be drawn.
  int KindForDraw(int draw) const;
  // The kind, drawing from the shared generator only when NeedsDraw().
  int DrawKind() const;

 private:
  std::array<int, kKinds> weights_{1, 0, 0};
};
