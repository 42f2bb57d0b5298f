#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>

namespace velbrin {

// The inputs of one run, as the main dialog holds them. The defaults are the dialog's.
struct RunSettings {
  std::filesystem::path wavPath;       // the recording; empty when none was chosen
  std::string baseName;                // GBK; the stem of every output name
  std::filesystem::path outputFolder;  // empty: the WAV file's folder
  std::int32_t ratio = 0;              // 0 "8:4", 1 "8:2"
  std::int32_t debug = 1;              // the "bebug" box: predictor base 128 (154) instead of 0

  std::int32_t wavHeader = 0;
  std::int32_t wavPlot = 0;
  std::int32_t adpcmHeader = 1;
  std::int32_t adpcmPlot = 0;
  std::int32_t pcmHeader = 0;
  std::int32_t pcmPlot = 0;
  std::int32_t adpcm4Header = 0;
  std::int32_t adpcm4Plot = 0;
  std::int32_t listeningCopy = 1;
};

// Every output switch, in the order the run writes the outputs.
inline constexpr std::array kOutputSwitches{
    &RunSettings::wavHeader,    &RunSettings::wavPlot,    &RunSettings::adpcmHeader,
    &RunSettings::adpcmPlot,    &RunSettings::pcmHeader,  &RunSettings::pcmPlot,
    &RunSettings::adpcm4Header, &RunSettings::adpcm4Plot, &RunSettings::listeningCopy,
};

// Ticks (1) or clears (0) every output at once.
inline void SetEveryOutput(RunSettings& settings, std::int32_t value) {
  for (std::int32_t RunSettings::*output : kOutputSwitches) {
    settings.*output = value;
  }
}

}  // namespace velbrin
