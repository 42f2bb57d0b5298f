#include "ConvertClip.h"

#include "CollectingSink.h"
#include "MemoryFolder.h"
#include "job/RunConversion.h"

namespace velbrin::web {

ConvertResult ConvertClip(const ConvertRequest& request) {
  const MemoryFolder folder;
  RunSettings settings = request.settings;
  // A path of its own for the recording, never written: the reader takes the page's bytes.
  settings.wavPath = folder.Path() / "recording";
  settings.outputFolder = folder.Path();
  const Recording& recording = request.recording;
  const SampleReader reader = [&recording](std::span<std::uint8_t> samples,
                                           const std::filesystem::path&) {
    return ReadRecording(recording, samples);
  };
  CollectingSink sink;
  ConvertResult result{RunConversion(settings, sink, reader), {}, {}};
  result.errors = sink.Errors();
  for (const OutputResult& output : result.outcome.outputs) {
    if (output.written) {
      result.files.push_back({output.file.filename().string(), FileContents(output.file)});
    }
  }
  return result;
}

}  // namespace velbrin::web
