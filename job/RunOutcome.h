#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "codec/CodingRate.h"
#include "codec/Encoder.h"
#include "codec/PostFilter.h"
#include "codec/RatioMode.h"
#include "job/ShapeClip.h"
#include "platform/Message.h"
#include "platform/WriteResult.h"
#include "wav/WavReadResult.h"

namespace velbrin {

enum class RunStatus {
  Completed,         // read and coded; see `outputs` for what was written
  SettingsRejected,  // nothing was read
  InputRejected,     // the recording could not be used; nothing was written
  Stopped,           // asked to stop part-way; what `outputs` lists as written stays
};

using OutputResult = platform::WriteResult;

// What one run did, for the front ends: the dialog shows `message`, the command line its summary.
struct RunOutcome {
  RunStatus status = RunStatus::Completed;
  platform::Message message;                // the error, or the completion message
  std::vector<platform::Message> warnings;  // shown with the completion message
  std::uint32_t sampleCount = 0;
  RatioMode ratio = RatioMode::FourBit;
  Encoder encoder = Encoder::Standard;
  std::uint8_t valpredInitial = 0;             // the decoders' start predictor
  std::optional<PostFilter> filter;            // the clip's, when the run was asked to choose
  CodingRate rate = CodingRate::Full;          // the codes' rate; sampleCount counts codes
  std::optional<SourceConversion> conversion;  // what the importer did to the recording
  ShapingReport shaping;                       // what trimming and normalizing did to it
  // The samples coded at 0 or 255, as read or as shaped: there the standard encoder's predictor
  // wraps from one rail to the other, and a full-scale recording comes out badly broken.
  std::uint32_t samplesAtTheRails = 0;
  double signalToNoiseDb = 0;  // decoded samples against the input; +inf when equal
  // Decoded samples against a converted recording's levels before their rounding to 8 bits.
  std::optional<double> recordingSignalToNoiseDb;
  std::vector<OutputResult> outputs;  // in the order written

  bool AllWritten() const {
    for (const OutputResult& output : outputs) {
      if (!output.written) {
        return false;
      }
    }
    return true;
  }
};

}  // namespace velbrin
