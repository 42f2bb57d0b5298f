#pragma once

#include <array>

#include "job/Outputs.h"
#include "ui/DialogTemplate.h"

namespace velbrin::ui {

// The numbers of the main dialog's controls.
namespace ids {
inline constexpr int kEncode = 1000;        // "压缩"
inline constexpr int kOutputPath = 1001;    // shows the file chosen with "保存"
inline constexpr int kWavPath = 1002;       // shows the file chosen with "打开"
inline constexpr int kOpenWav = 1003;       // "打开"
inline constexpr int kChooseOutput = 1004;  // "保存"
inline constexpr int kRatioFourBit = 1017;  // "8:4", first of the ratio group
inline constexpr int kRatioTwoBit = 1018;   // "8:2"
inline constexpr int kDebug = 1020;         // "bebug"
inline constexpr int kOptimal = 1021;       // "最优编码": the optimal encoder
inline constexpr int kPreview = 1022;       // "预览": opens the preview window
inline constexpr int kClose = kOkCommand;   // "取消"
}  // namespace ids

// Each output's check box: its number is its row's (job/Outputs.h), which places it too.
constexpr int OutputBoxId(Output output) {
  return RowOf(output).dialogBox.id;
}

// Template 102: the main dialog.
const DialogTemplate& MainDialogTemplate();

}  // namespace velbrin::ui
