#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "job/MakeSoundBank.h"
#include "job/RunSettings.h"

namespace velbrin::cli {

// What one command line asks for.
struct CliOptions {
  std::vector<std::filesystem::path> wavPaths;  // converted one after another, in this order
  std::optional<platform::FileText> baseName;   // from --name; otherwise each WAV's title
  // The headers' text encoding, which each output name is in (--text-encoding).
  platform::TextEncoding textEncoding = platform::TextEncoding::Gbk;
  // Ratio, debug, output folder and output switches; wavPath and baseName are set per WAV.
  RunSettings settings;
  unsigned jobs = 1;        // recordings converted at once
  bool jobsChosen = false;  // -j given: the huge recordings are not held back
  bool quiet = false;
  bool convert = true;  // false (--no-convert): the WAV reader alone, nothing is converted
  std::optional<BankSettings> bank;  // --bank: the WAVs make one sound bank instead
};

}  // namespace velbrin::cli
