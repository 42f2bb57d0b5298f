#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "codec/CodingRate.h"
#include "codec/Encoder.h"
#include "codec/PostFilter.h"
#include "codec/RatioMode.h"
#include "export/ArrayStorage.h"
#include "job/BankNameCheck.h"
#include "job/ShapeClip.h"
#include "platform/TextEncoding.h"

namespace velbrin {

// A sound bank as asked for, its numbers and loop as typed.
struct RequestedBank {
  std::string name;  // as typed; it must be a C identifier
  // Each recording's label and tag, in the order of the request's recordings.
  std::vector<BankRecordingName> recordings;
  std::optional<std::string> flashBudget;  // bytes, in decimal digits
  std::optional<std::string> flashSize;    // bytes, in decimal digits
  bool far = false;
  std::optional<std::string> loop;  // "START:END"
};

// What a user asked for, at whichever door: the choices each front end takes by the core's own
// name tables, and as typed what PrepareRun alone checks (the name, the outputs, the date and a
// bank's numbers), so that every front end refuses the same requests in the same words.
struct RunRequest {
  std::vector<std::filesystem::path> recordings;  // one, or the command line's several
  // The base name as typed, in UTF-8; nothing: each recording's title, or the dialog's empty name.
  std::optional<std::string> name;
  std::filesystem::path outputFolder;  // empty: the recording's folder
  std::optional<RatioMode> ratio;      // nothing: 8:4, and a bank's budget may choose
  Encoder encoder = Encoder::Standard;
  PostFilterChoice filter = PostFilterChoice::Off;
  CodingRate rate = CodingRate::Full;
  bool debug = true;
  ClipShaping shaping;
  // Lists of output names ("adpcm.h,out", "all"), each as typed; nothing: the defaults.
  std::optional<std::vector<std::string>> outputs;
  platform::TextEncoding textEncoding = platform::TextEncoding::Gbk;
  std::optional<ArrayStorage> storage;  // nothing: flash, or a bank's decoder macros
  std::optional<std::string> date;      // SOURCE_DATE_EPOCH's value; nothing: the clock
  std::optional<RequestedBank> bank;    // the recordings make one sound bank instead
};

}  // namespace velbrin
