/*
 * Reads a recording into the preview's own buffer, codes it, then measures the result. A failed
 * read returns at once, leaving the other fields at their defaults.
 */
#include "PreviewClip.h"

#include "job/ArrayWarnings.h"
#include "job/SignalToNoise.h"

namespace velbrin::web {
namespace {

std::size_t BytesOf(OutputData data, const CodedClip& clip) {
  switch (data) {
    case OutputData::Packed:
      // Packed output has its own length; the others take one byte a sample.
      return clip.WholePacked().size();
    case OutputData::Input:
    case OutputData::Decoded:
    case OutputData::Codes:
      return clip.count;
  }
  return 0;
}

}  // namespace

std::unique_ptr<ClipPreview> PreviewClip(const Recording& recording, const CodingChoice& choice,
                                         const platform::FileText& baseName,
                                         const OutputSet& outputs) {
  auto preview = std::make_unique<ClipPreview>();
  preview->read = ReadRecording(recording, preview->input);
  if (!preview->read.ok()) {
    return preview;
  }
  CodeClip(std::span(preview->input).first(preview->read.sampleCount), choice, preview->clip);
  // Follows the coding because Input() takes its length from `clip.count`.
  preview->signalToNoiseDb = SignalToNoiseDb(preview->Input(), preview->clip.Decoded());
  for (const OutputRow& row : kOutputs) {
    const std::size_t bytes = BytesOf(row.data, preview->clip);
    // Sizes are kept for unticked outputs too; only the warnings depend on the ticks.
    preview->arrayBytes[IndexOf(row.output)] = bytes;
    if (row.kind == OutputKind::Header && outputs[row.output]) {
      WarnAboutArray(baseName.Prefixed(row.prefix), bytes, preview->warnings);
    }
  }
  return preview;
}

}  // namespace velbrin::web
