#pragma once

#include <array>
#include <cstddef>
#include <memory>
#include <vector>

#include "Recording.h"
#include "job/CodeRecording.h"
#include "job/Outputs.h"
#include "job/RunSettings.h"

namespace velbrin::web {

// What the preview shows of one clip at one choice: the recording, what a player decodes and
// how far apart they are, and the size of each output's array.
struct ClipPreview {
  std::unique_ptr<CodedRecording> coded;
  CodingFacts facts;
  std::array<std::size_t, kOutputCount> arrayBytes{};  // of each output, by its Output index
  std::vector<platform::Message> warnings;             // the ticked headers' arrays

  const WavReadResult& read() const { return facts.read; }
};

// Reads and codes the recording as the run with `settings` does, writing nothing; read() says
// why not when it cannot be used. The settings' base name and outputs name the arrays the
// warnings are about.
ClipPreview PreviewClip(const Recording& recording, const RunSettings& settings);

}  // namespace velbrin::web
