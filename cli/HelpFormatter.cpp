#include "cli/HelpFormatter.h"

#include <algorithm>

#include "cli/ConsoleText.h"
#include "cli/WrapText.h"
#include "platform/TerminalWidth.h"

namespace velbrin::cli {
namespace {

constexpr std::size_t kWidthWithoutTerminal = 80;
constexpr std::size_t kNameIndent = 2;
// Below this a description column would hold a word or two per line.
constexpr std::size_t kNarrowestDescription = 20;

}  // namespace

std::size_t HelpWidth() {
  const std::size_t columns = platform::TerminalColumns();
  return columns > 0 ? columns : kWidthWithoutTerminal;
}

std::string HelpFormatter::make_help(const CLI::App* app, std::string name,
                                     CLI::AppFormatMode mode) const {
  return Utf8ToLocale(CLI::Formatter::make_help(app, std::move(name), mode));
}

// As CLI11 lays an option out: the name and its type in the first column, the description beside
// it or, when the name fills the column, beneath it.
std::string HelpFormatter::make_option(const CLI::Option* option, bool positional) const {
  const std::size_t column = get_column_width();
  const std::string name = std::string(kNameIndent, ' ') + make_option_name(option, positional) +
                           make_option_opts(option);
  const std::string description = make_option_desc(option);
  if (description.empty()) {
    return name + "\n";
  }
  const std::size_t nameWidth = DisplayWidth(name);
  std::string line = name;
  if (nameWidth >= column) {
    line += "\n" + std::string(column, ' ');
  } else {
    line += std::string(column - nameWidth, ' ');
  }
  const std::size_t width = std::max(width_ > column ? width_ - column : 0, kNarrowestDescription);
  return line + WrapText(description, width, column) + "\n";
}

std::string HelpFormatter::make_description(const CLI::App* app) const {
  return WrapText(CLI::Formatter::make_description(app), width_);
}

std::string HelpFormatter::make_footer(const CLI::App* app) const {
  return WrapText(CLI::Formatter::make_footer(app), width_);
}

}  // namespace velbrin::cli
