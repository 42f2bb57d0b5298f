#include "MakeBank.h"

#include <algorithm>

#include "CollectingSink.h"
#include "job/BankNameCheck.h"
#include "job/BankRefusalMessage.h"
#include "job/UnwrittenOutputs.h"
#include "platform/MessageLanguage.h"

namespace velbrin::web {
namespace {

// The command line's checks of a bank's names, in its words; empty when the names will do.
std::string NameRefusal(const BankRequest& request) {
  std::vector<BankRecordingName> recordings;
  for (const Recording& clip : request.clips) {
    recordings.push_back({clip.fileName, FileTitleTag(clip.fileName)});
  }
  const std::optional<BankNameRefusal> refusal = CheckBankNames(request.settings.name, recordings);
  if (!refusal) {
    return {};
  }
  const std::string& subject = refusal->problem == BankNameProblem::UntaggedTitle
                                   ? request.clips[refusal->recording].fileName
                                   : request.settings.name;
  return BankNameRefusalText(*refusal, subject, platform::Translate);
}

}  // namespace

BankResult MakeBank(const BankRequest& request) {
  BankResult result;
  result.refusal = NameRefusal(request);
  if (!result.refusal.empty()) {
    return result;
  }
  BankSettings settings = request.settings;
  settings.outputFolder = kRunFolder;
  settings.wavPaths.clear();
  for (const Recording& clip : request.clips) {
    settings.wavPaths.push_back(std::filesystem::path("/clips") / clip.fileName);
  }
  const SampleReader reader = [&request, &settings](std::span<std::uint8_t> samples,
                                                    const std::filesystem::path& path) {
    const auto at = std::find(settings.wavPaths.begin(), settings.wavPaths.end(), path);
    return ReadRecording(request.clips[static_cast<std::size_t>(at - settings.wavPaths.begin())],
                         samples);
  };
  CollectingSink sink;
  platform::MemoryOutputStore store;
  result.outcome = MakeSoundBank(settings, sink, reader, store);
  result.errors = sink.Errors();
  for (const BankClipResult& clip : result.outcome.clips) {
    if (!clip.error.empty()) {
      result.errors.push_back(clip.error);
    }
  }
  if (platform::Message refusal = BankRefusalMessage(settings, result.outcome); !refusal.empty()) {
    result.errors.push_back(std::move(refusal));
  }
  if (platform::Message unwritten = UnwrittenOutputs(result.outcome.outputs); !unwritten.empty()) {
    result.errors.push_back(std::move(unwritten));
  }
  result.files = TakeWritten(result.outcome.outputs, store);
  return result;
}

}  // namespace velbrin::web
