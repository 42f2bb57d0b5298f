#pragma once

#include <cstddef>
#include <cstdint>

// The importer as a module loaded at run time, so that a program that meets a plain WAV file
// never loads libsndfile, libsoxr and the codecs behind them. The module may bring its own copy
// of the C++ runtime, so only C types cross: the caller's buffer, a record of plain fields and a
// callback that copies each text out before the module frees it.

namespace velbrin {

// Which list of WavReadResult a text belongs to.
enum class ImportedTextKind : int {
  Message,
  Warning,
  Source,  // the conversion's account of the source, when `converted` is set
};

// The plain fields of a WavReadResult; error holds a WavError.
struct ImportedRecording {
  int error;
  std::uint32_t sampleCount;
  std::uint16_t formatTag;
  std::uint16_t channels;
  std::uint32_t sampleRate;
  std::uint32_t byteRate;
  std::uint16_t blockAlign;
  std::uint16_t bitsPerSample;
  // The SourceConversion, when the importer converted the recording (its text comes as Source).
  int converted;
  std::uint32_t sourceBits;
  std::uint32_t sourceChannels;
  std::uint32_t sourceRate;
  std::uint32_t clippedSamples;
  // How many levels (WavReadResult::levels) were written: sampleCount or none.
  std::uint32_t levelCount;
};

// Receives one text of the result (not zero-terminated); `kind` is an ImportedTextKind. A message
// or a warning comes as platform::Message::Serialized, the source's account as ASCII.
using ImportedTextSink = void (*)(void* context, int kind, const char* text,
                                  std::size_t size) noexcept;

// ImportSampleBytes on the `size` bytes at `file`, which the caller has read once (so that a FIFO
// or a pipe is never opened again), into `samples`, which holds `capacity` bytes: the most samples
// the caller takes, and the levels before rounding into `levels`, which holds as many floats. The
// texts of the result go to `sink` with `context`, the rest into `recording`.
using ImportEntry = void (*)(const std::uint8_t* file, std::size_t size, std::uint8_t* samples,
                             float* levels, std::size_t capacity, ImportedRecording* recording,
                             ImportedTextSink sink, void* context) noexcept;

// The entry's symbol. The number is the interface's version: a module of another version lacks
// the symbol and is refused when it is looked up rather than misread. (Version 1 took a path,
// version 2 no capacity, version 3 returned no levels, version 4 passed finished GBK texts.)
inline constexpr const char* kImportEntryName = "velbrin_import_bytes_v5";

}  // namespace velbrin
