#include "cli/OptionHelp.h"

#include "platform/ComposeMessage.h"
#include "platform/MessageLanguage.h"

namespace velbrin::cli {
namespace {

std::string HelpText(const OptionHelp& help) {
  std::string translated = platform::Translate(help.text);
  return help.values ? platform::FillPlaceholders(translated, help.values()) : translated;
}

}  // namespace

void DescribeOptions(CLI::App& app, std::span<const OptionHelp> help) {
  for (const OptionHelp& option : help) {
    app.get_option(std::string(option.option))->description(HelpText(option));
  }
}

}  // namespace velbrin::cli
