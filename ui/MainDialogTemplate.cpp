#include "ui/MainDialogTemplate.h"

#include <QtGlobal>
#include <algorithm>
#include <array>
#include <cstddef>
#include <string_view>

#include "job/Outputs.h"

namespace velbrin::ui {
namespace {

using enum ControlKind;

// An output's check box: its caption is the output's label, its place the row's, and it is greyed
// when the dialog does not offer the output.
constexpr ControlTemplate OutputCheckBox(const OutputRow& row) {
  const DialogBox& box = row.dialogBox;
  return {box.id,
          CheckBox,
          row.label,
          {box.x, box.y, box.width, box.height},
          row.offeredInDialog ? kTabStop : kDisabled};
}

// The outputs' boxes in the order of their numbers, the order the Tab key visits them.
constexpr std::array<ControlTemplate, kOutputCount> OutputCheckBoxes() {
  std::array<ControlTemplate, kOutputCount> boxes;
  std::ranges::transform(kOutputs, boxes.begin(), OutputCheckBox);
  std::ranges::sort(boxes, {}, &ControlTemplate::id);
  return boxes;
}

template <std::size_t... Sizes>
constexpr auto Joined(const std::array<ControlTemplate, Sizes>&... parts) {
  std::array<ControlTemplate, (Sizes + ...)> joined;
  auto at = joined.begin();
  ((at = std::ranges::copy(parts, at).out), ...);
  return joined;
}

// Of the output labels only the listening copy's has words, which the translation gives in the
// dialog's language; it is named here for lupdate to find, and must stay the table's label.
constexpr std::string_view kListeningCopyLabel =
    QT_TRANSLATE_NOOP("MainDialog", ".out(wav格式,可试听)");
static_assert(kListeningCopyLabel == RowOf(Output::ListeningCopy).label);

// clang-format off
constexpr std::array kControlsBeforeBoxes{
    //              id                   kind         caption                                          x    y    w    h   style
    ControlTemplate{ids::kOpenWav,       PushButton,  QT_TRANSLATE_NOOP("MainDialog", "打开"),        {174,  15,  39, 16}, kTabStop},
    ControlTemplate{ids::kChooseOutput,  PushButton,  QT_TRANSLATE_NOOP("MainDialog", "保存"),        {174,  43,  39, 16}, kTabStop},
    ControlTemplate{ids::kEncode,        PushButton,  QT_TRANSLATE_NOOP("MainDialog", "压缩"),        {160, 111,  39, 17}, kTabStop},
    ControlTemplate{ids::kOutputPath,    Edit,        "",                                             { 49,  45, 107, 12}, kDisabled},
    ControlTemplate{ids::kWavPath,       Edit,        "",                                             { 49,  17, 107, 12}, kDisabled},
    ControlTemplate{kNoControlId,        Label,       QT_TRANSLATE_NOOP("MainDialog", "WAV文件:"),    { 12,  19,  34, 10}, kStartsGroup},
    ControlTemplate{kNoControlId,        Label,       QT_TRANSLATE_NOOP("MainDialog", "生成目录:"),   { 13,  46,  35, 11}, kStartsGroup},
};
// After the outputs' boxes.
constexpr std::array kControlsAfterBoxes{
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

constexpr auto kControls = Joined(kControlsBeforeBoxes, OutputCheckBoxes(), kControlsAfterBoxes);

static_assert(
    [] {
      for (std::size_t i = 0; i < kControls.size(); ++i) {
        for (std::size_t j = i + 1; j < kControls.size(); ++j) {
          if (kControls[i].id != kNoControlId && kControls[i].id == kControls[j].id) {
            return false;
          }
        }
      }
      return true;
    }(),
    "each control has a number of its own: a new output's box takes a free one");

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
