// Whole conversions on arbitrary bytes: the reader, the codec the first byte picks and all nine
// writers, into one temporary folder per process that is emptied before each run. Renaming over
// the previous run's files would make the file system flush them, a hundred times slower.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <span>
#include <string>

#include "fuzz/ConversionInput.h"
#include "fuzz/Promises.h"
#include "tests/support/TempDir.h"

namespace {

class SilentSink : public velbrin::platform::MessageSink {
 public:
  void ShowMessage(velbrin::platform::MessageKind, const velbrin::platform::Message&) override {}
  void ReportWriteFailure(const velbrin::platform::WriteFailure&) override {}
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const velbrin::testing::TempDir folder;  // removed when the fuzzer exits
  auto input = velbrin::fuzz::SplitConversionInput(std::span(data, size), folder.path());
  if (!input) {
    return 0;
  }
  for (const std::string& name : folder.Files()) {
    std::filesystem::remove(folder / name);
  }
  SilentSink sink;
  const velbrin::RunOutcome outcome = velbrin::fuzz::RunOnBytes(*input, sink);
  const std::string broken = velbrin::fuzz::BrokenRunPromise(
      outcome, folder.path(), std::string(velbrin::fuzz::kFuzzBaseName));
  if (!broken.empty()) {
    std::fprintf(stderr, "conversion: %s\n", broken.c_str());
    std::abort();
  }
  return 0;
}
