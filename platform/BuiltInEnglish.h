#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace velbrin::platform {

// The English catalogue (po/en.po, the English of the core's Chinese texts) compiled into the
// program, so that English never depends on finding a file: a copied program, or a system without
// /proc, still speaks English in an English or C locale, where the Chinese keys could not be
// shown at all.
std::span<const std::uint8_t> BuiltInEnglishCatalogue();

// The built-in English of a key (UTF-8); nothing when the catalogue has none.
std::optional<std::string> BuiltInEnglish(std::string_view utf8Key);

}  // namespace velbrin::platform
