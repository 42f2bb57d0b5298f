// Where the system has no call for the program's own file: argv[0] as a shell found it, a path
// when it holds a '/', else the first match on PATH.
#include <limits.h>
#include <stdlib.h>
#include <unistd.h>

#include <array>
#include <cstdlib>
#include <string_view>

#include "platform/ProgramPath.h"

namespace velbrin::platform {
namespace {

// Written once in main before any thread starts, read afterwards.
std::string& NotedName() {
  static std::string name;
  return name;
}

std::string Resolved(const std::string& path) {
  std::array<char, PATH_MAX> resolved{};
  return ::realpath(path.c_str(), resolved.data()) != nullptr ? std::string(resolved.data())
                                                              : std::string();
}

std::string FoundOnPath(std::string_view name) {
  const char* searched = std::getenv("PATH");
  std::string_view folders = searched != nullptr ? searched : "";
  while (!folders.empty()) {
    const std::size_t colon = folders.find(':');
    const std::string_view folder = folders.substr(0, colon);
    const std::string candidate =
        std::string(folder.empty() ? "." : folder) + "/" + std::string(name);
    if (::access(candidate.c_str(), X_OK) == 0) {
      return Resolved(candidate);
    }
    folders.remove_prefix(colon == std::string_view::npos ? folders.size() : colon + 1);
  }
  return {};
}

}  // namespace

std::string ProgramPath() {
  const std::string& name = NotedName();
  if (name.empty()) {
    return {};
  }
  return name.find('/') != std::string::npos ? Resolved(name) : FoundOnPath(name);
}

void NoteProgramName(const char* argumentZero) {
  NotedName() = argumentZero != nullptr ? argumentZero : "";
}

}  // namespace velbrin::platform
