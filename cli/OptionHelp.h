#pragma once

#include <CLI/CLI.hpp>

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace velbrin::cli {

// One option's help, given to CLI11 only when --help is asked for: translating every option's
// help would cost each other run its start.
struct OptionHelp {
  std::string_view option;  // a name CLI11 finds the option by
  std::string_view text;    // the catalogue's key
  // The values of the text's placeholders, filled in after it is translated; none when null.
  std::vector<std::string> (*values)() = nullptr;
};

// Sets each option's description to its help, translated.
void DescribeOptions(CLI::App& app, std::span<const OptionHelp> help);

}  // namespace velbrin::cli
