#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <span>

#include "codec/CodeClip.h"
#include "codec/CodedClip.h"
#include "codec/SampleBuffer.h"
#include "job/LowerRate.h"
#include "job/RunSettings.h"
#include "job/ShapeClip.h"
#include "wav/WavReadResult.h"

namespace velbrin {

// Fills the start of `samples` with the recording's samples, refusing a recording of more than
// samples.size() (a SampleBuffer for a single clip, more for a bank's); ReadWavSamples unless a
// front end brings its own (the importer, which converts other formats first).
using SampleReader =
    std::function<WavReadResult(std::span<std::uint8_t> samples, const std::filesystem::path&)>;

// The recording and what the codec made of it, in fixed buffers: allocate one with
// Uninitialised<CodedRecording>(), as a clip reads only what it wrote.
struct CodedRecording {
  SampleBuffer input;  // the recording at 8000/s, whatever rate its codes are at
  std::uint32_t inputCount = 0;
  CodedClip clip;

  std::span<const std::uint8_t> Input() const { return std::span(input).first(inputCount); }
};

// What coding a recording found besides its samples.
struct CodingFacts {
  WavReadResult read;  // its error when the recording could not be used, and nothing was coded
  ShapingReport shaping;
  double signalToNoiseDb = 0;  // of the decoded samples against the 8-bit input
  // Against a converted recording's levels before their rounding, when it has some.
  std::optional<double> recordingSignalToNoiseDb;
};

// Reads settings.wavPath with `reader`, shapes it and codes it at the settings' ratio, "bebug"
// box, encoder, post filter and rate, the optimal encoder aiming at the recording's levels: the
// one way a clip is made, so that a preview decodes what the run writes. It is the two calls
// below; a lower rate than 8000/s takes `converter` between them (LowerRate), and a run without
// one is refused.
CodingFacts CodeRecording(const RunSettings& settings, const SampleReader& reader,
                          CodedRecording& coded, const RateConverter& converter = {});

// The first half: the recording read into `samples` and shaped, as a run takes it; only `read`
// and `shaping` are set. A preview that codes one reading several ways calls the halves itself.
CodingFacts ReadForCoding(const ClipShaping& shaping, const SampleReader& reader,
                          const std::filesystem::path& wavPath, std::span<std::uint8_t> samples);

// How near one coding came to the recording.
struct ClipFigures {
  double signalToNoiseDb = 0;
  std::optional<double> recordingSignalToNoiseDb;
};

// The second half: samples[0, read.sampleCount) of a reading coded with `choice` into `clip`; at a
// lower rate, `lowered` (LowerRate's) is coded in their place, and the figures measure what the
// player's 8000/s ticks play against the reading.
ClipFigures CodeSamples(std::span<const std::uint8_t> samples, const WavReadResult& read,
                        const CodingChoice& choice, CodedClip& clip,
                        const SamplesAtRate* lowered = nullptr);

}  // namespace velbrin
