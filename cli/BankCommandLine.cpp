#include "cli/BankCommandLine.h"

#include <unistd.h>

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

}  // namespace

std::vector<BankRecordingName> BankRecordingNames(
    const std::vector<std::filesystem::path>& wavPaths) {
  std::vector<BankRecordingName> recordings;
  for (const std::filesystem::path& wavPath : wavPaths) {
    recordings.push_back({wavPath.string(), IsStandardInput(wavPath) ? ClipTag(kStandardInputTitle)
                                                                     : FileTitleTag(wavPath)});
  }
  return recordings;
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
