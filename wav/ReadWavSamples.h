#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <variant>

#include "codec/SampleBuffer.h"
#include "platform/ReadFileBytes.h"
#include "wav/WavReadResult.h"

namespace velbrin {

// "上限为 65536 个采样 (8000/s 时 8.192 s)": how long a clip of at most `longest` samples may be,
// for the messages that refuse a longer one.
platform::Message SampleLimitText(std::size_t longest = kSampleBufferSize);

// Walks a RIFF/WAVE file held in memory and copies its unsigned 8-bit mono samples to the start
// of `samples`, whose size is the most the caller takes (a SampleBuffer for a single clip); more
// are refused. On an error nothing of `samples` is guaranteed and sampleCount is 0.
WavReadResult ParseWavSamples(std::span<const std::uint8_t> file, std::span<std::uint8_t> samples);

// The format a WAV file's format chunk declares, as the refusal of a format describes it ("64-bit,
// 3 channels, 8000 Hz"); nothing when the file has no whole format chunk.
std::optional<std::string> DescribeWavFormat(std::span<const std::uint8_t> file);

// The most bytes a recording file may hold: far more than any clip needs (8.192 s at 384000/s in
// eight channels of 64-bit floats take 201 MB), little enough to be read whole at once.
inline constexpr std::size_t kLargestRecordingFile = std::size_t{256} * 1024 * 1024;

// The recording's bytes, read whole once; or the refusal to return when the file cannot be read
// or is larger than kLargestRecordingFile.
std::variant<platform::FileBytes, WavReadResult> LoadRecording(const std::filesystem::path& path);

// The same for bytes read elsewhere (standard input): refused when nothing could be read or they
// pass kLargestRecordingFile.
std::variant<platform::FileBytes, WavReadResult> AcceptRecording(platform::FileRead read);

// The refusal of a file larger than kLargestRecordingFile, for a front end that knows the size
// before it reads the bytes.
WavReadResult RecordingTooLarge();

// Loads the file at `path` and parses it as above.
WavReadResult ReadWavSamples(std::span<std::uint8_t> samples, const std::filesystem::path& path);

}  // namespace velbrin
