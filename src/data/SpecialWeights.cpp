/*
 * Turns a "line|boom|random" text into three weights and picks a kind in proportion to them. Text
 * enters through Parse, which hands back a reason on failure, or through FromSheetValue, which
 * logs that reason and falls back to the default weights. DrawKind asks NeedsDraw whether the
 * shared generator is needed at all and leaves the mapping from number to kind to KindForDraw.
 */
#include "data/SpecialWeights.h"

#include <charconv>
#include <cstdint>

#include <fmt/format.h>

#include "data/CellEcho.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"

namespace {
bool ParseWeight(std::string_view piece, int& out) {
  while (!piece.empty() && (piece.front() == ' ' || piece.front() == '\t')) piece.remove_prefix(1);
  while (!piece.empty() && (piece.back() == ' ' || piece.back() == '\t')) piece.remove_suffix(1);
  // from_chars stops at the first character that does not fit, so the end check is what turns away
  // "3x". A number too large for int sets ec and is refused too.
  auto [end, ec] = std::from_chars(piece.data(), piece.data() + piece.size(), out);
  return ec == std::errc() && end == piece.data() + piece.size() && !piece.empty();
}
}  // namespace

std::optional<SpecialWeights> SpecialWeights::Parse(std::string_view text, std::string* reason) {
  auto fail = [&](std::string why) -> std::optional<SpecialWeights> {
    if (reason) *reason = std::move(why);
    return std::nullopt;
  };
  std::array<int, kKinds> weights{0, 0, 0};
  std::size_t count = 0;
  for (std::size_t start = 0;;) {
    std::size_t bar = text.find('|', start);
    std::string_view piece = text.substr(start, bar == std::string_view::npos ? text.npos : bar - start);
    // Tested before parsing so that weights[count] stays inside the array. "1|2|3|" fails here on
    // its empty fourth piece, while "1|2|" fails in ParseWeight.
    if (count == kKinds)
      return fail(fmt::format("{} has more than three weights (line|boom|random)", CellEcho::Quoted(text)));
    if (!ParseWeight(piece, weights[count]))
      return fail(fmt::format("{} holds {}, which is not a whole number", CellEcho::Quoted(text),
                              CellEcho::Quoted(piece)));
    if (weights[count] < 0) return fail(fmt::format("{} holds a negative weight", CellEcho::Quoted(text)));
    ++count;
    if (bar == std::string_view::npos) break;
    start = bar + 1;
  }
  SpecialWeights parsed(weights);
  if (parsed.Total() <= 0) return fail(fmt::format("{} gives no special kind any weight", CellEcho::Quoted(text)));
  return parsed;
}

SpecialWeights SpecialWeights::FromSheetValue(std::string_view text) {
  std::string reason;
  if (auto parsed = Parse(text, &reason)) return *parsed;
  engine::Log().warn("special weights {}; only line blocks will be made", reason);
  return SpecialWeights();
}

int SpecialWeights::Total() const {
  // Sheet weights are small; the sum is kept in 64 bits so absurd values cannot overflow.
  int64_t total = 0;
  for (int w : weights_) total += w;
  return total > INT32_MAX ? INT32_MAX : static_cast<int>(total);
}

bool SpecialWeights::NeedsDraw() const {
  int kindsWithWeight = 0;
  for (int w : weights_) kindsWithWeight += w > 0 ? 1 : 0;
  return kindsWithWeight > 1;
}

int SpecialWeights::KindForDraw(int draw) const {
  int first = LINE;
  for (int kind = 0; kind < kKinds; ++kind)
    if (weights_[kind] > 0) {
      first = kind;
      break;
    }
  if (draw < 0) return first;
  // Each weight owns a run of draws. With 2|0|3, draws 0 and 1 give LINE; draw 2 becomes 0 after
  // the first subtraction, passes BOOM because 0 < 0 is false, and gives RANDOM, as do 3 and 4.
  for (int kind = 0; kind < kKinds; ++kind) {
    if (draw < weights_[kind]) return kind;
    draw -= weights_[kind];
  }
  return first;
}

int SpecialWeights::DrawKind() const {
  // With a single weighted kind, draw 0 lands on it.
  if (!NeedsDraw()) return KindForDraw(0);
  return KindForDraw(engine::Random::Range(0, Total()));
}
