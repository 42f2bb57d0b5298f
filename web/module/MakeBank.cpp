#include "MakeBank.h"

#include <algorithm>

#include "CollectingSink.h"
#include "MemoryFolder.h"
#include "job/BankRefusalMessage.h"
#include "job/UnwrittenOutputs.h"

namespace velbrin::web {

BankResult MakeBank(const BankRequest& request) {
  BankResult result;
  const MemoryFolder folder;
  BankSettings settings = request.settings;
  settings.outputFolder = folder.Path();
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
  result.outcome = MakeSoundBank(settings, sink, reader);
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
  for (const OutputResult& output : result.outcome.outputs) {
    if (output.written) {
      result.files.push_back({output.file.filename().string(), FileContents(output.file)});
    }
  }
  return result;
}

}  // namespace velbrin::web
