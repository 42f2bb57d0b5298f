#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace velbrin::cli {

// Why `name` (as typed, in the locale's encoding) cannot be the base name given with --name,
// empty when it can. The name ends up in file names inside the output folder and in the headers'
// lines, so it must be a plain name: not empty, no folder separator, no "..", no control
// character, and a GBK form (the headers' identifiers are GBK).
std::string CheckBaseName(std::string_view name);

// Why the WAV's title (the file name without folder and extension) cannot name its outputs, empty
// when it can: a control character would break the headers' and the summary's lines, and the
// title needs a GBK form.
std::string TitleRefusal(const std::filesystem::path& wavPath);

// The base name a WAV gives its outputs: the GBK form of its title, "stdin" for standard input;
// nothing when TitleRefusal has a reason.
std::optional<std::string> TitleBaseName(const std::filesystem::path& wavPath);

}  // namespace velbrin::cli
