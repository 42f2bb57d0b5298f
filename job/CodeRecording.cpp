#include "job/CodeRecording.h"

#include <algorithm>

#include "codec/CodeClip.h"
#include "job/MakeSoundBank.h"
#include "job/SignalToNoise.h"
#include "job/UninitialisedBytes.h"
#include "platform/ComposeMessage.h"
#include "wav/ReadWavSamples.h"

namespace velbrin {
namespace {

CodingFacts ReadAndShape(const ClipShaping& shaping, const SampleReader& reader,
                         const std::filesystem::path& wavPath, std::span<std::uint8_t> samples) {
  CodingFacts facts;
  facts.read = reader(samples, wavPath);
  if (facts.read.ok()) {
    facts.read.loop.reset();  // a single clip's header has no loop, which would hold trimming back
    facts.shaping = ShapeClip(shaping, samples, facts.read);
  }
  return facts;
}

WavReadResult TrimmedTooLong(std::uint32_t sampleCount, std::size_t longest) {
  WavReadResult result;
  result.error = WavError::TooManySamples;
  result.message = platform::Compose("录音过长: 修剪之后仍有 {0} 个采样, {1}",
                                     {sampleCount, SampleLimitText(longest)});
  return result;
}

}  // namespace

// A recording longer than `samples` may fit once trimmed, so a trimmed one is read into room for a
// bank's longest clip (the reader is called once: standard input cannot be read twice), and
// refused only when what trimming keeps is longer than `samples`.
CodingFacts ReadForCoding(const ClipShaping& shaping, const SampleReader& reader,
                          const std::filesystem::path& wavPath, std::span<std::uint8_t> samples) {
  if (!shaping.trim || samples.size() >= kLongestBankClip) {
    return ReadAndShape(shaping, reader, wavPath, samples);
  }
  const std::unique_ptr<std::uint8_t[]> room = UninitialisedBytes(kLongestBankClip);
  CodingFacts facts = ReadAndShape(shaping, reader, wavPath, {room.get(), kLongestBankClip});
  if (!facts.read.ok()) {
    return facts;
  }
  if (facts.read.sampleCount > samples.size()) {
    facts.read = TrimmedTooLong(facts.read.sampleCount, samples.size());
    facts.shaping = {};
    return facts;
  }
  std::copy_n(room.get(), facts.read.sampleCount, samples.begin());
  return facts;
}

ClipFigures CodeSamples(std::span<const std::uint8_t> samples, const WavReadResult& read,
                        const CodingChoice& choice, CodedClip& clip, const SamplesAtRate* lowered) {
  const std::span<const std::uint8_t> input = samples.first(read.sampleCount);
  if (lowered != nullptr) {
    CodeClip(lowered->samples, choice, clip, lowered->levels, {input, read.levels});
  } else {
    CodeClip(input, choice, clip, read.levels);
  }
  const std::vector<std::uint8_t> heard = HeardFor(clip.Decoded(), input.size());
  ClipFigures figures;
  figures.signalToNoiseDb = SignalToNoiseDb(input, heard);
  if (!read.levels.empty()) {
    figures.recordingSignalToNoiseDb = SignalToNoiseDb(read.levels, heard);
  }
  return figures;
}

CodingFacts CodeRecording(const RunSettings& settings, const SampleReader& reader,
                          CodedRecording& coded, const RateConverter& converter) {
  if (settings.rate != CodingRate::Full && !converter) {
    CodingFacts refused;
    refused.read.error = WavError::UnsupportedFormat;
    refused.read.message = NoConverterMessage(settings.rate);
    return refused;
  }
  CodingFacts facts = ReadForCoding(settings.shaping, reader, settings.wavPath, coded.input);
  if (!facts.read.ok()) {
    return facts;
  }
  coded.inputCount = facts.read.sampleCount;
  const CodingChoice choice{settings.ratio, settings.debug, settings.encoder, settings.filter,
                            settings.rate};
  std::optional<SamplesAtRate> lowered;
  if (settings.rate != CodingRate::Full) {
    lowered = LowerRate(coded.Input(), facts.read.levels, settings.rate, converter,
                        LongestCodedAt(settings.rate));
    if (!lowered) {
      facts.read.error = WavError::UnsupportedFormat;
      facts.read.message =
          platform::Compose("无法将录音重采样为 {0} Hz", {SamplesPerSecond(settings.rate)});
      return facts;
    }
  }
  const ClipFigures figures =
      CodeSamples(coded.input, facts.read, choice, coded.clip, lowered ? &*lowered : nullptr);
  facts.signalToNoiseDb = figures.signalToNoiseDb;
  facts.recordingSignalToNoiseDb = figures.recordingSignalToNoiseDb;
  return facts;
}

}  // namespace velbrin
