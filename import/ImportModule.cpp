#include "import/ImportModule.h"

#include <exception>
#include <memory>
#include <span>
#include <string>
#include <type_traits>
#include <vector>

#include "import/ImportSamples.h"
#include "import/LowerLevelsRate.h"
#include "job/UninitialisedBytes.h"
#include "platform/ComposeMessage.h"
#include "wav/ReadResultBytes.h"

namespace velbrin {
namespace {

// No exception may leave the module: the caller's runtime could not catch it.
std::string ImportOrRefuse(std::span<const std::uint8_t> file, std::size_t capacity) noexcept {
  try {
    const std::unique_ptr<std::uint8_t[]> samples = UninitialisedBytes(capacity);
    const std::span<std::uint8_t> buffer(samples.get(), capacity);
    return SerializeReadResult(ImportSampleBytes(file, buffer), buffer);
  } catch (const std::exception& failure) {
    WavReadResult refused;
    refused.error = WavError::UnsupportedFormat;
    refused.message =
        platform::Compose("无法转换录音: {0}", {platform::VerbatimText{failure.what()}});
    return SerializeReadResult(refused, {});
  }
}

}  // namespace
}  // namespace velbrin

extern "C" [[gnu::visibility("default")]] void velbrin_import_bytes_v6(
    const std::uint8_t* file, std::size_t size, std::size_t capacity,
    velbrin::ImportedResultSink sink, void* context) noexcept {
  const std::string result = velbrin::ImportOrRefuse(std::span(file, size), capacity);
  sink(context, result.data(), result.size());
}

// The entry must keep the type its callers cast the looked-up symbol to.
static_assert(std::is_same_v<decltype(&velbrin_import_bytes_v6), velbrin::ImportEntry>);

extern "C" [[gnu::visibility("default")]] void velbrin_lower_rate_v1(const float* levels,
                                                                     std::size_t count,
                                                                     std::uint32_t samplesPerSecond,
                                                                     velbrin::LevelsSink sink,
                                                                     void* context) noexcept {
  try {
    const std::vector<float> lowered =
        velbrin::LowerLevelsRate(std::span(levels, count), samplesPerSecond);
    sink(context, lowered.data(), lowered.size());
  } catch (const std::exception&) {
    sink(context, nullptr, 0);  // no room for the result: none, which the caller refuses
  }
}

static_assert(std::is_same_v<decltype(&velbrin_lower_rate_v1), velbrin::LowerRateEntry>);
