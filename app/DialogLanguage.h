#pragma once

#include <QLocale>
#include <filesystem>

#include "platform/MessageLanguage.h"

namespace velbrin::app {

// The dialog's language for the system's: English when the first of its UI languages with a
// translation is English; otherwise the original Chinese, also when none has one and in the C
// locale, so that those show the dialog as it always was.
platform::Language DialogLanguageOf(const QLocale& system);

// Puts the dialog, Qt's own texts (standard buttons, the file choosers) and the core's messages
// into `language`, the core's from the gettext catalogues under `localeFolder`. Once, after the
// QApplication exists and before the first window.
void UseDialogLanguage(platform::Language language, const std::filesystem::path& localeFolder);

}  // namespace velbrin::app
