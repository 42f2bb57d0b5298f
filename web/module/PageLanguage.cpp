#include "PageLanguage.h"

#include <clocale>
#include <string>

#include "platform/MessageLanguage.h"

namespace velbrin::web {

void UsePageLanguage(std::string_view language) {
  const platform::Language chosen =
      language == "en" ? platform::Language::English : platform::Language::Chinese;
  platform::UseLanguage(chosen, "/locale");
  // UTF-8 is the file names' encoding, which the outputs are named in.
  std::setlocale(LC_ALL, "C.UTF-8");
}

}  // namespace velbrin::web
