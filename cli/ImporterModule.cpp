#include "cli/ImporterModule.h"

#include <algorithm>
#include <array>
#include <filesystem>
#include <memory>
#include <optional>
#include <string_view>
#include <system_error>
#include <utility>
#include <vector>

#include "platform/ComposeMessage.h"
#include "platform/LoadableModule.h"
#include "platform/NamePath.h"
#include "platform/ProgramPath.h"
#include "wav/ReadResultBytes.h"

namespace velbrin::cli {
namespace {

constexpr const char* kModuleFile = VELBRIN_IMPORT_MODULE_FILE;
// Where the module is installed, relative to the installed program's folder.
constexpr const char* kInstalledModuleFolder = VELBRIN_IMPORT_MODULE_FOLDER;

std::filesystem::path ProgramFolder() {
  return platform::PathOfName(platform::ProgramPath()).parent_path();
}

// The first place that holds the module, or the installed one, whose absence the loader then
// reports.
std::filesystem::path ModulePath() {
  const std::filesystem::path folder = ProgramFolder();
  const std::array candidates{folder / kModuleFile,
                              (folder / kInstalledModuleFolder / kModuleFile).lexically_normal()};
  for (const std::filesystem::path& candidate : candidates) {
    std::error_code error;
    if (std::filesystem::exists(candidate, error)) {
      return candidate;
    }
  }
  return candidates.back();
}

// Where the module's result goes: the caller's samples, and the rest once it is read back.
struct ImportedResult {
  std::span<std::uint8_t> samples;
  std::optional<WavReadResult> read;
};

void TakeResult(void* context, const char* bytes, std::size_t size) noexcept {
  auto& result = *static_cast<ImportedResult*>(context);
  result.read = DeserializeReadResult(std::string_view(bytes, size), result.samples);
}

// A module of this version that answers with bytes this program cannot read (another build's).
WavReadResult Unreadable() {
  WavReadResult read;
  read.error = WavError::UnsupportedFormat;
  read.message = platform::Compose("无法转换录音: {0}",
                                   {platform::VerbatimText{"the conversion module's result is "
                                                           "unreadable"}});
  return read;
}

void TakeLevels(void* context, const float* levels, std::size_t count) noexcept {
  auto& lowered = *static_cast<std::vector<float>*>(context);
  if (count > 0) {
    lowered.assign(levels, levels + count);
  }
}

}  // namespace

const ImporterModule& ImporterModule::Load() {
  static const ImporterModule module;
  return module;
}

ImporterModule::ImporterModule() {
  const std::filesystem::path module = ModulePath();
  entry_ = reinterpret_cast<ImportEntry>(platform::ModuleEntry(module, kImportEntryName, failure_));
  if (entry_ != nullptr) {
    std::string failure;
    lowerRate_ = reinterpret_cast<LowerRateEntry>(
        platform::ModuleEntry(module, kLowerRateEntryName, failure));
  }
}

std::vector<float> ImporterModule::LowerRate(std::span<const float> levels,
                                             std::uint32_t samplesPerSecond) const {
  std::vector<float> lowered;
  if (lowerRate_ != nullptr) {
    lowerRate_(levels.data(), levels.size(), samplesPerSecond, TakeLevels, &lowered);
  }
  return lowered;
}

WavReadResult ImporterModule::Import(std::span<std::uint8_t> samples,
                                     std::span<const std::uint8_t> file) const {
  ImportedResult result{samples, std::nullopt};
  entry_(file.data(), file.size(), samples.size(), TakeResult, &result);
  return result.read ? *std::move(result.read) : Unreadable();
}

}  // namespace velbrin::cli
