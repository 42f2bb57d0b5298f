#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace velbrin {

// The doors a user can ask for an option by.
enum class FrontEnd : std::uint8_t {
  CommandLine = 1,
  Dialog = 2,
  Page = 4,
};

constexpr FrontEnd operator|(FrontEnd a, FrontEnd b) {
  return static_cast<FrontEnd>(static_cast<std::uint8_t>(a) | static_cast<std::uint8_t>(b));
}

constexpr bool Offers(FrontEnd offered, FrontEnd door) {
  return (static_cast<std::uint8_t>(offered) & static_cast<std::uint8_t>(door)) != 0;
}

// One option a run takes: its command-line names, the page's key for it and the fronts that
// offer it. The command line's completion and manual page are checked against this table, so
// that an option added to the program cannot be left out of either.
struct OptionRow {
  std::string_view longName;   // "--ratio"
  std::string_view shortName;  // "-r"; empty when there is none
  std::string_view pageKey;    // the page's option ("ratio"); empty when it offers none
  FrontEnd offeredBy;
};

inline constexpr FrontEnd kEveryFrontEnd =
    FrontEnd::CommandLine | FrontEnd::Dialog | FrontEnd::Page;
inline constexpr FrontEnd kCommandLineAndPage = FrontEnd::CommandLine | FrontEnd::Page;

// In the order the command line's help lists them.
inline constexpr std::array kOptions{
    OptionRow{"--name", "-n", "name", kEveryFrontEnd},  // the dialog's output file gives it
    OptionRow{"--dir", "-d", "", FrontEnd::CommandLine | FrontEnd::Dialog},
    OptionRow{"--ratio", "-r", "ratio", kEveryFrontEnd},
    OptionRow{"--encoder", "-e", "encoder", kEveryFrontEnd},
    OptionRow{"--filter", "", "filter", kCommandLineAndPage},
    OptionRow{"--rate", "", "", FrontEnd::CommandLine},  // the page has no resampler to lower it
    OptionRow{"--no-debug", "", "debug", kEveryFrontEnd},
    OptionRow{"--trim", "", "trim", kEveryFrontEnd},
    OptionRow{"--normalize", "", "normalize", kEveryFrontEnd},
    OptionRow{"--outputs", "-t", "outputs", kEveryFrontEnd},
    OptionRow{"--jobs", "-j", "", FrontEnd::CommandLine},
    OptionRow{"--text-encoding", "", "textEncoding", kEveryFrontEnd},
    OptionRow{"--storage", "", "storage", kCommandLineAndPage},
    OptionRow{"--quiet", "-q", "", FrontEnd::CommandLine},
    OptionRow{"--no-convert", "", "", FrontEnd::CommandLine},
    OptionRow{"--bank", "", "name", kCommandLineAndPage},  // the page's bank call
    OptionRow{"--flash-budget", "", "flashBudget", kCommandLineAndPage},
    OptionRow{"--flash-size", "", "", FrontEnd::CommandLine},
    OptionRow{"--far", "", "far", kCommandLineAndPage},
    OptionRow{"--loop", "", "", FrontEnd::CommandLine},
    OptionRow{"--help", "-h", "", FrontEnd::CommandLine},
    OptionRow{"--version", "-V", "", FrontEnd::CommandLine},
};

}  // namespace velbrin
