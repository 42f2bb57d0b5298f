#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "codec/CodingRate.h"
#include "codec/PostFilter.h"
#include "codec/RatioMode.h"
#include "codec/SampleLoop.h"
#include "export/ArrayStorage.h"
#include "export/BankNames.h"

namespace velbrin {

// One clip of a bank, as the firmware gets it.
struct BankClip {
  std::string tag;  // ClipTag of its title: the enumerator is the bank's prefix and this
  RatioMode ratio = RatioMode::FourBit;
  std::uint8_t valpredInitial = 0;
  std::vector<std::uint8_t> packed;  // whole bytes only, as the player plays them
  std::optional<SampleLoop> loop;    // inside SamplesPlayed()
  // What the player does to its samples, when the bank was asked to choose: a bank with one
  // carries a post_filter column in its clip table, one without is written as before.
  std::optional<PostFilter> filter;
  // Its codes' rate, when the bank was asked for one: a bank with one carries a rate column, one
  // without is written as before.
  std::optional<CodingRate> rate;

  // The player's 8000/s ticks, which a lower rate interpolates.
  std::size_t SamplesPlayed() const {
    return PlayedCount(packed.size() * CodesPerByte(ratio), rate.value_or(CodingRate::Full));
  }
};

// Where the pieces live: near, in the first 64 KB of program memory (VELBRIN_FLASH), or far, past
// the program's code, read through 24-bit addresses (VELBRIN_FAR).
enum class BankPlacement { Near, Far };

// The most pieces one clip may take: its row of the clip table counts them in a byte.
inline constexpr std::size_t kMostPiecesPerClip = 255;

// The most pieces one bank may take: the lookup and the clip table number them in 16 bits.
inline constexpr std::size_t kMostBankPieces = std::size_t{1} << 16;

// The lengths of the pieces `bytes` are stored in: as many of kLargestAvrObject bytes as fit,
// then the rest; none for no bytes.
std::vector<std::size_t> PieceLengths(std::size_t bytes);

// A bank's two files, ASCII with LF line breaks.
struct SoundBankFiles {
  std::string header;  // NAME.h: the clip enum, the counts, NAME_start
  std::string source;  // NAME.c: the pieces, their lookup, the clip table, NAME_start
};

// Writes the bank in C99 on velbrin_decoder.h's program-memory macros, or, given a `storage`, with
// its keyword for the near pieces and the clip table. The names must have been checked with
// BankNameClashes.
SoundBankFiles FormatSoundBank(const BankNames& names, std::span<const BankClip> clips,
                               BankPlacement placement,
                               std::optional<ArrayStorage> storage = std::nullopt);

}  // namespace velbrin
