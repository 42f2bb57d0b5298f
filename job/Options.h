#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "job/CodingRateNames.h"
#include "job/EncoderNames.h"
#include "job/PostFilterNames.h"
#include "job/RatioNames.h"
#include "job/RunRequest.h"
#include "job/StorageNames.h"
#include "job/TextEncodingNames.h"
#include "platform/ComposeMessage.h"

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

// The setting an option fills: a field of the run's request, or the command line's own.
enum class OptionSetting : std::uint8_t {
  Help,
  Name,
  Folder,
  Ratio,
  Encoder,
  Filter,
  Rate,
  NoDebug,
  Trim,
  Normalize,
  Outputs,
  Jobs,
  TextEncoding,
  Storage,
  Quiet,
  NoConvert,
  Version,
  Bank,
  FlashBudget,
  FlashSize,
  Far,
  Loop,
};

// What an option takes after its name.
enum class OptionValue : std::uint8_t {
  None,    // a switch
  Text,    // a value checked where the run is prepared
  Choice,  // one of the names `choices` gives
};

// How an option that takes nothing but a name or a tick goes into the request, the same at every
// door: a choice's name (false for a name of none), or whether a switch was given. Both null
// where each front end takes the value itself (a name, a path, a list, a bank's numbers).
struct OptionFill {
  bool (*choice)(RunRequest&, std::string_view name) = nullptr;
  void (*tick)(RunRequest&, bool given) = nullptr;
};

// Sets `field` to a choice's value, when its name gave one.
template <class Field, class Value>
constexpr bool Chosen(Field& field, const std::optional<Value>& value) {
  if (value) {
    field = *value;
  }
  return value.has_value();
}

// The fill of a choice whose name `fromName` makes the value of the request's `field`.
template <auto field, auto fromName>
inline constexpr OptionFill kChoiceInto{.choice = [](RunRequest& request, std::string_view name) {
  return Chosen(request.*field, fromName(name));
}};

// One option a run takes: its command-line names, the page's key for it, the fronts that offer
// it, the setting it fills, its value, its help and what it is given with. The command line's
// registration and help are made from this table, the page's choices are exported from it, and
// the completion and the manual page are checked against it, so that an option added here cannot
// be left out of any of them.
struct OptionRow {
  std::string_view longName;   // "--ratio"
  std::string_view shortName;  // "-r"; empty when there is none
  std::string_view pageKey;    // the page's option ("ratio"); empty when it offers none
  FrontEnd offeredBy;
  OptionSetting setting;
  OptionValue value;
  std::string_view valueName;                  // the help's name of a text's value ("NAME")
  std::vector<std::string_view> (*choices)();  // a choice's names, in the order shown
  std::string_view help;                       // the help's text: its catalogue key
  std::string_view needs;                      // an option it is taken only with
  std::array<std::string_view, 2> excludes;    // options it cannot be given with
  OptionFill fill;                             // the request's field it sets
};

inline constexpr FrontEnd kEveryFrontEnd =
    FrontEnd::CommandLine | FrontEnd::Dialog | FrontEnd::Page;
inline constexpr FrontEnd kCommandLineAndPage = FrontEnd::CommandLine | FrontEnd::Page;

// In the order the command line's help lists them.
// clang-format off
inline constexpr std::array kOptions = [] {
  using enum OptionSetting;
  using enum OptionValue;
  using platform::MessageId;
  return std::array{
    OptionRow{"--help", "-h", "", FrontEnd::CommandLine, Help, None, "", nullptr,
              MessageId("print this help message and exit"), "", {},
              {}},
    // The dialog's output file gives the name.
    OptionRow{"--name", "-n", "name", kEveryFrontEnd, Name, Text, "NAME", nullptr,
              MessageId("base name of the outputs (default: the WAV file's title); only with a "
                        "single WAV"),
              "", {},
              {}},
    OptionRow{"--dir", "-d", "", FrontEnd::CommandLine | FrontEnd::Dialog, Folder, Text, "DIR",
              nullptr,
              MessageId("folder for the outputs (default: the current directory); must exist"), "",
              {},
              {}},
    OptionRow{"--ratio", "-r", "ratio", kEveryFrontEnd, Ratio, Choice, "", RatioNameList,
              MessageId("coding ratio (default 8:4)"), "", {},
              kChoiceInto<&RunRequest::ratio, RatioFromName>},
    OptionRow{"--encoder", "-e", "encoder", kEveryFrontEnd, Encoder, Choice, "", EncoderNameList,
              MessageId("how the codes are chosen: standard, one sample at a time (the default), "
                        "or optimal, the codes of least total squared error for the same decoder "
                        "(slower)"),
              "", {},
              kChoiceInto<&RunRequest::encoder, EncoderFromName>},
    OptionRow{"--filter", "", "filter", kEveryFrontEnd, Filter, Choice, "",
              PostFilterChoiceNameList,
              MessageId("the player's post filter, the mean of each decoded sample and the one "
                        "before: off (the default), auto, per clip only where it brings what "
                        "plays closer to the recording, or on; the optimal encoder aims at the "
                        "filtered output"),
              "", {},
              kChoiceInto<&RunRequest::filter, PostFilterChoiceFromName>},
    // The page has no resampler to lower the rate with.
    OptionRow{"--rate", "", "", FrontEnd::CommandLine, Rate, Choice, "", CodingRateNameList,
              MessageId("the codes' rate in samples per second: 8000 (the default), 6000 or "
                        "4000, resampled from the recording and played interpolated to 8000; "
                        "fewer bytes for less of the treble; with --flash-budget, the lowest rate "
                        "the budget may give a clip"),
              "", {},
              kChoiceInto<&RunRequest::rate, CodingRateFromName>},
    OptionRow{"--no-debug", "", "debug", kEveryFrontEnd, NoDebug, None, "", nullptr,
              MessageId("predictor base 0, as with the dialog's \"bebug\" box cleared"), "", {},
              {.tick = [](RunRequest& r, bool given) { r.debug = !given; }}},
    OptionRow{"--trim", "", "trim", kEveryFrontEnd, Trim, None, "", nullptr,
              MessageId("drop the leading and trailing samples that carry nothing (below -45 "
                        "dBFS, or within the dither of the mid level), keeping 5 ms before the "
                        "first sound"),
              "", {},
              {.tick = [](RunRequest& r, bool given) { r.shaping.trim = given; }}},
    OptionRow{"--normalize", "", "normalize", kEveryFrontEnd, Normalize, None, "", nullptr,
              MessageId("raise a quiet recording before it is coded, as far as the coders take it "
                        "without wrapping at 0 or 255"),
              "", {},
              {.tick = [](RunRequest& r, bool given) { r.shaping.normalize = given; }}},
    // {0}: the output names, {1}: the default list.
    OptionRow{"--outputs", "-t", "outputs", kEveryFrontEnd, Outputs, Text, "LIST", nullptr,
              MessageId("comma-separated outputs, of {0} (default: {1}, the dialog's defaults)"),
              "", {},
              {}},
    // {0}: the processors online.
    OptionRow{"--jobs", "-j", "", FrontEnd::CommandLine, Jobs, Text, "N", nullptr,
              MessageId("convert up to N recordings at once (default: the number of online cores, "
                        "{0} here); the lines printed and the files written are those of -j 1"),
              "", {},
              {}},
    OptionRow{"--text-encoding", "", "textEncoding", kEveryFrontEnd, TextEncoding, Choice, "",
              TextEncodingNameList,
              MessageId("the encoding of the headers' comments and names: gbk (the default, as "
                        "the dialog writes them) or utf-8"),
              "", {},
              kChoiceInto<&RunRequest::textEncoding, TextEncodingFromName>},
    OptionRow{"--storage", "", "storage", kCommandLineAndPage, Storage, Choice, "",
              StorageNameList,
              MessageId("the keyword the arrays are declared with, for the firmware's compiler: "
                        "flash (the default, as the dialog writes them), avr-gcc (const __flash), "
                        "progmem (const ... PROGMEM), sdcc (const __code) or const; a bank "
                        "without it uses the decoder's macros"),
              "", {},
              kChoiceInto<&RunRequest::storage, StorageFromName>},
    OptionRow{"--quiet", "-q", "", FrontEnd::CommandLine, Quiet, None, "", nullptr,
              MessageId("no summary lines"), "", {},
              {}},
    OptionRow{"--no-convert", "", "", FrontEnd::CommandLine, NoConvert, None, "", nullptr,
              MessageId("refuse recordings that are not unsigned 8-bit mono PCM WAV instead of "
                        "converting them"),
              "", {},
              {}},
    OptionRow{"--version", "-V", "", FrontEnd::CommandLine, Version, None, "", nullptr,
              MessageId("print the version and exit"), "", {},
              {}},
    // The page's bank call takes the bank's name as its "name".
    OptionRow{"--bank", "", "name", kCommandLineAndPage, Bank, Text, "NAME", nullptr,
              MessageId("write the clips as one sound bank for the firmware, NAME.h and NAME.c, "
                        "instead of a header per clip"),
              "", {"--name", "--outputs"},
              {}},
    OptionRow{"--flash-budget", "", "flashBudget", kCommandLineAndPage, FlashBudget, Text,
              "BYTES", nullptr,
              MessageId("with --bank: choose each clip's ratio so that the bank's codes fit in "
                        "BYTES with the least total squared error"),
              "--bank", {"--ratio"},
              {}},
    OptionRow{"--flash-size", "", "", FrontEnd::CommandLine, FlashSize, Text, "BYTES", nullptr,
              MessageId("with --bank: refuse a bank whose codes take more than BYTES, the flash "
                        "of the device (262144 for an ATmega2560)"),
              "--bank", {},
              {}},
    OptionRow{"--far", "", "far", kCommandLineAndPage, Far, None, "", nullptr,
              MessageId("with --bank: keep the data past the first 64 KB of program memory "
                        "(ATmega1280, ATmega2560), read with far reads"),
              "--bank", {"--storage"},
              {}},
    OptionRow{"--loop", "", "", FrontEnd::CommandLine, Loop, Text, "START:END", nullptr,
              MessageId("with --bank and one recording: loop its clip from sample START to the "
                        "one before END, in place of the recording's own loop"),
              "--bank", {},
              {}},
  };
}();
// clang-format on

// The row of the option that fills `setting`.
constexpr const OptionRow& RowOf(OptionSetting setting) {
  for (const OptionRow& row : kOptions) {
    if (row.setting == setting) {
      return row;
    }
  }
  return kOptions.front();
}

constexpr std::size_t IndexOf(OptionSetting setting) {
  return static_cast<std::size_t>(&RowOf(setting) - kOptions.data());
}

}  // namespace velbrin
