/*
 * Turns GBK codes into characters and back. Both tables are function-local statics built on first
 * use: the flat array by running sums over kGbkSteps, then the sorted list of pairs from that
 * array. GbkCharacter indexes the array; GbkCodeOf searches the list.
 */
#include "platform/GbkTable.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace velbrin::platform {
namespace {

// GBK's codes by character, sorted, made from the table once (GBK has one code per character).
const std::vector<std::pair<char32_t, std::uint16_t>>& GbkCodes() {
  static const auto codes = [] {
    std::vector<std::pair<char32_t, std::uint16_t>> made;
    const auto& characters = GbkToUnicode();
    for (std::size_t at = 0; at < kGbkCodes; ++at) {
      if (characters[at] != 0) {
        // Undoes the index GbkCharacter computes: with 191 trails to a lead, index 0 gives 0x8140
        // and index 191 gives 0x8240.
        const auto code = (kFirstLead + at / kTrails) << 8 | (kFirstTrail + at % kTrails);
        made.emplace_back(characters[at], static_cast<std::uint16_t>(code));
      }
    }
    std::sort(made.begin(), made.end());
    return made;
  }();
  return codes;
}

}  // namespace

const std::array<std::uint16_t, kGbkCodes>& GbkToUnicode() {
  static const auto table = [] {
    std::array<std::uint16_t, kGbkCodes> characters{};
    std::uint16_t last = 0;
    for (std::size_t at = 0; at < kGbkCodes; ++at) {
      if (kGbkSteps[at] != 0) {
        // The cast wraps the sum, so a step of 0xFFFF goes back by one; a gap leaves `last` as it
        // was.
        last = static_cast<std::uint16_t>(last + kGbkSteps[at]);
        characters[at] = last;
      }
    }
    return characters;
  }();
  return table;
}

std::optional<char32_t> GbkCharacter(unsigned char lead, unsigned char trail) {
  if (lead < kFirstLead || lead == 0xFF || trail < kFirstTrail || trail == 0xFF) {
    return std::nullopt;
  }
  const char32_t character = GbkToUnicode()[(lead - kFirstLead) * kTrails + (trail - kFirstTrail)];
  return character == 0 ? std::nullopt : std::optional<char32_t>(character);
}

std::optional<std::uint16_t> GbkCodeOf(char32_t character) {
  const auto& codes = GbkCodes();
  // Paired with code 0, the key sorts no later than the character's own entry.
  const auto found = std::lower_bound(codes.begin(), codes.end(),
                                      std::pair<char32_t, std::uint16_t>{character, 0});
  if (found == codes.end() || found->first != character) {
    return std::nullopt;
  }
  return found->second;
}

}  // namespace velbrin::platform
