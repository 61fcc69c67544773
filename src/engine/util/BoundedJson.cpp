#include "engine/util/BoundedJson.h"

#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/platform/QuitSignals.h"

namespace engine {
namespace {

// Objects up to this many keys find a repeated key by scanning; bigger ones get an index, so a
// file of a million keys is read in linear time (the ordered object would otherwise scan for every
// key it adds).
constexpr std::size_t kScanLimit = 16;
// A quit signal is looked at every this many parse events.
constexpr unsigned kSignalCheckEvery = 1u << 14;

// Builds the document for nlohmann's (iterative) SAX parser, one container level per stack entry.
class BoundedBuilder {
 public:
  using number_integer_t = Json::number_integer_t;
  using number_unsigned_t = Json::number_unsigned_t;
  using number_float_t = Json::number_float_t;
  using string_t = Json::string_t;
  using binary_t = Json::binary_t;

  explicit BoundedBuilder(int maxDepth) : maxDepth_(static_cast<std::size_t>(maxDepth < 1 ? 1 : maxDepth)) {}

  bool null() { return Put(Json(nullptr)); }
  bool boolean(bool v) { return Put(Json(v)); }
  bool number_integer(number_integer_t v) { return Put(Json(v)); }
  bool number_unsigned(number_unsigned_t v) { return Put(Json(v)); }
  bool number_float(number_float_t v, const string_t&) { return Put(Json(v)); }
  bool string(string_t& s) { return Put(Json(std::move(s))); }
  bool binary(binary_t& b) { return Put(Json::binary(std::move(b))); }

  bool start_object(std::size_t) { return Open(Json::object()); }
  bool start_array(std::size_t) { return Open(Json::array()); }
  bool end_object() { return Close(); }
  bool end_array() { return Close(); }

  bool key(string_t& k) {
    if (!Tick()) return false;
    if (skipping_ > 0) return true;
    Level& level = levels_.back();
    auto& members = *level.node->get_ptr<Json::object_t*>();
    if (level.index) {
      auto [it, fresh] = level.index->try_emplace(k, members.size());
      slot_ = fresh ? &members.emplace_back(std::move(k), Json()).second : &(members.begin() + static_cast<std::ptrdiff_t>(it->second))->second;
      return true;
    }
    for (auto& [name, value] : members) {
      if (name == k) {
        slot_ = &value;
        return true;
      }
    }
    slot_ = &members.emplace_back(std::move(k), Json()).second;
    if (members.size() > kScanLimit) {
      level.index = std::make_unique<std::unordered_map<std::string, std::size_t>>();
      std::size_t i = 0;
      for (const auto& member : members) level.index->emplace(member.first, i++);
    }
    return true;
  }

  bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) { return false; }

  Json TakeRoot() { return std::move(root_); }
  bool cutDeep() const { return cutDeep_; }
  bool stopped() const { return stopped_; }

 private:
  struct Level {
    Json* node;
    std::unique_ptr<std::unordered_map<std::string, std::size_t>> index;
  };

  bool Tick() {
    if (++events_ % kSignalCheckEvery == 0 && QuitSignals::Received() != 0) {
      stopped_ = true;
      return false;
    }
    return true;
  }

  // Where the next value goes: the root, the end of the open array, or the slot of the last key.
  Json* Place(Json&& v) {
    if (levels_.empty()) {
      root_ = std::move(v);
      return &root_;
    }
    Json& parent = *levels_.back().node;
    if (parent.is_array()) {
      auto& items = *parent.get_ptr<Json::array_t*>();
      items.push_back(std::move(v));
      return &items.back();
    }
    *slot_ = std::move(v);
    return slot_;
  }

  bool Put(Json&& v) {
    if (!Tick()) return false;
    if (skipping_ == 0) Place(std::move(v));
    return true;
  }

  bool Open(Json&& container) {
    if (!Tick()) return false;
    if (skipping_ > 0) {
      ++skipping_;
    } else if (levels_.size() >= maxDepth_) {
      // Too deep: the whole container reads as null and what is inside is only counted.
      cutDeep_ = true;
      Place(Json(nullptr));
      skipping_ = 1;
    } else {
      levels_.push_back({Place(std::move(container)), nullptr});
    }
    return true;
  }

  bool Close() {
    if (!Tick()) return false;
    if (skipping_ > 0) --skipping_;
    else levels_.pop_back();
    return true;
  }

  std::size_t maxDepth_;
  Json root_;
  std::vector<Level> levels_;
  Json* slot_ = nullptr;
  std::size_t skipping_ = 0;
  unsigned events_ = 0;
  bool cutDeep_ = false;
  bool stopped_ = false;
};

}  // namespace

BoundedJson ParseBoundedJson(std::string_view text, BoundedJsonOptions options) {
  BoundedBuilder builder(options.maxDepth);
  const bool parsed = Json::sax_parse(text.begin(), text.end(), &builder, Json::input_format_t::json,
                                      /*strict=*/true, options.ignoreComments);
  BoundedJson result;
  result.cutDeep = builder.cutDeep();
  result.value = parsed && !builder.stopped() ? builder.TakeRoot() : Json(Json::value_t::discarded);
  return result;
}

}  // namespace engine
