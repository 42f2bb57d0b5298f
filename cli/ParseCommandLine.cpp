#include "cli/ParseCommandLine.h"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <array>
#include <bitset>
#include <cstdint>
#include <filesystem>
#include <limits>
#include <set>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

#include "cli/BankCommandLine.h"
#include "cli/BaseName.h"
#include "cli/BuildVersion.h"
#include "cli/ConsoleText.h"
#include "cli/HelpFormatter.h"
#include "cli/InputReader.h"
#include "cli/JobCount.h"
#include "cli/OptionHelp.h"
#include "cli/OutputList.h"
#include "cli/ShownName.h"
#include "job/CodingRateNames.h"
#include "job/DecimalNumber.h"
#include "job/EncoderNames.h"
#include "job/PostFilterNames.h"
#include "job/RatioNames.h"
#include "job/StorageNames.h"
#include "job/TextEncodingNames.h"
#include "platform/ComposeMessage.h"
#include "platform/MessageLanguage.h"
#include "platform/NamePath.h"
#include "platform/TextEncoding.h"
#include "platform/Version.h"

namespace velbrin::cli {
namespace {

constexpr std::string_view kProgram = "velbrin-cli";

constexpr std::string_view kPlainDescription = platform::MessageId(
    "Encodes unsigned 8-bit mono WAV clips with the 8:4 or 8:2 ADPCM codec and writes the same "
    "C headers, plot scripts and listening copy as the Velbrin dialog.");

constexpr std::string_view kConvertingDescription = platform::MessageId(
    "Encodes sound clips with the 8:4 or 8:2 ADPCM codec and writes the same C headers, plot "
    "scripts and listening copy as the Velbrin dialog. An unsigned 8-bit mono WAV at 8000 Hz is "
    "taken byte for byte; any other recording libsndfile reads (WAV of other depths, rates and "
    "channel counts, FLAC, Ogg Vorbis, Opus, MP3, AIFF, ...) is first mixed down to mono, "
    "resampled to 8000 Hz and dithered to 8 bits, unless --no-convert is given.");

constexpr std::string_view kFooter = platform::MessageId(
    "A WAV of \"-\" is standard input (outputs named \"stdin\" unless --name is given).\n"
    "Exit status: 0 when every output of every WAV was written, 1 when a WAV could not be used "
    "(also when, besides, an output could not be written), 2 for a usage error, 3 when an output "
    "or the summary on standard output could not be written.\nSOURCE_DATE_EPOCH, when set and "
    "not empty, dates the headers instead of the clock; a value that is not decimal digits is a "
    "usage error.");

// The arguments as typed, before they become RunSettings.
struct Arguments {
  std::vector<std::string> wavs;
  std::string name;
  std::string folder = ".";
  std::string ratio = "8:4";
  std::string encoder = "standard";
  std::string filter = "off";
  std::string rate = "8000";
  bool noDebug = false;
  bool trim = false;
  bool normalize = false;
  std::string outputs = DefaultOutputList();  // the lists of every -t, one a line
  std::string jobs;                           // empty: DefaultJobCount()
  bool quiet = false;
  bool noConvert = false;
  std::string textEncoding = "gbk";
  std::string storage = "flash";
};

std::string VersionText() {
  std::string text = std::string(kProgram) + " " + std::string(platform::kShortVersion) +
                     " (build " + std::string(platform::kVersion);
  if (!kBuildRevision.empty()) {
    text += ", " + std::string(kBuildRevision);
  }
  return text + ")";
}

// Usage errors as Unix tools print them: the program, the reason, where to find help.
std::string FailureMessage(const CLI::App* /*app*/, const CLI::Error& error) {
  return std::string(kProgram) + ": " + error.what() + "\n" +
         Localized("Try '{0} --help' for more information.", {std::string(kProgram)}) + "\n";
}

// An option taking one of `names`: its type name lists them ("8:4|8:2"), so its check, made
// from the same list, need not repeat them.
void AddChoice(CLI::App& app, const std::string& option, std::string& value,
               const std::vector<std::string_view>& names) {
  std::string typeName;
  for (std::string_view name : names) {
    typeName += (typeName.empty() ? "" : "|") + std::string(name);
  }
  app.add_option(option, value)->type_name(typeName)->check(CLI::IsMember(names).description(""));
}

// CLI11's check in its own words, with the folder's name quoted as every printed line quotes one
// that would break it.
// CLI11's ExistingDirectory in its words, with the name spelt as the system spells names: CLI11
// would read a name on Windows in the ANSI code page, which cannot hold every name.
std::string FolderProblem(const std::string& value) {
  std::error_code error;
  const std::filesystem::file_status status =
      std::filesystem::status(platform::PathOfName(value), error);
  if (!std::filesystem::exists(status)) {
    return "Directory does not exist: " + value;
  }
  return std::filesystem::is_directory(status) ? std::string()
                                               : "Directory is actually a file: " + value;
}

CLI::Validator ExistingFolder() {
  return CLI::Validator(
      [](std::string& value) {
        std::string problem = FolderProblem(value);
        if (const std::size_t at = problem.rfind(value);
            at != std::string::npos && HasLineBreakingCharacter(value)) {
          problem.replace(at, value.size(), ShownName(value));
        }
        return problem;
      },
      "", "folder");
}

// CLI11 checks return what is wrong, empty when nothing is: so do ours.
CLI::Validator NameCheck() {
  // The GBK form is asked for once the headers' encoding is known (ToOptions).
  return CLI::Validator(
      [](std::string& value) { return CheckBaseName(value, platform::TextEncoding::Utf8); }, "",
      "name");
}

CLI::Validator OutputListCheck() {
  return CLI::Validator(
      [](std::string& value) {
        RunSettings scratch;
        return SelectOutputs(value, scratch);
      },
      "", "outputs");
}

// CLI11's own number check would print its range as two 309-digit doubles.
CLI::Validator JobCountCheck() {
  return CLI::Validator(
      [](std::string& value) {
        constexpr unsigned kLargest = std::numeric_limits<unsigned>::max();
        const auto parsed = ParseDecimalNumber(value, kLargest);
        const auto* count = std::get_if<std::uint64_t>(&parsed);
        return count != nullptr && *count >= 1 ? std::string()
                                               : Localized("N must be a whole number from 1 to {0}",
                                                           {std::to_string(kLargest)});
      },
      "", "jobs");
}

// Recordings converted at once: as asked, else one per processor. One recording is converted
// alone whatever the count, so it is not worth asking the system for its processors.
unsigned JobCountOf(const Arguments& arguments) {
  if (arguments.jobs.empty()) {
    return arguments.wavs.size() <= 1 ? 1 : DefaultJobCount();
  }
  return static_cast<unsigned>(std::get<std::uint64_t>(ParseDecimalNumber(arguments.jobs)));
}

using platform::MessageId;

// Each option's help, written once.
constexpr std::array kOptionHelp{
    OptionHelp{"--help", MessageId("print this help message and exit")},
    OptionHelp{"--name", MessageId("base name of the outputs (default: the WAV file's title); only "
                                   "with a single WAV")},
    OptionHelp{"--dir", MessageId("folder for the outputs (default: the current directory); must "
                                  "exist")},
    OptionHelp{"--ratio", MessageId("coding ratio (default 8:4)")},
    OptionHelp{"--encoder",
               MessageId("how the codes are chosen: standard, one sample at a time (the default), "
                         "or optimal, the codes of least total squared error for the same decoder "
                         "(slower)")},
    OptionHelp{"--filter",
               MessageId("the player's post filter, the mean of each decoded sample and the one "
                         "before: off (the default), auto, per clip only where it brings what "
                         "plays closer to the recording, or on; the optimal encoder aims at the "
                         "filtered output")},
    OptionHelp{"--rate",
               MessageId("the codes' rate in samples per second: 8000 (the default), 6000 or "
                         "4000, resampled from the recording and played interpolated to 8000; "
                         "fewer bytes for less of the treble")},
    OptionHelp{"--no-debug", MessageId("predictor base 0, as with the dialog's \"bebug\" box "
                                       "cleared")},
    OptionHelp{"--trim", MessageId("drop the leading and trailing samples that carry nothing "
                                   "(below -45 dBFS, or within the dither of the mid level), "
                                   "keeping 5 ms before the first sound")},
    OptionHelp{"--normalize", MessageId("raise a quiet recording before it is coded, as far as "
                                        "the coders take it without wrapping at 0 or 255")},
    OptionHelp{"--outputs",
               MessageId("comma-separated outputs, of {0} (default: {1}, the dialog's defaults)"),
               [] {
                 return std::vector<std::string>{OutputNameList(), DefaultOutputList()};
               }},
    OptionHelp{"--jobs",
               MessageId("convert up to N recordings at once (default: the number of online cores, "
                         "{0} here); the lines printed and the files written are those of -j 1"),
               [] { return std::vector<std::string>{std::to_string(DefaultJobCount())}; }},
    OptionHelp{"--text-encoding",
               MessageId("the encoding of the headers' comments and names: gbk (the default, as "
                         "the dialog writes them) or utf-8")},
    OptionHelp{"--storage",
               MessageId("the keyword the arrays are declared with, for the firmware's compiler: "
                         "flash (the default, as the dialog writes them), avr-gcc (const __flash), "
                         "progmem (const ... PROGMEM), sdcc (const __code) or const; a bank "
                         "without it uses the decoder's macros")},
    OptionHelp{"--quiet", MessageId("no summary lines")},
    OptionHelp{"--no-convert", MessageId("refuse recordings that are not unsigned 8-bit mono PCM "
                                         "WAV instead of converting them")},
    OptionHelp{"--version", MessageId("print the version and exit")},
    OptionHelp{"WAV", MessageId("the clips to convert, one after another")},
};

// CLI11's own words in the help; the rest of its messages stay as CLI11 writes them.
void TranslateHelpLabels(CLI::App& app) {
  auto formatter = std::make_shared<HelpFormatter>(HelpWidth());
  for (std::string_view label :
       {MessageId("Usage"), MessageId("OPTIONS"), MessageId("Positionals"), MessageId("REQUIRED"),
        MessageId("Excludes"), MessageId("Needs")}) {
    formatter->label(std::string(label), platform::Translate(label));
  }
  app.formatter(formatter);
}

// Everything only the help shows, the option groups' name included.
void DescribeForHelp(CLI::App& app) {
  TranslateHelpLabels(app);
  app.description(
      platform::Translate(ConvertsRecordings() ? kConvertingDescription : kPlainDescription));
  app.footer(platform::Translate(kFooter));
  const std::string group = platform::Translate(MessageId("Options"));
  for (CLI::Option* option : app.get_options()) {
    if (option->get_group() == "Options") {
      option->group(group);
    }
  }
  DescribeOptions(app, kOptionHelp);
  DescribeOptions(app, BankOptionHelp());
}

// Each option and how CLI11 takes it, in the order the help lists them.
struct OptionRow {
  std::string_view names;
  void (*add)(CLI::App& app, const std::string& names, Arguments& arguments);
};

constexpr std::array kOptionRows{
    OptionRow{"-n,--name",
              [](CLI::App& app, const std::string& names, Arguments& arguments) {
                app.add_option(names, arguments.name)->type_name("NAME")->check(NameCheck());
              }},
    OptionRow{"-d,--dir",
              [](CLI::App& app, const std::string& names, Arguments& arguments) {
                app.add_option(names, arguments.folder)->type_name("DIR")->check(ExistingFolder());
              }},
    OptionRow{"-r,--ratio",
              [](CLI::App& app, const std::string& names, Arguments& arguments) {
                AddChoice(app, names, arguments.ratio, RatioNameList());
              }},
    OptionRow{"-e,--encoder",
              [](CLI::App& app, const std::string& names, Arguments& arguments) {
                AddChoice(app, names, arguments.encoder, EncoderNameList());
              }},
    OptionRow{"--filter",
              [](CLI::App& app, const std::string& names, Arguments& arguments) {
                AddChoice(app, names, arguments.filter, PostFilterChoiceNameList());
              }},
    OptionRow{"--rate",
              [](CLI::App& app, const std::string& names, Arguments& arguments) {
                AddChoice(app, names, arguments.rate, CodingRateNameList());
              }},
    OptionRow{"--no-debug", [](CLI::App& app, const std::string& names,
                               Arguments& arguments) { app.add_flag(names, arguments.noDebug); }},
    OptionRow{"--trim", [](CLI::App& app, const std::string& names,
                           Arguments& arguments) { app.add_flag(names, arguments.trim); }},
    OptionRow{"--normalize",
              [](CLI::App& app, const std::string& names, Arguments& arguments) {
                app.add_flag(names, arguments.normalize);
              }},
    OptionRow{"-t,--outputs",
              [](CLI::App& app, const std::string& names, Arguments& arguments) {
                app.add_option(names, arguments.outputs)
                    ->type_name("LIST")
                    ->check(OutputListCheck())
                    // Every -t adds its list; CLI11 joins the lists with line breaks.
                    ->multi_option_policy(CLI::MultiOptionPolicy::Join);
              }},
    OptionRow{"-j,--jobs",
              [](CLI::App& app, const std::string& names, Arguments& arguments) {
                app.add_option(names, arguments.jobs)->type_name("N")->check(JobCountCheck());
              }},
    OptionRow{"--text-encoding",
              [](CLI::App& app, const std::string& names, Arguments& arguments) {
                AddChoice(app, names, arguments.textEncoding, TextEncodingNameList());
              }},
    OptionRow{"--storage",
              [](CLI::App& app, const std::string& names, Arguments& arguments) {
                AddChoice(app, names, arguments.storage, StorageNameList());
              }},
    OptionRow{"-q,--quiet", [](CLI::App& app, const std::string& names,
                               Arguments& arguments) { app.add_flag(names, arguments.quiet); }},
    OptionRow{"--no-convert",
              [](CLI::App& app, const std::string& names, Arguments& arguments) {
                app.add_flag(names, arguments.noConvert);
              }},
    OptionRow{"-V,--version",
              [](CLI::App& app, const std::string& names, Arguments& /*arguments*/) {
                app.set_version_flag(names, VersionText(), "");
              }},
    OptionRow{"WAV",
              [](CLI::App& app, const std::string& names, Arguments& arguments) {
                app.add_option(names, arguments.wavs)->type_name("")->required();
              }},
};

// What the arguments could name, gathered once: the letters of the short options' clusters and
// the long options as typed. CLI11 takes a long name whole or with "=VALUE", a short one anywhere
// in a cluster; a value or a WAV names nothing. A wrong yes only costs the option's set-up.
class TypedNames {
 public:
  explicit TypedNames(std::span<const char* const> args) {
    for (std::string_view arg : args.subspan(1)) {
      if (arg.starts_with("--")) {
        longOptions_.push_back(arg);
      } else if (arg.starts_with('-')) {
        for (char letter : arg.substr(1)) {
          shortLetters_.set(static_cast<unsigned char>(letter));
        }
      }
    }
  }

  // Whether one of the arguments could name an option of these names (a positional's name is
  // always taken).
  bool CouldName(std::string_view names) const {
    if (!names.starts_with('-')) {
      return true;
    }
    for (std::string_view rest = names; !rest.empty();) {
      const std::size_t comma = std::min(rest.find(','), rest.size());
      const std::string_view name = rest.substr(0, comma);
      rest.remove_prefix(std::min(comma + 1, rest.size()));
      if (name.starts_with("--") ? TypedLong(name)
                                 : shortLetters_.test(static_cast<unsigned char>(name[1]))) {
        return true;
      }
    }
    return false;
  }

 private:
  bool TypedLong(std::string_view name) const {
    return std::any_of(longOptions_.begin(), longOptions_.end(),
                       [name](std::string_view typed) { return typed.starts_with(name); });
  }

  std::bitset<256> shortLetters_;
  std::vector<std::string_view> longOptions_;
};

// The help and a bank's option checks need every option; any other run sets up only the options
// its arguments could name, as each costs CLI11 its names' checks against all the others.
bool NeedsEveryOption(const TypedNames& typed) {
  if (typed.CouldName("-h,--help")) {
    return true;
  }
  const auto bank = BankOptionHelp();
  return std::any_of(bank.begin(), bank.end(),
                     [&](const OptionHelp& help) { return typed.CouldName(help.option); });
}

void AddOptions(CLI::App& app, Arguments& arguments, BankArguments& bankArguments,
                std::span<const char* const> args) {
  const TypedNames typed(args);
  const bool every = NeedsEveryOption(typed);
  for (const OptionRow& row : kOptionRows) {
    if (every || typed.CouldName(row.names)) {
      row.add(app, std::string(row.names), arguments);
    }
  }
  if (every) {
    AddBankOptions(app, bankArguments);
  }
}

// How often an option was given; none when it was not set up.
std::size_t CountOf(const CLI::App& app, const std::string& name) {
  const CLI::Option* option = app.get_option_no_throw(name);
  return option ? option->count() : 0;
}

// Two WAVs of the same title would write the same files, the second over the first; standard
// input's title is the one its outputs get, not "-".
void RefuseSharedTitles(const std::vector<std::filesystem::path>& wavPaths) {
  std::set<std::string> titles;
  for (const std::filesystem::path& wavPath : wavPaths) {
    const std::string title = TitleOf(wavPath);
    if (!titles.insert(title).second) {
      throw CLI::ValidationError(
          "WAV", Localized("{0}: another WAV of the title \"{1}\" would write the same outputs; "
                           "convert them in separate runs",
                           {ShownPath(wavPath), ShownName(title)}));
    }
  }
}

// An empty argument is no file name: the shell's "$1" of an unset variable, most likely.
void RefuseEmptyNames(const std::vector<std::string>& wavs) {
  if (std::find(wavs.begin(), wavs.end(), std::string()) != wavs.end()) {
    throw CLI::ValidationError("WAV", Localized("an empty argument names no recording"));
  }
}

CliOptions ToOptions(const CLI::App& app, const Arguments& arguments) {
  RefuseEmptyNames(arguments.wavs);
  CliOptions options;
  for (const std::string& wav : arguments.wavs) {
    options.wavPaths.push_back(platform::PathOfName(wav));
  }
  options.quiet = arguments.quiet;
  options.convert = !arguments.noConvert;
  RunSettings& settings = options.settings;
  settings.outputFolder = platform::PathOfName(arguments.folder);
  settings.ratio = RatioFromName(arguments.ratio).value_or(settings.ratio);
  settings.debug = !arguments.noDebug;
  settings.encoder = EncoderFromName(arguments.encoder).value_or(settings.encoder);
  settings.filter = PostFilterChoiceFromName(arguments.filter).value_or(settings.filter);
  settings.rate = CodingRateFromName(arguments.rate).value_or(settings.rate);
  settings.shaping = {arguments.trim, arguments.normalize};
  options.textEncoding =
      TextEncodingFromName(arguments.textEncoding).value_or(options.textEncoding);
  settings.storage = StorageFromName(arguments.storage).value_or(settings.storage);
  options.jobs = JobCountOf(arguments);
  options.jobsChosen = CountOf(app, "--jobs") > 0;
  std::string outputs = arguments.outputs;
  std::replace(outputs.begin(), outputs.end(), '\n', ',');
  SelectOutputs(outputs, settings);
  if (CountOf(app, "--name") == 0) {
    if (!MakesBank(app)) {  // a bank refuses shared titles as clashing names
      RefuseSharedTitles(options.wavPaths);
    }
    return options;
  }
  if (options.wavPaths.size() > 1) {
    throw CLI::ValidationError("--name", Localized("only with a single WAV"));
  }
  if (std::string refusal = CheckBaseName(arguments.name, options.textEncoding); !refusal.empty()) {
    throw CLI::ValidationError("--name", refusal);
  }
  const std::optional<std::string> name = options.textEncoding == platform::TextEncoding::Utf8
                                              ? platform::LocaleToUtf8(arguments.name)
                                              : platform::LocaleToGbk(arguments.name);
  options.baseName = platform::FileText::In(options.textEncoding, name.value_or(""));
  return options;
}

ExitStatus ExitFor(CLI::App& app, const CLI::Error& error, std::ostream& out, std::ostream& err) {
  return app.exit(error, out, err) == 0 ? ExitStatus::Success : ExitStatus::UsageError;
}

}  // namespace

ParseResult ParseCommandLine(std::span<const char* const> args, std::ostream& out,
                             std::ostream& err) {
  CLI::App app{"", std::string(kProgram)};
  // CLI11 would take "/path" for an option on Windows.
  app.allow_windows_style_options(false);
  app.failure_message(FailureMessage);
  app.option_defaults()->multi_option_policy(CLI::MultiOptionPolicy::TakeLast);
  Arguments arguments;
  BankArguments bankArguments;
  AddOptions(app, arguments, bankArguments, args);
  try {
    app.parse(static_cast<int>(args.size()), args.data());
    CliOptions options = ToOptions(app, arguments);
    AddBankSettings(app, bankArguments, options);
    return options;
  } catch (const CLI::CallForHelp& help) {
    DescribeForHelp(app);
    return ExitFor(app, help, out, err);
  } catch (const CLI::Error& error) {
    return ExitFor(app, error, out, err);
  }
}

}  // namespace velbrin::cli
