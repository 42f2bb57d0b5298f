#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace velbrin::cli {

// Why `utf8Name` cannot be the base name given with --name, empty when it can. The name ends up
// in file names inside the output folder, so it must be a plain name: not empty, no folder
// separator, no "..", no control character, and a GBK form (the headers' identifiers are GBK).
std::string CheckBaseName(std::string_view utf8Name);

// The base name a WAV gives its outputs: the GBK form of its title (the file name without folder
// and extension); nothing when the title has no GBK form.
std::optional<std::string> TitleBaseName(const std::filesystem::path& wavPath);

}  // namespace velbrin::cli
