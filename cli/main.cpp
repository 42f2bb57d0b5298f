#include <clocale>
#include <span>

#include "cli/RunCommandLine.h"

int main(int argc, char** argv) {
  std::setlocale(LC_ALL, "");
  // Messages in the user's encoding, but numbers in files and summaries always with a '.'.
  std::setlocale(LC_NUMERIC, "C");
  return velbrin::cli::RunCommandLine(std::span<const char* const>(argv, argc));
}
