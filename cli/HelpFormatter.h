#pragma once

#include <CLI/CLI.hpp>

#include <cstddef>
#include <string>

namespace velbrin::cli {

// The width --help is wrapped to: the terminal's, or 80 columns when standard output is none.
std::size_t HelpWidth();

// CLI11's help, laid out in UTF-8, as the translations come, and shown in the locale's encoding:
// the descriptions wrapped to the width beside the options' column, the program's text and the
// footer to the whole width, the columns measured in what a terminal shows (a Chinese character
// takes two), where CLI11 counts bytes and leaves each description on one line.
class HelpFormatter : public CLI::Formatter {
 public:
  explicit HelpFormatter(std::size_t width) : width_(width) {}

  std::string make_help(const CLI::App* app, std::string name,
                        CLI::AppFormatMode mode) const override;
  std::string make_option(const CLI::Option* option, bool positional) const override;
  std::string make_description(const CLI::App* app) const override;
  std::string make_footer(const CLI::App* app) const override;

 private:
  std::size_t width_;
};

}  // namespace velbrin::cli
