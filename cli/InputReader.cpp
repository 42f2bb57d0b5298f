#include "cli/InputReader.h"

#ifdef VELBRIN_CLI_WITH_IMPORTER
#include "import/ImportSamples.h"
#else
#include "wav/ReadWavSamples.h"
#endif

namespace velbrin::cli {

SampleReader ChooseReader(const CliOptions& /*options*/) {
#ifdef VELBRIN_CLI_WITH_IMPORTER
  return ImportSamples;
#else
  return ReadWavSamples;
#endif
}

}  // namespace velbrin::cli
