#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "codec/CodingRate.h"
#include "codec/Encoder.h"
#include "codec/PostFilter.h"
#include "codec/RatioMode.h"
#include "export/ArrayStorage.h"
#include "job/Outputs.h"
#include "job/ShapeClip.h"
#include "platform/FileIdentity.h"
#include "platform/FileText.h"
#include "platform/LocalTime.h"

namespace velbrin {

// The inputs of one run. The defaults are the dialog's.
struct RunSettings {
  std::filesystem::path wavPath;  // the recording; empty when none was chosen
  // The stem of every output name, in the encoding of the headers' texts: GBK, or UTF-8.
  platform::FileText baseName;
  std::filesystem::path outputFolder;  // empty: the WAV file's folder
  RatioMode ratio = RatioMode::FourBit;
  bool debug = true;  // the "bebug" box: predictor base 128 (154) instead of 0
  Encoder encoder = Encoder::Standard;
  PostFilterChoice filter = PostFilterChoice::Off;  // off: the clip plays as it always did
  CodingRate rate = CodingRate::Full;               // the codes' rate; lower ones need a converter
  ClipShaping shaping;                              // trimming and normalizing, both off
  OutputSet outputs = OutputSet::Defaults();
  ArrayStorage storage = ArrayStorage::Flash;  // the headers' array keyword
  platform::HeaderDate date;                   // the headers' date; none: the clock
  // The file the recording is read from when wavPath is no name of it (a front end's standard
  // input), so that no output replaces it; otherwise the file wavPath names.
  std::optional<platform::FileIdentity> inputFile;
};

}  // namespace velbrin
