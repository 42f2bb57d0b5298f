#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <utility>
#include <vector>

namespace velbrin::platform {

// The keys (msgids) of a compiled gettext catalogue, which gettext itself does not list; empty when
// the file is missing or not a catalogue. The format is gettext's documented .mo layout: a
// little- or big-endian header, then a table of (length, offset) pairs for the keys.
std::vector<std::string> CatalogueKeys(const std::filesystem::path& moFile);

// The keys and their translations of a compiled catalogue in memory, in the catalogue's order
// (sorted by key); empty when the bytes are not a catalogue.
std::vector<std::pair<std::string, std::string>> CatalogueEntries(
    std::span<const std::uint8_t> moBytes);

}  // namespace velbrin::platform
