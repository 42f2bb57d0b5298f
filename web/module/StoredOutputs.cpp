/*
 * Lists the written outputs by bare file name, so /run/a.h comes back as a.h; the store is never
 * asked for an unwritten one.
 */
#include "StoredOutputs.h"

namespace velbrin::web {

std::vector<OutputFileBytes> TakeWritten(std::span<const OutputResult> outputs,
                                         platform::MemoryOutputStore& store) {
  std::vector<OutputFileBytes> files;
  for (const OutputResult& output : outputs) {
    if (output.written) {
      files.push_back({output.file.filename().string(), store.Take(output.file)});
    }
  }
  return files;
}

}  // namespace velbrin::web
