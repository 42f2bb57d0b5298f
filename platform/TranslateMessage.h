#pragma once

#include <string>
#include <string_view>

namespace velbrin::platform {

// A message of the core (GBK Chinese, as MessageText and Compose made it) in the language chosen
// by UseLanguage, as UTF-8. Each line is translated by itself: a fixed text by its key, a composed
// one by the template it was filled from, found among the catalogue's keys, with its values
// translated in turn when they are messages themselves (a detail after a reader's error). What no
// key matches, a file name for one, stays as it is. The core's Chinese texts are keys of the
// English catalogue only, so in Chinese they come out as they went in; its few English texts (the
// SOURCE_DATE_EPOCH problem) are keys of the Chinese one.
std::string TranslateMessage(std::string_view gbkText);

// The same in the locale's encoding, for the console: what the locale cannot show becomes '?', as
// GbkToLocale does, although the language chosen is one it can show.
std::string TranslateMessageToLocale(std::string_view gbkText);

}  // namespace velbrin::platform
