#include "ui/MainDialogTemplate.h"

#include <QtGlobal>
#include <array>
#include <string_view>

#include "job/Outputs.h"

namespace velbrin::ui {
namespace {

using enum ControlKind;

// An output's check box: its caption is the output's label, and it is greyed when the dialog does
// not offer the output.
constexpr ControlTemplate OutputCheckBox(Output output, DialogRect rect) {
  const OutputRow& row = RowOf(output);
  return {OutputBoxId(output), CheckBox, row.label, rect,
          row.offeredInDialog ? kTabStop : kDisabled};
}

// Of the output labels only the listening copy's has words, which the translation gives in the
// dialog's language; it is named here for lupdate to find, and must stay the table's label.
constexpr std::string_view kListeningCopyLabel =
    QT_TRANSLATE_NOOP("MainDialog", ".out(wav格式,可试听)");
static_assert(kListeningCopyLabel == RowOf(Output::ListeningCopy).label);

// clang-format off
constexpr std::array kControls{
    //              id                   kind         caption                                          x    y    w    h   style
    ControlTemplate{ids::kOpenWav,       PushButton,  QT_TRANSLATE_NOOP("MainDialog", "打开"),        {174,  15,  39, 16}, kTabStop},
    ControlTemplate{ids::kChooseOutput,  PushButton,  QT_TRANSLATE_NOOP("MainDialog", "保存"),        {174,  43,  39, 16}, kTabStop},
    ControlTemplate{ids::kEncode,        PushButton,  QT_TRANSLATE_NOOP("MainDialog", "压缩"),        {160, 111,  39, 17}, kTabStop},
    ControlTemplate{ids::kOutputPath,    Edit,        "",                                             { 49,  45, 107, 12}, kDisabled},
    ControlTemplate{ids::kWavPath,       Edit,        "",                                             { 49,  17, 107, 12}, kDisabled},
    ControlTemplate{kNoControlId,        Label,       QT_TRANSLATE_NOOP("MainDialog", "WAV文件:"),    { 12,  19,  34, 10}, kStartsGroup},
    ControlTemplate{kNoControlId,        Label,       QT_TRANSLATE_NOOP("MainDialog", "生成目录:"),   { 13,  46,  35, 11}, kStartsGroup},
    OutputCheckBox(Output::WavHeader,                      { 19,  83,  42, 11}),
    OutputCheckBox(Output::AdpcmHeader,                    { 19,  98,  45,  9}),
    OutputCheckBox(Output::PcmHeader,                      { 19, 113,  39, 11}),
    OutputCheckBox(Output::WavPlot,                        { 76,  84,  38, 10}),
    OutputCheckBox(Output::AdpcmPlot,                      { 76,  99,  51, 10}),
    OutputCheckBox(Output::PcmPlot,                        { 76, 111,  37, 14}),
    OutputCheckBox(Output::Adpcm4Header,                   { 19, 129,  48, 12}),
    OutputCheckBox(Output::Adpcm4Plot,                     { 76, 128,  47, 12}),
    OutputCheckBox(Output::ListeningCopy,                  { 19, 146,  87, 13}),
    ControlTemplate{kNoControlId,        GroupBox,    QT_TRANSLATE_NOOP("MainDialog", "输出文件"),    {  7,  69, 125, 95}, kPlain},
    ControlTemplate{ids::kRatioFourBit,  RadioButton, "8:4",                                          {154,  82,  27, 12}, kStartsGroup},
    ControlTemplate{ids::kRatioTwoBit,   RadioButton, "8:2",                                          {182,  84,  28,  9}, kPlain},
    ControlTemplate{kNoControlId,        GroupBox,    QT_TRANSLATE_NOOP("MainDialog", "压缩比"),      {144,  69,  69, 32}, kPlain},
    ControlTemplate{ids::kClose,         PushButton,  QT_TRANSLATE_NOOP("MainDialog", "取消"),        {160, 140,  40, 17}, kTabStop},
    // Too small for its caption: only the box shows.
    ControlTemplate{ids::kDebug,         CheckBox,    "bebug",                                        {142, 113,   8,  8}, kTabStop},
    // Added later, in free space, so that no control above moves.
    ControlTemplate{ids::kOptimal,       CheckBox,    QT_TRANSLATE_NOOP("MainDialog", "最优编码"),    {142, 129,  58, 10}, kTabStop},
    ControlTemplate{ids::kPreview,       PushButton,  QT_TRANSLATE_NOOP("MainDialog", "预览"),        {107, 146,  23, 13}, kTabStop},
};
// clang-format on

constexpr DialogTemplate kTemplate{
    .id = 102,
    .caption = QT_TRANSLATE_NOOP("MainDialog", "ADPCM 压缩软件V{version}  压缩比 1:4"),
    .textContext = "MainDialog",
    .width = 223,
    .height = 178,
    .fontFace = "宋体",
    .fontPoints = 10,
    .ownTaskbarButton = true,
    .controls = kControls,
};

}  // namespace

const DialogTemplate& MainDialogTemplate() {
  return kTemplate;
}

}  // namespace velbrin::ui
