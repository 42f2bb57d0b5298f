/*
 * Codes a recording held in memory without writing anything, then sizes each output's array and
 * collects warnings for the ticked headers.
 */
#include "PreviewClip.h"

#include "job/ArrayWarnings.h"
#include "job/UninitialisedBytes.h"

namespace velbrin::web {
namespace {

// The three unpacked forms share one size, the clip's count; only the packed form has its own.
std::size_t BytesOf(OutputData data, const CodedClip& clip) {
  switch (data) {
    case OutputData::Packed:
      return clip.WholePacked().size();
    case OutputData::Input:
    case OutputData::Decoded:
    case OutputData::Codes:
      return clip.count;
  }
  return 0;
}

}  // namespace

ClipPreview PreviewClip(const Recording& recording, const RunSettings& settings) {
  ClipPreview preview{Uninitialised<CodedRecording>(), {}, {}, {}};
  const SampleReader reader = [&recording](std::span<std::uint8_t> samples,
                                           const std::filesystem::path&) {
    return ReadRecording(recording, samples);
  };
  preview.facts = CodeRecording(settings, reader, *preview.coded);
  // A refused recording returns here with every size zero and no warnings.
  if (!preview.read().ok()) {
    return preview;
  }
  for (const OutputRow& row : kOutputs) {
    const std::size_t bytes = BytesOf(row.data, preview.coded->clip);
    preview.arrayBytes[IndexOf(row.output)] = bytes;
    // Sizes are recorded for unticked outputs too; only the warnings depend on the choice.
    if (row.kind == OutputKind::Header && settings.outputs[row.output]) {
      WarnAboutArray(settings.baseName.Prefixed(row.prefix), bytes, preview.warnings);
    }
  }
  return preview;
}

}  // namespace velbrin::web
