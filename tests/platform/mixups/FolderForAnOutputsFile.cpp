// A folder where the output's file, worked out once for the run, is expected.
#include "platform/DiskOutputStore.h"

void Folder() {
  velbrin::platform::DiskOutputStore().Put(std::filesystem::path("out"), "content");
}
