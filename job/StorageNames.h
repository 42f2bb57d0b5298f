#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "export/ArrayStorage.h"

namespace velbrin {

// The storage of a name: "flash", "avr-gcc", "progmem", "sdcc" or "const".
std::optional<ArrayStorage> StorageFromName(std::string_view name);

// Every name StorageFromName knows, for the usage text.
std::vector<std::string_view> StorageNameList();

}  // namespace velbrin
