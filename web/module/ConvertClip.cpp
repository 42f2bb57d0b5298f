#include "ConvertClip.h"

#include "CollectingSink.h"
#include "job/RunConversion.h"

namespace velbrin::web {

ConvertResult ConvertClip(const ConvertRequest& request) {
  RunSettings settings = request.settings;
  // A path of its own for the recording, never written: the reader takes the page's bytes.
  settings.wavPath = kRunFolder / "recording";
  settings.outputFolder = kRunFolder;
  const Recording& recording = request.recording;
  const SampleReader reader = [&recording](std::span<std::uint8_t> samples,
                                           const std::filesystem::path&) {
    return ReadRecording(recording, samples);
  };
  CollectingSink sink;
  platform::MemoryOutputStore store;
  ConvertResult result{RunConversion(settings, sink, reader, store), {}, {}};
  result.errors = sink.Errors();
  result.files = TakeWritten(result.outcome.outputs, store);
  return result;
}

}  // namespace velbrin::web
