#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <span>

#include "codec/SampleBuffer.h"
#include "job/CodeRecording.h"
#include "job/LowerRate.h"
#include "job/RunControl.h"
#include "job/RunOutcome.h"
#include "job/RunSettings.h"
#include "platform/MessageSink.h"
#include "platform/OutputStore.h"
#include "wav/WavReadResult.h"

namespace velbrin {

// One press of the encode button: reads the recording, codes it with the chosen ratio, decodes it
// again and writes the ticked outputs in their fixed order, then shows the completion message.
// Errors are shown through `sink` and returned; a rejected run writes nothing. Everything the run
// uses is its own, so runs may go on in several threads at once, each with its own sink.
RunOutcome RunConversion(const RunSettings& settings, platform::MessageSink& sink);
// A lower rate than 8000/s is coded through `converter`, which the front end brings.
RunOutcome RunConversion(const RunSettings& settings, platform::MessageSink& sink,
                         const SampleReader& reader, const RunControl& control = {},
                         const RateConverter& converter = {});
// The same run with its files kept by `store` (on disk, the other two).
RunOutcome RunConversion(const RunSettings& settings, platform::MessageSink& sink,
                         const SampleReader& reader, platform::OutputStore& store,
                         const RunControl& control = {}, const RateConverter& converter = {});

}  // namespace velbrin
