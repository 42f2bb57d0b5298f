#include "cli/ConsoleText.h"

#include "cli/ShownName.h"
#include "platform/ComposeMessage.h"
#include "platform/MessageLanguage.h"
#include "platform/TextEncoding.h"

namespace velbrin::cli {

std::string Utf8ToLocale(std::string_view utf8) {
  constexpr std::string_view kUtf8 = "UTF-8";
  const char* codeset = platform::LocaleEncoding();
  if (codeset == kUtf8) {
    return std::string(utf8);
  }
  return platform::ConvertText(utf8, kUtf8.data(), codeset).value_or(std::string(utf8));
}

std::string Localized(std::string_view key) {
  return Utf8ToLocale(platform::Translate(key));
}

std::string ShownMessage(const platform::Message& message) {
  std::vector<std::string> values;
  for (const platform::MessageArgument& argument : message.arguments()) {
    const std::filesystem::path* path = argument.fileName();
    values.push_back(ShownName(Utf8ToLocale(path ? path->string() : argument.Rendered())));
  }
  const std::string_view key = message.key();
  return platform::FillPlaceholders(message.translated() ? Localized(key) : Utf8ToLocale(key),
                                    values);
}

std::string ShownPath(const std::filesystem::path& path) {
  return ShownName(Utf8ToLocale(path.lexically_normal().string()));
}

}  // namespace velbrin::cli
