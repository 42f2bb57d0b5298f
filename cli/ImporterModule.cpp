#include "cli/ImporterModule.h"

#include <dlfcn.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <memory>
#include <system_error>
#include <utility>
#include <vector>

#include "platform/ProgramPath.h"

namespace velbrin::cli {
namespace {

constexpr const char* kModuleFile = VELBRIN_IMPORT_MODULE_FILE;
// Where the module is installed, relative to the installed program's folder.
constexpr const char* kInstalledModuleFolder = VELBRIN_IMPORT_MODULE_FOLDER;

std::filesystem::path ProgramFolder() {
  return std::filesystem::path(platform::ProgramPath()).parent_path();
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

// Bytes that are not a message, from a module of another build, are still shown.
platform::Message MessageOf(const char* text, std::size_t size) {
  const std::string_view bytes(text, size);
  return platform::Message::FromSerialized(bytes).value_or(
      platform::Message::Verbatim({std::string(bytes)}));
}

void AddText(void* context, int kind, const char* text, std::size_t size) noexcept {
  auto& read = *static_cast<WavReadResult*>(context);
  switch (static_cast<ImportedTextKind>(kind)) {
    case ImportedTextKind::Message:
      read.message = MessageOf(text, size);
      break;
    case ImportedTextKind::Warning:
      read.warnings.push_back(MessageOf(text, size));
      break;
    case ImportedTextKind::Source:
      read.conversion.emplace().source.assign(text, size);
      break;
  }
}

// Left uninitialised where the library can: only the levels of a converted recording are written,
// and copied out. (libc++ before 16 has no make_unique_for_overwrite.)
std::unique_ptr<float[]> UnsetLevels(std::size_t count) {
#if defined(__cpp_lib_smart_ptr_for_overwrite)
  return std::make_unique_for_overwrite<float[]>(count);
#else
  return std::make_unique<float[]>(count);
#endif
}

}  // namespace

const ImporterModule& ImporterModule::Load() {
  static const ImporterModule module;
  return module;
}

ImporterModule::ImporterModule() {
  // Never closed: the process ends soon after its last recording.
  void* handle = ::dlopen(ModulePath().c_str(), RTLD_NOW | RTLD_LOCAL);
  if (handle != nullptr) {
    entry_ = reinterpret_cast<ImportEntry>(::dlsym(handle, kImportEntryName));
  }
  if (entry_ == nullptr) {
    const char* why = ::dlerror();
    failure_ = why != nullptr ? why : kImportEntryName;
  }
}

WavReadResult ImporterModule::Import(std::span<std::uint8_t> samples,
                                     std::span<const std::uint8_t> file) const {
  WavReadResult read;
  ImportedRecording recording{};
  const auto levels = UnsetLevels(samples.size());
  entry_(file.data(), file.size(), samples.data(), levels.get(), samples.size(), &recording,
         AddText, &read);
  const std::size_t levelCount = std::min<std::size_t>(recording.levelCount, samples.size());
  read.levels.assign(levels.get(), levels.get() + levelCount);
  read.error = static_cast<WavError>(recording.error);
  read.sampleCount = recording.sampleCount;
  read.format = WavFormat{
      .formatTag = recording.formatTag,
      .channels = recording.channels,
      .sampleRate = recording.sampleRate,
      .byteRate = recording.byteRate,
      .blockAlign = recording.blockAlign,
      .bitsPerSample = recording.bitsPerSample,
  };
  if (recording.converted == 0) {
    read.conversion.reset();
  } else {
    SourceConversion& conversion = read.conversion ? *read.conversion : read.conversion.emplace();
    conversion.bitsPerSample = recording.sourceBits;
    conversion.channels = recording.sourceChannels;
    conversion.sampleRate = recording.sourceRate;
    conversion.clippedSamples = recording.clippedSamples;
  }
  return read;
}

}  // namespace velbrin::cli
