#include <string>
#include <vector>

#include "cli/RunCommandLine.h"
#include "platform/HeapTuning.h"
#include "platform/MessageLanguage.h"
#include "platform/ProgramStart.h"
#include "platform/TextEncoding.h"

int main(int argc, char** argv) {
  const std::vector<std::string> arguments = velbrin::platform::StartProgram(argc, argv);
  // The process is short-lived, so holding what it freed costs nothing.
  velbrin::platform::KeepFreedMemory();
  // Messages in the user's encoding and language; nothing else of the locale is used (numbers in
  // files and summaries always take a '.'), and loading each further category from disk would
  // cost every start.
  velbrin::platform::UseUsersLocale();
  velbrin::platform::UseLanguage(velbrin::platform::LanguageOfLocale(),
                                 velbrin::platform::LocaleFolderBesideProgram());
  std::vector<const char*> args;
  for (const std::string& argument : arguments) {
    args.push_back(argument.c_str());
  }
  return velbrin::cli::RunCommandLine(args);
}
