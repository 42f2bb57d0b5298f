#pragma once

#include <span>
#include <string_view>

namespace velbrin::ui {

// A control that is never addressed: labels, group boxes and icons.
inline constexpr int kNoControlId = -1;

// The two commands every dialog understands without a handler of its own.
inline constexpr int kOkCommand = 1;      // ends the dialog after copying the controls
inline constexpr int kCancelCommand = 2;  // ends it and copies nothing

enum class ControlKind {
  PushButton,
  DefaultPushButton,  // pressed by Enter when no other push button has the focus
  Edit,
  Label,
  CheckBox,
  RadioButton,
  GroupBox,
  Icon,
};

// A rectangle in dialog units: x and width in quarters of the dialog font's average character
// width, y and height in eighths of its height, so a layout scales with its font.
struct DialogRect {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
};

struct ControlStyle {
  bool tabStop = false;
  bool disabled = false;
  // Radio buttons that follow each other form one group, which a button with this flag starts.
  bool startsGroup = false;
};

inline constexpr ControlStyle kPlain{};
inline constexpr ControlStyle kTabStop{.tabStop = true};
inline constexpr ControlStyle kDisabled{.disabled = true};
inline constexpr ControlStyle kStartsGroup{.startsGroup = true};
inline constexpr ControlStyle kTabStopGroup{.tabStop = true, .startsGroup = true};

struct ControlTemplate {
  int id = kNoControlId;
  ControlKind kind = ControlKind::Label;
  std::string_view caption;  // UTF-8; an icon has none
  DialogRect rect;
  ControlStyle style;
  int iconResource = 0;  // the icon an Icon control shows
};

// A dialog as data: its caption, client size, font and controls. The order of the controls is
// the order of the Tab key.
// A caption, the dialog's or a control's, shows "{version}" as the release's short version ("1.2").
struct DialogTemplate {
  int id = 0;
  std::string_view caption;  // UTF-8
  // The translation context of the captions, which the tables mark with QT_TRANSLATE_NOOP; a
  // caption the translation lacks (a file name such as "wav_.h") shows as it is.
  const char* textContext = "";
  int width = 0;  // of the client area, in dialog units
  int height = 0;
  std::string_view fontFace;  // UTF-8
  int fontPoints = 0;
  bool ownTaskbarButton = false;  // a main window of its own rather than a box over another
  std::span<const ControlTemplate> controls;
};

}  // namespace velbrin::ui
