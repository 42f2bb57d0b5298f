#include "platform/BuiltInEnglish.h"

#include <map>
#include <utility>

#include "platform/CatalogueKeys.h"

namespace velbrin::platform {
namespace {

// Read once: the catalogue is part of the program.
const std::map<std::string, std::string, std::less<>>& Entries() {
  static const std::map<std::string, std::string, std::less<>> entries = [] {
    std::map<std::string, std::string, std::less<>> map;
    for (auto& [key, translation] : CatalogueEntries(BuiltInEnglishCatalogue())) {
      if (!key.empty()) {  // the empty key is the catalogue's header
        map.emplace(std::move(key), std::move(translation));
      }
    }
    return map;
  }();
  return entries;
}

}  // namespace

std::optional<std::string> BuiltInEnglish(std::string_view utf8Key) {
  const auto found = Entries().find(utf8Key);
  if (found == Entries().end()) {
    return std::nullopt;
  }
  return found->second;
}

}  // namespace velbrin::platform
