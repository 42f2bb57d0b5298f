#pragma once

#include <array>
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "Recording.h"
#include "codec/CodeClip.h"
#include "codec/CodedClip.h"
#include "job/Outputs.h"
#include "platform/FileText.h"
#include "wav/WavReadResult.h"

namespace velbrin::web {

// What the preview shows of one clip at one choice: the recording, what a player decodes and
// how far apart they are, and the size of each output's array.
struct ClipPreview {
  WavReadResult read;
  SampleBuffer input{};
  CodedClip clip;
  double signalToNoiseDb = 0;
  std::array<std::size_t, kOutputCount> arrayBytes{};  // of each output, by its Output index
  std::vector<platform::Message> warnings;             // the ticked headers' arrays

  std::span<const std::uint8_t> Input() const { return std::span(input).first(clip.count); }
};

// Reads and codes the recording as a run would, writing nothing; `read` says why not when it
// cannot be used. `baseName` and `outputs` name the arrays the warnings are about.
std::unique_ptr<ClipPreview> PreviewClip(const Recording& recording, const CodingChoice& choice,
                                         const platform::FileText& baseName,
                                         const OutputSet& outputs);

}  // namespace velbrin::web
