#include "ui/PreviewFigures.h"

#include <utility>

#include "codec/CodeClip.h"
#include "job/SignalToNoise.h"

namespace velbrin::ui {

std::unique_ptr<PreviewFigures> ComputeFigures(const FiguresRequest& request,
                                               const SampleReader& reader, std::stop_token stop,
                                               const FiguresProgress& progress) {
  auto figures = std::make_unique<PreviewFigures>();
  {
    auto samples = std::make_unique<SampleBuffer>();
    figures->read = reader(*samples, request.wavPath);
    if (figures->read.ok()) {
      figures->read.loop.reset();  // as the run: a single clip has no loop to keep
      figures->shaping = ShapeClip(request.shaping, *samples, figures->read);
      figures->input.assign(samples->begin(), samples->begin() + figures->read.sampleCount);
    }
  }
  int done = 1;
  progress(done);
  if (!figures->read.ok()) {
    return figures;
  }
  for (std::size_t i = 0; i < kCombinations.size(); ++i) {
    if (stop.stop_requested()) {
      return nullptr;
    }
    const CodingChoice choice{kCombinations[i].ratio, request.debug, kCombinations[i].encoder,
                              PostFilterChoice::Off};
    figures->clips[i] = std::make_unique<CodedClip>();
    CodeClip(figures->input, choice, *figures->clips[i], figures->read.levels);
    const std::span<const std::uint8_t> decoded = figures->clips[i]->Decoded();
    figures->signalToNoiseDb[i] = SignalToNoiseDb(figures->input, decoded);
    if (!figures->read.levels.empty()) {
      figures->recordingSignalToNoiseDb[i] = SignalToNoiseDb(figures->read.levels, decoded);
    }
    progress(++done);
  }
  return figures;
}

}  // namespace velbrin::ui
