#pragma once
#include <cstddef>
#include <unordered_map>
#include <utility>
#include <vector>

// A dictionary that enumerates its entries in the order their keys were first added; overwriting a
// value keeps the entry's place. The per-skin tables rely on that order for their stored text.
template <class TKey, class TValue>
class OrderedDictionary {
 public:
  using value_type = std::pair<TKey, TValue>;
  using const_iterator = typename std::vector<value_type>::const_iterator;

  // Adds the entry or overwrites the value of an existing key.
  void Set(const TKey& key, const TValue& value) {
    auto [it, added] = index_.try_emplace(key, entries_.size());
    if (added) {
      entries_.emplace_back(key, value);
    } else {
      entries_[it->second].second = value;
    }
  }

  bool ContainsKey(const TKey& key) const { return index_.count(key) != 0; }

  // The value of key, or nullptr when the key is absent.
  const TValue* Find(const TKey& key) const {
    auto it = index_.find(key);
    return it == index_.end() ? nullptr : &entries_[it->second].second;
  }

  TValue GetOr(const TKey& key, const TValue& fallback) const {
    const TValue* v = Find(key);
    return v ? *v : fallback;
  }

  std::size_t Count() const { return entries_.size(); }
  bool Empty() const { return entries_.empty(); }
  void Clear() {
    entries_.clear();
    index_.clear();
  }

  const_iterator begin() const { return entries_.begin(); }
  const_iterator end() const { return entries_.end(); }

  bool operator==(const OrderedDictionary& other) const { return entries_ == other.entries_; }

 private:
  std::vector<value_type> entries_;
  std::unordered_map<TKey, std::size_t> index_;
};
