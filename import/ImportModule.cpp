#include "import/ImportModule.h"

#include <algorithm>
#include <exception>
#include <span>
#include <string>
#include <type_traits>
#include <vector>

#include "import/ImportSamples.h"
#include "platform/ComposeMessage.h"

namespace velbrin {
namespace {

void PassMessage(const platform::Message& message, ImportedTextKind kind, ImportedTextSink sink,
                 void* context) {
  const std::string bytes = message.Serialized();
  sink(context, static_cast<int>(kind), bytes.data(), bytes.size());
}

void PassResult(const WavReadResult& read, ImportedRecording& recording, ImportedTextSink sink,
                void* context) {
  recording = ImportedRecording{
      .error = static_cast<int>(read.error),
      .sampleCount = read.sampleCount,
      .formatTag = read.format.formatTag,
      .channels = read.format.channels,
      .sampleRate = read.format.sampleRate,
      .byteRate = read.format.byteRate,
      .blockAlign = read.format.blockAlign,
      .bitsPerSample = read.format.bitsPerSample,
      .converted = read.conversion ? 1 : 0,
      .sourceBits = read.conversion ? read.conversion->bitsPerSample : 0,
      .sourceChannels = read.conversion ? read.conversion->channels : 0,
      .sourceRate = read.conversion ? read.conversion->sampleRate : 0,
      .clippedSamples = read.conversion ? read.conversion->clippedSamples : 0,
      .levelCount = static_cast<std::uint32_t>(read.levels.size()),
  };
  if (!read.ok()) {
    PassMessage(read.message, ImportedTextKind::Message, sink, context);
  }
  for (const platform::Message& warning : read.warnings) {
    PassMessage(warning, ImportedTextKind::Warning, sink, context);
  }
  if (read.conversion) {
    const std::string& source = read.conversion->source;
    sink(context, static_cast<int>(ImportedTextKind::Source), source.data(), source.size());
  }
}

// No exception may leave the module: the caller's runtime could not catch it.
WavReadResult ImportOrRefuse(std::span<const std::uint8_t> file, std::span<std::uint8_t> samples,
                             float* levels) noexcept {
  try {
    WavReadResult read = ImportSampleBytes(file, samples);
    std::copy(read.levels.begin(), read.levels.end(), levels);
    return read;
  } catch (const std::exception& failure) {
    WavReadResult refused;
    refused.error = WavError::UnsupportedFormat;
    refused.message =
        platform::Compose("无法转换录音: {0}", {platform::VerbatimText{failure.what()}});
    return refused;
  }
}

}  // namespace
}  // namespace velbrin

extern "C" [[gnu::visibility("default")]] void velbrin_import_bytes_v5(
    const std::uint8_t* file, std::size_t size, std::uint8_t* samples, float* levels,
    std::size_t capacity, velbrin::ImportedRecording* recording, velbrin::ImportedTextSink sink,
    void* context) noexcept {
  velbrin::PassResult(
      velbrin::ImportOrRefuse(std::span(file, size), std::span(samples, capacity), levels),
      *recording, sink, context);
}

// The entry must keep the type its callers cast the looked-up symbol to.
static_assert(std::is_same_v<decltype(&velbrin_import_bytes_v5), velbrin::ImportEntry>);
