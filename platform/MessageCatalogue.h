#pragma once

#include <filesystem>
#include <string>

namespace velbrin::platform {

// The messages' catalogues (share/locale/<entry>/LC_MESSAGES/velbrin.mo): gettext's, part of the
// C library, where there is one; elsewhere the program reads the same files itself.

// The locale the user chose for messages ("zh_CN.UTF-8", "C", ...).
std::string MessagesLocaleName();

// Takes the catalogue of the LANGUAGE entry `entry` ("en", "zh_CN") from `localeFolder`, and sets
// LANGUAGE to it. Called once, before any thread starts.
void OpenCatalogue(const char* entry, const std::filesystem::path& localeFolder);

// The translation of `key`; `key` itself, the same pointer, when there is none.
const char* LookUpMessage(const char* key);

}  // namespace velbrin::platform
