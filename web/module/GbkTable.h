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
// 0 where GBK has none. Made once, from the table generated at build time.
const std::array<std::uint16_t, kGbkCodes>& GbkToUnicode();

// The generated table: each character less the one of the code before it that has one, modulo
// 2^16, which compresses to a third; 0 where GBK has none.
extern const std::array<std::uint16_t, kGbkCodes> kGbkSteps;

}  // namespace velbrin::web
