#include "job/CodeRecording.h"

#include "codec/CodeClip.h"
#include "job/SignalToNoise.h"

namespace velbrin {

CodingFacts CodeRecording(const RunSettings& settings, const SampleReader& reader,
                          CodedRecording& coded) {
  CodingFacts facts;
  facts.read = reader(coded.input, settings.wavPath);
  if (!facts.read.ok()) {
    return facts;
  }
  facts.read.loop.reset();  // a single clip's header has no loop, which would hold trimming back
  facts.shaping = ShapeClip(settings.shaping, coded.input, facts.read);
  const CodingChoice choice{settings.ratio, settings.debug, settings.encoder, settings.filter};
  CodeClip(std::span(coded.input).first(facts.read.sampleCount), choice, coded.clip,
           facts.read.levels);
  facts.signalToNoiseDb = SignalToNoiseDb(coded.Input(), coded.clip.Decoded());
  if (!facts.read.levels.empty()) {
    facts.recordingSignalToNoiseDb = SignalToNoiseDb(facts.read.levels, coded.clip.Decoded());
  }
  return facts;
}

}  // namespace velbrin
