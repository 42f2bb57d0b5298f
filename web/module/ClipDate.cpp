/*
 * Keeps SOURCE_DATE_EPOCH in the process's environment in step with one object's lifetime;
 * destruction unsets it and restores no earlier value.
 */
#include "ClipDate.h"

#include <cstdlib>
#include <string>

namespace velbrin::web {
namespace {

constexpr const char* kVariable = "SOURCE_DATE_EPOCH";

}  // namespace

ClipDate::ClipDate(const std::optional<std::string>& seconds) {
  if (seconds) {
    ::setenv(kVariable, seconds->c_str(), 1);
  } else {
    ::unsetenv(kVariable);
  }
}

ClipDate::~ClipDate() {
  ::unsetenv(kVariable);
}

}  // namespace velbrin::web
