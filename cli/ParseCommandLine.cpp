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
#include "cli/OutputList.h"
#include "cli/ShownName.h"
#include "job/CodingRateNames.h"
#include "job/DecimalNumber.h"
#include "job/EncoderNames.h"
#include "job/Options.h"
#include "job/PostFilterNames.h"
#include "job/PrepareRun.h"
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

// The options set up, by their rows; null where a row's was not.
using SetUpOptions = std::array<CLI::Option*, kOptions.size()>;

// The arguments as typed: each option's value by its row of kOptions, then the WAVs; and the
// options CLI11 took them by, asked by pointer, as a lookup by name costs it a pass over them all.
struct Arguments {
  std::array<std::string, kOptions.size()> texts;
  std::array<bool, kOptions.size()> switches{};
  std::vector<std::string> wavs;
  SetUpOptions options{};

  const std::string& Text(OptionSetting setting) const { return texts[IndexOf(setting)]; }
  bool Switch(OptionSetting setting) const { return switches[IndexOf(setting)]; }
  bool Given(OptionSetting setting) const {
    const CLI::Option* option = options[IndexOf(setting)];
    return option != nullptr && option->count() > 0;
  }
  // The value typed for `setting`'s option, nothing when it was not given.
  std::optional<std::string> Typed(OptionSetting setting) const {
    return Given(setting) ? std::optional(Text(setting)) : std::nullopt;
  }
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
         ShownMessage(platform::Compose("Try '{0} --help' for more information.",
                                        {platform::VerbatimText{std::string(kProgram)}})) +
         "\n";
}

// An option taking one of `names`: its type name lists them ("8:4|8:2"), so its check, made
// from the same list, need not repeat them.
CLI::Option* AddChoice(CLI::App& app, const std::string& option, std::string& value,
                       const std::vector<std::string_view>& names) {
  std::string typeName;
  for (std::string_view name : names) {
    typeName += (typeName.empty() ? "" : "|") + std::string(name);
  }
  return app.add_option(option, value)
      ->type_name(typeName)
      ->check(CLI::IsMember(names).description(""));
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

// CLI11's own number check would print its range as two 309-digit doubles.
CLI::Validator JobCountCheck() {
  return CLI::Validator(
      [](std::string& value) {
        constexpr unsigned kLargest = std::numeric_limits<unsigned>::max();
        const auto parsed = ParseDecimalNumber(value, kLargest);
        const auto* count = std::get_if<std::uint64_t>(&parsed);
        return count != nullptr && *count >= 1
                   ? std::string()
                   : ShownMessage(
                         platform::Compose("N must be a whole number from 1 to {0}", {kLargest}));
      },
      "", "jobs");
}

// Recordings converted at once: as asked, else one per processor. One recording is converted
// alone whatever the count, so it is not worth asking the system for its processors.
unsigned JobCountOf(const Arguments& arguments) {
  const std::string& jobs = arguments.Text(OptionSetting::Jobs);
  if (jobs.empty()) {
    return arguments.wavs.size() <= 1 ? 1 : DefaultJobCount();
  }
  return static_cast<unsigned>(std::get<std::uint64_t>(ParseDecimalNumber(jobs)));
}

using platform::MessageId;

// The values an option's help fills in, which only a run knows.
std::vector<std::string> HelpValues(OptionSetting setting) {
  switch (setting) {
    case OptionSetting::Outputs:
      return {OutputNameList(), DefaultOutputList()};
    case OptionSetting::Jobs:
      return {std::to_string(DefaultJobCount())};
    default:
      return {};
  }
}

// Each option's help, translated: set only when the help is shown, as translating every
// option's would cost each other run its start.
void DescribeOptions(CLI::App& app) {
  for (const OptionRow& row : kOptions) {
    if (CLI::Option* option = app.get_option_no_throw(std::string(row.longName))) {
      option->description(
          platform::FillPlaceholders(platform::Translate(row.help), HelpValues(row.setting)));
    }
  }
  app.get_option("WAV")->description(
      platform::Translate(MessageId("the clips to convert, one after another")));
}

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
  DescribeOptions(app);
}

// The command line's names of an option, as CLI11 takes them ("-r,--ratio").
std::string NamesOf(const OptionRow& row) {
  return row.shortName.empty() ? std::string(row.longName)
                               : std::string(row.shortName) + "," + std::string(row.longName);
}

// What a few options take beyond their value's kind.
void Refine(CLI::Option& option, OptionSetting setting) {
  switch (setting) {
    case OptionSetting::Folder:
      option.check(ExistingFolder());
      break;
    case OptionSetting::Jobs:
      option.check(JobCountCheck());
      break;
    case OptionSetting::Outputs:
      option.multi_option_policy(CLI::MultiOptionPolicy::Join);  // every -t adds its list
      break;
    default:
      break;
  }
}

// One row of the table as CLI11 takes it; nothing for the help and the version, CLI11's own.
CLI::Option* AddOption(CLI::App& app, const OptionRow& row, Arguments& arguments) {
  const std::string names = NamesOf(row);
  const std::size_t at = IndexOf(row.setting);
  CLI::Option* option = nullptr;
  switch (row.value) {
    case OptionValue::None:
      if (row.setting == OptionSetting::Version) {
        app.set_version_flag(names, VersionText(), "");
        return nullptr;
      }
      return row.setting == OptionSetting::Help ? nullptr
                                                : app.add_flag(names, arguments.switches[at]);
    case OptionValue::Choice:
      option = AddChoice(app, names, arguments.texts[at], row.choices());
      break;
    case OptionValue::Text:
      option = app.add_option(names, arguments.texts[at])->type_name(std::string(row.valueName));
      break;
  }
  Refine(*option, row.setting);
  return option;
}

CLI::Option* SetUp(const SetUpOptions& options, std::string_view longName) {
  for (std::size_t i = 0; i < kOptions.size(); ++i) {
    if (!longName.empty() && kOptions[i].longName == longName) {
      return options[i];
    }
  }
  return nullptr;
}

// What each option is taken only with and cannot be given with, among the options set up; by
// their pointers, as looking an option up by its name costs CLI11 a pass over all of them.
void RelateOptions(const SetUpOptions& options) {
  for (std::size_t i = 0; i < kOptions.size(); ++i) {
    const OptionRow& row = kOptions[i];
    if (options[i] == nullptr) {
      continue;
    }
    if (CLI::Option* needed = SetUp(options, row.needs)) {
      options[i]->needs(needed);
    }
    for (std::string_view excluded : row.excludes) {
      if (CLI::Option* other = SetUp(options, excluded)) {
        options[i]->excludes(other);
      }
    }
  }
}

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

  // Whether one of the arguments could name the option of this row.
  bool CouldName(const OptionRow& row) const {
    return TypedLong(row.longName) ||
           (!row.shortName.empty() &&
            shortLetters_.test(static_cast<unsigned char>(row.shortName[1])));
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
  return std::any_of(kOptions.begin(), kOptions.end(), [&](const OptionRow& row) {
    const bool relates = row.setting == OptionSetting::Help || row.setting == OptionSetting::Bank ||
                         !row.needs.empty();
    return relates && typed.CouldName(row);
  });
}

void AddOptions(CLI::App& app, Arguments& arguments, std::span<const char* const> args) {
  const TypedNames typed(args);
  const bool every = NeedsEveryOption(typed);
  for (std::size_t i = 0; i < kOptions.size(); ++i) {
    const OptionRow& row = kOptions[i];
    if (Offers(row.offeredBy, FrontEnd::CommandLine) && (every || typed.CouldName(row))) {
      arguments.options[i] = AddOption(app, row, arguments);
    }
  }
  app.add_option("WAV", arguments.wavs)->type_name("")->required();
  RelateOptions(arguments.options);
}

// Two WAVs of the same title would write the same files, the second over the first; standard
// input's title is the one its outputs get, not "-".
void RefuseSharedTitles(const std::vector<std::filesystem::path>& wavPaths) {
  std::set<std::string> titles;
  for (const std::filesystem::path& wavPath : wavPaths) {
    const std::string title = TitleOf(wavPath);
    if (!titles.insert(title).second) {
      throw CLI::ValidationError(
          "WAV", ShownMessage(platform::Compose(
                     "{0}: another WAV of the title \"{1}\" would write the same outputs; "
                     "convert them in separate runs",
                     {platform::MessageArgument::Path(wavPath.lexically_normal()),
                      platform::MessageArgument::Path(title)})));
    }
  }
}

// An empty argument is no file name: the shell's "$1" of an unset variable, most likely.
void RefuseEmptyNames(const std::vector<std::string>& wavs) {
  if (std::find(wavs.begin(), wavs.end(), std::string()) != wavs.end()) {
    throw CLI::ValidationError(
        "WAV", ShownMessage(platform::MessageText("an empty argument names no recording")));
  }
}

// Typed text in UTF-8 for the request: ASCII is the same bytes in every locale's encoding, and
// asks the system for no conversion; nothing when the text is not the locale's.
std::optional<std::string> TypedUtf8(const std::string& typed) {
  const bool ascii = std::all_of(typed.begin(), typed.end(),
                                 [](char c) { return static_cast<unsigned char>(c) < 0x80; });
  return ascii ? typed : platform::LocaleToUtf8(typed);
}

std::string NameInUtf8(const std::string& typed) {
  std::optional<std::string> utf8 = TypedUtf8(typed);
  if (!utf8) {
    throw CLI::ValidationError(
        "--name",
        ShownMessage(platform::Compose("the name is not valid {0} text",
                                       {platform::VerbatimText{platform::OutsideEncoding()}})));
  }
  return *std::move(utf8);
}

std::optional<RequestedBank> RequestedBankOf(const Arguments& arguments,
                                             const std::vector<std::filesystem::path>& wavPaths) {
  if (!arguments.Given(OptionSetting::Bank)) {
    return std::nullopt;
  }
  RequestedBank bank;
  bank.name = arguments.Text(OptionSetting::Bank);
  bank.recordings = BankRecordingNames(wavPaths);
  bank.flashBudget = arguments.Typed(OptionSetting::FlashBudget);
  bank.flashSize = arguments.Typed(OptionSetting::FlashSize);
  bank.far = arguments.Switch(OptionSetting::Far);
  bank.loop = arguments.Typed(OptionSetting::Loop);
  return bank;
}

RunRequest RequestOf(const Arguments& arguments, const CliOptions& options,
                     std::optional<std::string_view> sourceDateEpoch) {
  using enum OptionSetting;
  RunRequest request;
  request.recordings = options.wavPaths;
  if (std::optional<std::string> name = arguments.Typed(Name)) {
    request.name = NameInUtf8(*name);
  }
  // The outputs go into the current directory unless told.
  request.outputFolder = platform::PathOfName(arguments.Typed(Folder).value_or("."));
  // The choices and switches by their rows; CLI11 has checked the names against the same tables.
  for (const OptionRow& row : kOptions) {
    if (row.fill.tick != nullptr) {
      row.fill.tick(request, arguments.Switch(row.setting));
    } else if (std::optional<std::string> typed = arguments.Typed(row.setting);
               typed && row.fill.choice != nullptr) {
      row.fill.choice(request, *typed);
    }
  }
  if (arguments.Given(Outputs)) {
    // Every -t's list as typed: a line break inside one is no separator.
    request.outputs.emplace();
    for (const std::string& list : arguments.options[IndexOf(Outputs)]->results()) {
      request.outputs->push_back(TypedUtf8(list).value_or(list));
    }
  }
  if (sourceDateEpoch) {
    request.date = std::string(*sourceDateEpoch);
  }
  request.bank = RequestedBankOf(arguments, options.wavPaths);
  return request;
}

// The option each part of a request comes from.
std::string_view OptionOf(RequestField field) {
  switch (field) {
    case RequestField::Name:
      return "--name";
    case RequestField::Outputs:
      return "--outputs";
    case RequestField::Ratio:
      return "--ratio";
    case RequestField::Storage:
      return "--storage";
    case RequestField::Bank:
      return "--bank";
    case RequestField::FlashBudget:
      return "--flash-budget";
    case RequestField::FlashSize:
      return "--flash-size";
    case RequestField::Loop:
      return "--loop";
    case RequestField::Date:
    case RequestField::Recordings:
      break;
  }
  return "WAV";
}

// The refusal as a usage error naming its option; nothing for a date, which names the variable
// and is printed without the hint to the help.
[[noreturn]] void ThrowRefusal(const RequestRefusal& refusal, const RunRequest& request) {
  if (refusal.bankNames) {
    RefuseBankNames(*refusal.bankNames, request.bank->name, request.recordings);
  }
  throw CLI::ValidationError(std::string(OptionOf(refusal.field)), ShownMessage(refusal.message));
}

// The run's options, or the exit status of a date the headers cannot take.
ParseResult ToOptions(const Arguments& arguments, std::optional<std::string_view> sourceDateEpoch,
                      std::ostream& err) {
  RefuseEmptyNames(arguments.wavs);
  CliOptions options;
  for (const std::string& wav : arguments.wavs) {
    options.wavPaths.push_back(platform::PathOfName(wav));
  }
  options.quiet = arguments.Switch(OptionSetting::Quiet);
  options.convert = !arguments.Switch(OptionSetting::NoConvert);
  options.textEncoding = TextEncodingFromName(arguments.Text(OptionSetting::TextEncoding))
                             .value_or(options.textEncoding);
  options.jobs = JobCountOf(arguments);
  options.jobsChosen = arguments.Given(OptionSetting::Jobs);
  if (!arguments.Given(OptionSetting::Name) && !arguments.Given(OptionSetting::Bank)) {
    // A bank refuses shared titles as clashing names.
    RefuseSharedTitles(options.wavPaths);
  }
  const RunRequest request = RequestOf(arguments, options, sourceDateEpoch);
  std::variant<PreparedRun, RequestRefusal> prepared = PrepareRun(request);
  if (const RequestRefusal* refusal = std::get_if<RequestRefusal>(&prepared)) {
    if (refusal->field != RequestField::Date) {
      ThrowRefusal(*refusal, request);
    }
    err << std::string(kProgram) + ": " + platform::Utf8ToLocaleShown(refusal->message.Rendered()) +
               "\n";
    return ExitStatus::UsageError;
  }
  PreparedRun& run = std::get<PreparedRun>(prepared);
  options.settings = std::move(run.settings);
  options.baseName = std::move(run.baseName);
  if (run.bank) {
    AddBankRecordings(*run.bank, options);
    options.bank = std::move(run.bank);
  }
  return options;
}

ExitStatus ExitFor(CLI::App& app, const CLI::Error& error, std::ostream& out, std::ostream& err) {
  return app.exit(error, out, err) == 0 ? ExitStatus::Success : ExitStatus::UsageError;
}

}  // namespace

ParseResult ParseCommandLine(std::span<const char* const> args, std::ostream& out,
                             std::ostream& err, std::optional<std::string_view> sourceDateEpoch) {
  CLI::App app{"", std::string(kProgram)};
  // CLI11 would take "/path" for an option on Windows.
  app.allow_windows_style_options(false);
  app.failure_message(FailureMessage);
  app.option_defaults()->multi_option_policy(CLI::MultiOptionPolicy::TakeLast);
  Arguments arguments;
  AddOptions(app, arguments, args);
  try {
    app.parse(static_cast<int>(args.size()), args.data());
    return ToOptions(arguments, sourceDateEpoch, err);
  } catch (const CLI::CallForHelp& help) {
    DescribeForHelp(app);
    return ExitFor(app, help, out, err);
  } catch (const CLI::Error& error) {
    return ExitFor(app, error, out, err);
  }
}

}  // namespace velbrin::cli
