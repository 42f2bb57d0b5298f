#include "cli/BankCommandLine.h"

#include <unistd.h>

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "cli/ConsoleText.h"
#include "cli/JobCount.h"
#include "cli/RecordingQueues.h"
#include "cli/ShownName.h"
#include "cli/StandardInput.h"
#include "export/BankNames.h"
#include "job/BankNameCheck.h"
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

std::optional<RequestedBank> RequestedBankOf(const CLI::App& app, const BankArguments& arguments,
                                             const std::vector<std::filesystem::path>& wavPaths) {
  if (!MakesBank(app)) {
    return std::nullopt;
  }
  const auto typed = [&app](const char* option, const std::string& value) {
    return app.count(option) > 0 ? std::optional(value) : std::nullopt;
  };
  RequestedBank bank;
  bank.name = arguments.name;
  bank.recordings = RecordingNames(wavPaths);
  bank.flashBudget = typed("--flash-budget", arguments.flashBudget);
  bank.flashSize = typed("--flash-size", arguments.flashSize);
  bank.far = arguments.far;
  bank.loop = typed("--loop", arguments.loop);
  return bank;
}

void RefuseBankNames(const BankNameRefusal& refusal, const std::string& name,
                     const std::vector<std::filesystem::path>& wavPaths) {
  const auto localized = [](std::string_view key) { return Localized(key); };
  switch (refusal.problem) {
    case BankNameProblem::UntaggedTitle:
      throw CLI::ValidationError(
          "WAV", BankNameRefusalText(refusal, ShownPath(wavPaths[refusal.recording]), localized));
    case BankNameProblem::NameClashes:
      throw CLI::ValidationError("WAV", BankNameRefusalText(refusal, {}, localized));
    case BankNameProblem::NotCIdentifier:
    case BankNameProblem::NamesTheDecodersFiles:
    case BankNameProblem::GivesReservedNames:
      break;
  }
  throw CLI::ValidationError(std::string(kBank),
                             BankNameRefusalText(refusal, ShownName(name), localized));
}

void AddBankRecordings(BankSettings& bank, const CliOptions& options) {
  bank.wavPaths = options.wavPaths;
  for (const std::filesystem::path& wavPath : options.wavPaths) {
    bank.inputFiles.push_back(
        IsStandardInput(wavPath) ? platform::IdentityOfDescriptor(STDIN_FILENO) : std::nullopt);
  }
  // Every worker holds a whole clip and its search: with the default count, recordings that may
  // be huge are coded one at a time, as a batch's are.
  const bool mayBeHuge = !QueuesOf(options).huge.empty();
  // No more than asked for, so the count still fits its type.
  bank.jobs = static_cast<unsigned>(WorkersWithinAddressSpace(mayBeHuge ? 1 : options.jobs));
}

}  // namespace velbrin::cli
