#pragma once

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace velbrin::platform {

// The keys (msgids) of a compiled gettext catalogue, which gettext itself does not list; empty when
// the file is missing or not a catalogue. The format is gettext's documented .mo layout: a
// little- or big-endian header, then a table of (length, offset) pairs for the keys.
std::vector<std::string> CatalogueKeys(const std::filesystem::path& moFile);

// The catalogue's keys with their translations, in its order; empty as above.
std::vector<std::pair<std::string, std::string>> CatalogueEntries(
    const std::filesystem::path& moFile);

}  // namespace velbrin::platform
