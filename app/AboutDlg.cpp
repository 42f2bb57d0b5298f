#include "app/AboutDlg.h"

#include <QtGlobal>
#include <array>

#include "ui/AppResources.h"

namespace velbrin::app {
namespace {

using enum ui::ControlKind;
using ui::ControlTemplate;

// clang-format off
constexpr std::array kControls{
    //              id                kind               caption            x    y    w    h   style
    ControlTemplate{ui::kNoControlId, Icon,              "",               { 11, 17,  20, 20}, ui::kPlain,
                    ui::kApplicationIcon},
    ControlTemplate{ui::kNoControlId, Label,             QT_TRANSLATE_NOOP("AboutDialog", "Velbrin {version} 版"), { 40, 10, 119,  8}, ui::kStartsGroup},
    ControlTemplate{ui::kOkCommand,   DefaultPushButton, QT_TRANSLATE_NOOP("AboutDialog", "确定"),           {178,  7,  50, 14}, ui::kTabStopGroup},
};
// clang-format on

// Template 100.
constexpr ui::DialogTemplate kTemplate{
    .id = 100,
    .caption = QT_TRANSLATE_NOOP("AboutDialog", "关于 Velbrin"),
    .textContext = "AboutDialog",
    .width = 235,
    .height = 77,
    .fontFace = "宋体",
    .fontPoints = 9,
    .controls = kControls,
};

}  // namespace

CAboutDlg::CAboutDlg(QWidget* parent) : TemplateDialog(kTemplate, parent) {}

void ShowAboutBox() {
  CAboutDlg about;
  about.exec();
}

}  // namespace velbrin::app
