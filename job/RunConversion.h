#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <span>

#include "codec/SampleBuffer.h"
#include "job/RunControl.h"
#include "job/RunOutcome.h"
#include "job/RunSettings.h"
#include "platform/MessageSink.h"
#include "wav/WavReadResult.h"

namespace velbrin {

// Fills the start of `samples` with the recording's samples, refusing a recording of more than
// samples.size() (a SampleBuffer for a single clip, more for a bank's); ReadWavSamples unless a
// front end brings its own (the importer, which converts other formats first).
using SampleReader =
    std::function<WavReadResult(std::span<std::uint8_t> samples, const std::filesystem::path&)>;

// One press of the encode button: reads the recording, codes it with the chosen ratio, decodes it
// again and writes the ticked outputs in their fixed order, then shows the completion message.
// Errors are shown through `sink` and returned; a rejected run writes nothing. Everything the run
// uses is its own, so runs may go on in several threads at once, each with its own sink.
RunOutcome RunConversion(const RunSettings& settings, platform::MessageSink& sink);
RunOutcome RunConversion(const RunSettings& settings, platform::MessageSink& sink,
                         const SampleReader& reader, const RunControl& control = {});

}  // namespace velbrin
