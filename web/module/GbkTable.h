#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace velbrin::web {

// The two-byte GBK codes: lead bytes 0x81..0xFE, trail bytes 0x40..0xFE.
inline constexpr std::uint8_t kFirstLead = 0x81;
inline constexpr std::uint8_t kFirstTrail = 0x40;
inline constexpr std::size_t kLeads = 0xFF - kFirstLead;
inline constexpr std::size_t kTrails = 0xFF - kFirstTrail;
inline constexpr std::size_t kGbkCodes = kLeads * kTrails;

// The character of code (lead, trail) at (lead − kFirstLead) · kTrails + trail − kFirstTrail;
// 0 where GBK has none (generated at build time).
extern const std::array<std::uint16_t, kGbkCodes> kGbkToUnicode;

}  // namespace velbrin::web
