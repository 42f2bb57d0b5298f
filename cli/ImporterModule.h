#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "import/ImportModule.h"
#include "wav/WavReadResult.h"

namespace velbrin::cli {

// The importer module, loaded the first time a recording needs converting and kept for the rest
// of the process. It is looked for next to this program (the build tree) and then where it is
// installed beside it, so that an installed tree can be moved as a whole.
class ImporterModule {
 public:
  static const ImporterModule& Load();

  bool loaded() const { return entry_ != nullptr; }
  // Why the module could not be loaded, UTF-8 as the loader says it (it names the module).
  const std::string& failure() const { return failure_; }

  // ImportSampleBytes through the module, on a recording's bytes read once; only when loaded().
  WavReadResult Import(std::span<std::uint8_t> samples, std::span<const std::uint8_t> file) const;

  // LowerLevelsRate through the module; empty when it is not loaded or libsoxr failed.
  std::vector<float> LowerRate(std::span<const float> levels, std::uint32_t samplesPerSecond) const;

 private:
  ImporterModule();

  ImportEntry entry_ = nullptr;
  LowerRateEntry lowerRate_ = nullptr;
  std::string failure_;
};

}  // namespace velbrin::cli
