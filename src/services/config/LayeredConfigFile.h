#pragma once
#include <filesystem>
#include <functional>
#include <string>

// A configuration read in two layers: the shipped file, then (when it exists) a player's file of the
// same form over it. Each text goes to merge, which returns how many warnings it gave; a file that
// cannot be read is one warning more, and the defaults stand for what it would have set.
class LayeredConfigFile {
 public:
  using Merge = std::function<int(const std::string& text, const std::string& fileName)>;
  // what names the configuration in warnings; withoutShipped says what a missing shipped file means.
  static int Load(const std::string& what, const std::string& withoutShipped, const std::filesystem::path& shippedFile,
                  const std::filesystem::path& playerFile, const Merge& merge);
};
