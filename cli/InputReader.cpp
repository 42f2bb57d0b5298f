#include "cli/InputReader.h"

#ifdef VELBRIN_CLI_WITH_IMPORTER
#include "import/ImportSamples.h"
#endif
#include "wav/ReadWavSamples.h"

namespace velbrin::cli {

SampleReader ChooseReader([[maybe_unused]] const CliOptions& options) {
#ifdef VELBRIN_CLI_WITH_IMPORTER
  if (options.convert) {
    return ImportSamples;
  }
#endif
  return ReadWavSamples;
}

bool ConvertsRecordings() {
#ifdef VELBRIN_CLI_WITH_IMPORTER
  return true;
#else
  return false;
#endif
}

}  // namespace velbrin::cli
