/*
 * Turns a recording into 8-bit samples by one of two routes: the browser's decoding when there is
 * one, otherwise the WAV parser on the file's bytes. NeedsBrowserDecoding tells beforehand whether
 * the first route is needed.
 */
#include "Recording.h"

#include <memory>
#include <span>
#include <string>

#include "import/ConversionMessages.h"
#include "import/NeedsConversion.h"
#include "job/DitherToEightBit.h"
#include "wav/ReadWavSamples.h"

namespace velbrin::web {
namespace {

WavReadResult Quantised(const BrowserDecoded& decoded, std::span<std::uint8_t> samples) {
  // Refused before anything is written, since the dither needs room for one byte per float.
  if (decoded.samples.size() > samples.size()) {
    return ConvertedTooLong(decoded.samples.size(), samples.size());
  }
  WavReadResult result;
  result.sampleCount = static_cast<std::uint32_t>(decoded.samples.size());
  // Must precede the next line, which writes through the optional this fills.
  result.conversion = decoded.source;
  result.conversion->clippedSamples = DitherToEightBit(decoded.samples, samples);
  // As the importer keeps them: the optimal encoder aims at the levels before their rounding.
  result.levels = EightBitLevels(decoded.samples);
  if (const std::uint32_t clipped = result.conversion->clippedSamples; clipped > 0) {
    result.warnings.push_back(ClippedWarning(clipped));
  }
  return result;
}

}  // namespace

WavReadResult ReadRecording(const Recording& recording, std::span<std::uint8_t> samples) {
  // Checked ahead of both routes, so a decoded recording is refused too if its original file is
  // too large.
  if (recording.bytes.size() > kLargestRecordingFile) {
    return RecordingTooLarge();
  }
  if (recording.decoded) {
    return Quantised(*recording.decoded, samples);
  }
  return ParseWavSamples(recording.bytes, samples);
}

bool NeedsBrowserDecoding(const Recording& recording) {
  // Decoding would not help an oversized file, which ReadRecording refuses anyway.
  if (recording.decoded || recording.bytes.size() > kLargestRecordingFile) {
    return false;
  }
  // Scratch space for a trial parse; only the result is looked at.
  auto samples = std::make_unique<SampleBuffer>();
  return NeedsConversion(ParseWavSamples(recording.bytes, *samples));
}

}  // namespace velbrin::web
