#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "codec/SampleBuffer.h"
#include "wav/WavReadResult.h"

namespace velbrin::web {

// What the browser made of a recording the WAV reader does not take as it is: mixed to mono and
// resampled to 8000/s by the browser's own decoder, at full scale ±1.
struct BrowserDecoded {
  std::vector<float> samples;
  SourceConversion source;  // what it was; `source.source` names it as the command line does
};

// One recording the page was given.
struct Recording {
  std::string fileName;                   // UTF-8, as the user's file is called
  std::vector<std::uint8_t> bytes;        // the file as it is
  std::optional<BrowserDecoded> decoded;  // set once the browser has decoded it
};

// Reads the recording as the command line does: an unsigned 8-bit mono WAV at 8000/s through the
// WAV reader byte for byte; the browser's decoding of anything else dithered to 8 bits by the
// importer's rule.
WavReadResult ReadRecording(const Recording& recording, std::span<std::uint8_t> samples);

// Whether the browser has to decode the recording first: what the WAV reader refuses or takes
// at another rate.
bool NeedsBrowserDecoding(const Recording& recording);

}  // namespace velbrin::web
