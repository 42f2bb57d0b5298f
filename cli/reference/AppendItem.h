#pragma once

#include <string>
#include <string_view>

namespace velbrin::reference {

// Adds `item` to a list, after `separator` unless it is the first.
inline void AppendItem(std::string& list, std::string_view separator, std::string_view item) {
  if (!list.empty()) {
    list += separator;
  }
  list += item;
}

}  // namespace velbrin::reference
