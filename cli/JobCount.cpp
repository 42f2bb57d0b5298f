#include "cli/JobCount.h"

#include <unistd.h>

namespace velbrin::cli {

unsigned DefaultJobCount() {
  const long online = ::sysconf(_SC_NPROCESSORS_ONLN);
  return online > 0 ? static_cast<unsigned>(online) : 1;
}

}  // namespace velbrin::cli
