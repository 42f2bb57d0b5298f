#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>

namespace velbrin::platform {

// The two-byte GBK codes: lead bytes 0x81..0xFE, trail bytes 0x40..0xFE. Every build converts
// with this one table, so that the bytes of a header never depend on the C library's converters
// (which a minimal C library lacks, and which cannot load under a tight memory limit).
inline constexpr std::uint8_t kFirstLead = 0x81;
inline constexpr std::uint8_t kFirstTrail = 0x40;
inline constexpr std::size_t kLeads = 0xFF - kFirstLead;
inline constexpr std::size_t kTrails = 0xFF - kFirstTrail;
inline constexpr std::size_t kGbkCodes = kLeads * kTrails;

// The character of code (lead, trail) at (lead − kFirstLead) · kTrails + trail − kFirstTrail;
// 0 where GBK has none. Made once, from the table generated at build time.
const std::array<std::uint16_t, kGbkCodes>& GbkToUnicode();

// The character of one two-byte code; nothing where GBK has none.
std::optional<char32_t> GbkCharacter(unsigned char lead, unsigned char trail);

// The two-byte code of a character, lead byte high; nothing when GBK lacks it. ASCII is not in
// the table: it stands for itself.
std::optional<std::uint16_t> GbkCodeOf(char32_t character);

// The generated table (GbkSteps.cpp): each character less the one of the code before it that has
// one, modulo 2^16, which keeps it small; 0 where GBK has none.
extern const std::array<std::uint16_t, kGbkCodes> kGbkSteps;

}  // namespace velbrin::platform
