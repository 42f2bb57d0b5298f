/*
 * Runs the bank job on recordings held in memory and gathers its outcome, messages and files. Each
 * clip gets a path under /clips that serves only as a key: the job asks for a path, and the reader
 * answers with that clip's recording.
 */
#include "MakeBank.h"

#include <algorithm>

#include "CollectingSink.h"
#include "job/BankRefusalMessage.h"
#include "job/UnwrittenOutputs.h"

namespace velbrin::web {

BankResult MakeBank(const BankRequest& request) {
  BankResult result;
  BankSettings settings = request.settings;
  settings.outputFolder = kRunFolder;
  settings.wavPaths.clear();
  for (const Recording& clip : request.clips) {
    settings.wavPaths.push_back(std::filesystem::path("/clips") / clip.fileName);
  }
  // A path's position in wavPaths is its clip's position in request.clips, so both must keep the
  // same order: the third path reads clips[2].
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
  // The sink's messages come first, then each clip's, then the refusal, then the unwritten
  // outputs.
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
