#pragma once

#include <cstddef>
#include <cstdint>

// The importer as a module loaded at run time, so that a program that meets a plain WAV file
// never loads libsndfile, libsoxr and the codecs behind them. The module may bring its own copy
// of the C++ runtime, so only C types cross: the recording's bytes in, and the whole read result
// out as one run of bytes (wav/ReadResultBytes.h), which a callback copies before the module
// frees it.

namespace velbrin {

// Receives the result: SerializeReadResult of what the importer read, samples included.
using ImportedResultSink = void (*)(void* context, const char* bytes, std::size_t size) noexcept;

// ImportSampleBytes on the `size` bytes at `file`, which the caller has read once (so that a FIFO
// or a pipe is never opened again), taking at most `capacity` samples; the result goes to `sink`
// with `context`.
using ImportEntry = void (*)(const std::uint8_t* file, std::size_t size, std::size_t capacity,
                             ImportedResultSink sink, void* context) noexcept;

// Receives levels the module made, which it frees once the call returns.
using LevelsSink = void (*)(void* context, const float* levels, std::size_t count) noexcept;

// LowerLevelsRate on `count` levels at 8000/s, to `samplesPerSecond`; the result goes to `sink`
// with `context` (none when libsoxr failed).
using LowerRateEntry = void (*)(const float* levels, std::size_t count,
                                std::uint32_t samplesPerSecond, LevelsSink sink,
                                void* context) noexcept;

inline constexpr const char* kLowerRateEntryName = "velbrin_lower_rate_v1";

// The entry's symbol. The number is the interface's version: a module of another version lacks
// the symbol and is refused when it is looked up rather than misread. (Version 1 took a path,
// version 2 no capacity, version 3 returned no levels, version 4 passed finished GBK texts,
// version 5 a record of plain fields, which had no loop.)
inline constexpr const char* kImportEntryName = "velbrin_import_bytes_v6";

}  // namespace velbrin
