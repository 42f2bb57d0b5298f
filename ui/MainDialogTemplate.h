#pragma once

#include <array>

#include "job/Outputs.h"
#include "ui/DialogTemplate.h"

namespace velbrin::ui {

// The numbers of the main dialog's controls.
namespace ids {
inline constexpr int kEncode = 1000;         // "压缩"
inline constexpr int kOutputPath = 1001;     // shows the file chosen with "保存"
inline constexpr int kWavPath = 1002;        // shows the file chosen with "打开"
inline constexpr int kOpenWav = 1003;        // "打开"
inline constexpr int kChooseOutput = 1004;   // "保存"
inline constexpr int kWavHeader = 1006;      // "wav_.h"
inline constexpr int kAdpcmHeader = 1007;    // "adpcm_.h"
inline constexpr int kPcmHeader = 1008;      // "pcm_.h"
inline constexpr int kWavPlot = 1009;        // "wav_.m"
inline constexpr int kAdpcmPlot = 1010;      // "adpcm_.m"
inline constexpr int kPcmPlot = 1011;        // "pcm_.m"
inline constexpr int kAdpcm4Header = 1012;   // "adpcm4_.h"
inline constexpr int kAdpcm4Plot = 1013;     // "adpcm4_.m"
inline constexpr int kListeningCopy = 1016;  // ".out(wav格式,可试听)"
inline constexpr int kRatioFourBit = 1017;   // "8:4", first of the ratio group
inline constexpr int kRatioTwoBit = 1018;    // "8:2"
inline constexpr int kDebug = 1020;          // "bebug"
inline constexpr int kOptimal = 1021;        // "最优编码": the optimal encoder
inline constexpr int kPreview = 1022;        // "预览": opens the preview window
inline constexpr int kClose = kOkCommand;    // "取消"
}  // namespace ids

// Each output's check box, in the order of kOutputs: the one place that pairs them.
struct OutputBox {
  Output output;
  int id;
};

inline constexpr std::array kOutputBoxes{
    OutputBox{Output::WavHeader, ids::kWavHeader},
    OutputBox{Output::WavPlot, ids::kWavPlot},
    OutputBox{Output::AdpcmHeader, ids::kAdpcmHeader},
    OutputBox{Output::AdpcmPlot, ids::kAdpcmPlot},
    OutputBox{Output::PcmHeader, ids::kPcmHeader},
    OutputBox{Output::PcmPlot, ids::kPcmPlot},
    OutputBox{Output::Adpcm4Header, ids::kAdpcm4Header},
    OutputBox{Output::Adpcm4Plot, ids::kAdpcm4Plot},
    OutputBox{Output::ListeningCopy, ids::kListeningCopy},
};

static_assert(
    [] {
      if (kOutputBoxes.size() != kOutputCount) {
        return false;
      }
      for (std::size_t i = 0; i < kOutputCount; ++i) {
        if (IndexOf(kOutputBoxes[i].output) != i) {
          return false;
        }
      }
      return true;
    }(),
    "kOutputBoxes gives every output its box once, in the order of Output");

constexpr int OutputBoxId(Output output) {
  return kOutputBoxes[IndexOf(output)].id;
}

// Template 102: the main dialog.
const DialogTemplate& MainDialogTemplate();

}  // namespace velbrin::ui
