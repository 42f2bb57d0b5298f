#include "cli/BankCommandLine.h"

#include <unistd.h>

#include <array>
#include <cstdint>
#include <limits>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "cli/ConsoleText.h"
#include "cli/JobCount.h"
#include "cli/RecordingQueues.h"
#include "cli/ShownName.h"
#include "cli/StandardInput.h"
#include "export/BankNames.h"
#include "job/BankNameCheck.h"
#include "job/DecimalNumber.h"
#include "platform/ComposeMessage.h"
#include "platform/FileIdentity.h"

namespace velbrin::cli {
namespace {

constexpr std::string_view kBank = "--bank";

std::vector<BankRecordingName> RecordingNames(const std::vector<std::filesystem::path>& wavPaths) {
  std::vector<BankRecordingName> recordings;
  for (const std::filesystem::path& wavPath : wavPaths) {
    recordings.push_back({wavPath.string(), IsStandardInput(wavPath) ? ClipTag(kStandardInputTitle)
                                                                     : FileTitleTag(wavPath)});
  }
  return recordings;
}

// A refusal of the bank's own name is about --bank, one of a recording's about the WAVs.
void RefuseBankNames(const std::string& name, const std::vector<std::filesystem::path>& wavPaths,
                     std::span<const BankRecordingName> recordings) {
  const std::optional<BankNameRefusal> refusal = CheckBankNames(name, recordings);
  if (!refusal) {
    return;
  }
  const auto localized = [](std::string_view key) { return Localized(key); };
  switch (refusal->problem) {
    case BankNameProblem::UntaggedTitle:
      throw CLI::ValidationError(
          "WAV", BankNameRefusalText(*refusal, ShownPath(wavPaths[refusal->recording]), localized));
    case BankNameProblem::NameClashes:
      throw CLI::ValidationError("WAV", BankNameRefusalText(*refusal, {}, localized));
    case BankNameProblem::NotCIdentifier:
    case BankNameProblem::NamesTheDecodersFiles:
    case BankNameProblem::GivesReservedNames:
      throw CLI::ValidationError(std::string(kBank),
                                 BankNameRefusalText(*refusal, ShownName(name), localized));
  }
}

// A count of bytes as typed for `option`; anything but decimal digits is a usage error naming it.
std::uint64_t Bytes(std::string_view option, const std::string& typed) {
  const auto parsed = ParseDecimalNumber(typed);
  if (const auto* bytes = std::get_if<std::uint64_t>(&parsed)) {
    return *bytes;
  }
  const NumberRefusal refusal = std::get<NumberRefusal>(parsed);
  throw CLI::ValidationError(
      std::string(option),
      refusal == NumberRefusal::OutOfRange
          ? Localized("{0} is out of range", {ShownName(typed)})
          : Localized("\"{0}\" is not a number of bytes in decimal digits", {ShownName(typed)}));
}

// The largest sample number a loop's bounds hold.
constexpr std::uint64_t kLastSampleNumber = std::numeric_limits<std::uint32_t>::max();

SampleLoop ParseLoop(const std::string& text, std::size_t recordings) {
  if (recordings != 1) {
    throw CLI::ValidationError(
        "--loop", Localized("--loop gives the loop of a bank of one recording, not of {0}",
                            {std::to_string(recordings)}));
  }
  const std::size_t colon = text.find(':');
  if (colon != std::string::npos) {
    const auto start = ParseDecimalNumber(text.substr(0, colon), kLastSampleNumber);
    const auto end = ParseDecimalNumber(text.substr(colon + 1), kLastSampleNumber);
    const auto* first = std::get_if<std::uint64_t>(&start);
    const auto* last = std::get_if<std::uint64_t>(&end);
    if (first != nullptr && last != nullptr) {
      return {static_cast<std::uint32_t>(*first), static_cast<std::uint32_t>(*last)};
    }
    const auto outOfRange = [](const auto& parsed) {
      return std::holds_alternative<NumberRefusal>(parsed) &&
             std::get<NumberRefusal>(parsed) == NumberRefusal::OutOfRange;
    };
    if ((first != nullptr || outOfRange(start)) && (last != nullptr || outOfRange(end))) {
      throw CLI::ValidationError("--loop",
                                 Localized("\"{0}\": a sample number is out of range (at most {1})",
                                           {text, std::to_string(kLastSampleNumber)}));
    }
  }
  throw CLI::ValidationError("--loop",
                             Localized("\"{0}\" is not START:END, two sample numbers", {text}));
}

}  // namespace

std::span<const OptionHelp> BankOptionHelp() {
  using platform::MessageId;
  static constexpr std::array kHelp{
      OptionHelp{kBank, MessageId("write the clips as one sound bank for the firmware, NAME.h and "
                                  "NAME.c, instead of a header per clip")},
      OptionHelp{"--flash-budget", MessageId("with --bank: choose each clip's ratio so that the "
                                             "bank's codes fit in BYTES with the least total "
                                             "squared error")},
      OptionHelp{"--flash-size", MessageId("with --bank: refuse a bank whose codes take more than "
                                           "BYTES, the flash of the device (262144 for an "
                                           "ATmega2560)")},
      OptionHelp{"--far", MessageId("with --bank: keep the data past the first 64 KB of program "
                                    "memory (ATmega1280, ATmega2560), read with far reads")},
      OptionHelp{"--loop", MessageId("with --bank and one recording: loop its clip from sample "
                                     "START to the one before END, in place of the recording's "
                                     "own loop")},
  };
  return kHelp;
}

void AddBankOptions(CLI::App& app, BankArguments& arguments) {
  CLI::Option* bank = app.add_option(std::string(kBank), arguments.name)
                          ->type_name("NAME")
                          ->excludes("--name")
                          ->excludes("--outputs");
  app.add_option("--flash-budget", arguments.flashBudget)
      ->type_name("BYTES")
      ->needs(bank)
      ->excludes("--ratio");
  app.add_option("--flash-size", arguments.flashSize)->type_name("BYTES")->needs(bank);
  app.add_flag("--far", arguments.far)->needs(bank)->excludes("--storage");
  app.add_option("--loop", arguments.loop)->type_name("START:END")->needs(bank);
}

bool MakesBank(const CLI::App& app) {
  const CLI::Option* bank = app.get_option_no_throw(std::string(kBank));
  return bank != nullptr && bank->count() > 0;
}

void AddBankSettings(const CLI::App& app, const BankArguments& arguments, CliOptions& options) {
  if (!MakesBank(app)) {
    return;
  }
  const std::vector<BankRecordingName> recordings = RecordingNames(options.wavPaths);
  RefuseBankNames(arguments.name, options.wavPaths, recordings);
  BankSettings bank;
  bank.name = arguments.name;
  bank.wavPaths = options.wavPaths;
  for (const BankRecordingName& recording : recordings) {
    bank.tags.push_back(*recording.tag);
  }
  for (const std::filesystem::path& wavPath : options.wavPaths) {
    bank.inputFiles.push_back(
        IsStandardInput(wavPath) ? platform::IdentityOfDescriptor(STDIN_FILENO) : std::nullopt);
  }
  bank.outputFolder = options.settings.outputFolder;
  bank.ratio = options.settings.ratio;
  if (app.count("--flash-budget") > 0) {
    bank.flashBudget = Bytes("--flash-budget", arguments.flashBudget);
  }
  if (app.count("--flash-size") > 0) {
    bank.flashSize = Bytes("--flash-size", arguments.flashSize);
  }
  bank.placement = arguments.far ? BankPlacement::Far : BankPlacement::Near;
  if (app.count("--storage") > 0) {
    bank.storage = options.settings.storage;
  }
  bank.debug = options.settings.debug;
  bank.encoder = options.settings.encoder;
  bank.filter = options.settings.filter;
  if (options.settings.rate != CodingRate::Full) {
    bank.rate = options.settings.rate;  // 8000/s is the bank as it always was, with no column
  }
  bank.shaping = options.settings.shaping;
  // Every worker holds a whole clip and its search: with the default count, recordings that may
  // be huge are coded one at a time, as a batch's are.
  const bool mayBeHuge = !QueuesOf(options).huge.empty();
  // No more than asked for, so the count still fits its type.
  bank.jobs = static_cast<unsigned>(WorkersWithinAddressSpace(mayBeHuge ? 1 : options.jobs));
  if (app.count("--loop") > 0) {
    bank.loop = ParseLoop(arguments.loop, options.wavPaths.size());
  }
  options.bank = std::move(bank);
}

}  // namespace velbrin::cli
