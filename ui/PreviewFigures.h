#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <stop_token>
#include <string>
#include <vector>

#include "codec/CodedClip.h"
#include "codec/Encoder.h"
#include "codec/RatioMode.h"
#include "job/RunConversion.h"
#include "job/ShapeClip.h"
#include "wav/WavReadResult.h"

namespace velbrin::ui {

// One cell of the preview's table: a ratio and an encoder.
struct Combination {
  RatioMode ratio;
  Encoder encoder;
};

// Every combination, in the order of PreviewFigures::clips.
inline constexpr std::array kCombinations{
    Combination{RatioMode::FourBit, Encoder::Standard},
    Combination{RatioMode::FourBit, Encoder::Optimal},
    Combination{RatioMode::TwoBit, Encoder::Standard},
    Combination{RatioMode::TwoBit, Encoder::Optimal},
};

// The index of `ratio` and `encoder` in kCombinations.
constexpr std::size_t CombinationIndex(RatioMode ratio, Encoder encoder) {
  return (ratio == RatioMode::TwoBit ? 2 : 0) + (encoder == Encoder::Optimal ? 1 : 0);
}

// What the preview computes from a recording and the "bebug" box: the recording as the run reads
// it, and every combination coded as the run codes it. The ratio and encoder chosen in the dialog
// only pick one of them, so changing those needs no new computation.
struct PreviewFigures {
  WavReadResult read;  // the error when the recording could not be read; the conversion note
  ShapingReport shaping;
  std::vector<std::uint8_t> input;
  std::array<std::unique_ptr<CodedClip>, kCombinations.size()> clips;  // set when read.ok()
  std::array<double, kCombinations.size()> signalToNoiseDb{};
  // Against a converted recording's levels before their rounding (read.levels), when it has some.
  std::array<std::optional<double>, kCombinations.size()> recordingSignalToNoiseDb{};

  const CodedClip& Clip(RatioMode ratio, Encoder encoder) const {
    return *clips[CombinationIndex(ratio, encoder)];
  }
  double SignalToNoise(RatioMode ratio, Encoder encoder) const {
    return signalToNoiseDb[CombinationIndex(ratio, encoder)];
  }
};

struct FiguresRequest {
  std::filesystem::path wavPath;
  bool debug = true;
  ClipShaping shaping;
  friend bool operator==(const FiguresRequest&, const FiguresRequest&) = default;
};

// The steps of a computation: reading, then each combination.
inline constexpr int kFigureSteps = 1 + static_cast<int>(kCombinations.size());

// Called after each step with the steps done so far.
using FiguresProgress = std::function<void(int stepsDone)>;

// Reads the recording with `reader` and codes it in every combination. Returns nothing when
// `stop` was requested before the last step; a recording that cannot be read gives figures with
// read.ok() false and no clips.
std::unique_ptr<PreviewFigures> ComputeFigures(const FiguresRequest& request,
                                               const SampleReader& reader, std::stop_token stop,
                                               const FiguresProgress& progress);

}  // namespace velbrin::ui
