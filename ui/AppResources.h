#pragma once

#include <QString>

namespace velbrin::ui {

// The application's name, which titles its message boxes.
inline constexpr const char16_t* kApplicationName = u"Velbrin";

// Resource numbers.
inline constexpr int kApplicationIcon = 128;  // ":/icons/128.png", compiled in by the application
inline constexpr int kAboutItemString = 101;  // the About item of the system menu

// The system command of the About item. Its low four bits are zero: the platform uses them.
inline constexpr int kAboutCommand = 0x0010;

// The text of string resource `id` in the dialog's language; empty when there is none.
QString LoadStringResource(int id);

}  // namespace velbrin::ui
