#include "job/CodeRecording.h"

#include "codec/CodeClip.h"
#include "job/SignalToNoise.h"

namespace velbrin {

CodingFacts ReadForCoding(const ClipShaping& shaping, const SampleReader& reader,
                          const std::filesystem::path& wavPath, std::span<std::uint8_t> samples) {
  CodingFacts facts;
  facts.read = reader(samples, wavPath);
  if (facts.read.ok()) {
    facts.read.loop.reset();  // a single clip's header has no loop, which would hold trimming back
    facts.shaping = ShapeClip(shaping, samples, facts.read);
  }
  return facts;
}

ClipFigures CodeSamples(std::span<const std::uint8_t> samples, const WavReadResult& read,
                        const CodingChoice& choice, CodedClip& clip) {
  const std::span<const std::uint8_t> input = samples.first(read.sampleCount);
  CodeClip(input, choice, clip, read.levels);
  ClipFigures figures;
  figures.signalToNoiseDb = SignalToNoiseDb(input, clip.Decoded());
  if (!read.levels.empty()) {
    figures.recordingSignalToNoiseDb = SignalToNoiseDb(read.levels, clip.Decoded());
  }
  return figures;
}

CodingFacts CodeRecording(const RunSettings& settings, const SampleReader& reader,
                          CodedRecording& coded) {
  CodingFacts facts = ReadForCoding(settings.shaping, reader, settings.wavPath, coded.input);
  if (!facts.read.ok()) {
    return facts;
  }
  const CodingChoice choice{settings.ratio, settings.debug, settings.encoder, settings.filter};
  const ClipFigures figures = CodeSamples(coded.input, facts.read, choice, coded.clip);
  facts.signalToNoiseDb = figures.signalToNoiseDb;
  facts.recordingSignalToNoiseDb = figures.recordingSignalToNoiseDb;
  return facts;
}

}  // namespace velbrin
