/*
 * Sums the steps back into characters on the first call and keeps the array.
 */
#include "GbkTable.h"

namespace velbrin::web {

const std::array<std::uint16_t, kGbkCodes>& GbkToUnicode() {
  static const auto table = [] {
    std::array<std::uint16_t, kGbkCodes> characters{};
    std::uint16_t last = 0;
    for (std::size_t at = 0; at < kGbkCodes; ++at) {
      if (kGbkSteps[at] != 0) {
        // The cast wraps the sum, so a step of 0xFFFF goes back by one.
        last = static_cast<std::uint16_t>(last + kGbkSteps[at]);
        characters[at] = last;
      }
    }
    return characters;
  }();
  return table;
}

}  // namespace velbrin::web
