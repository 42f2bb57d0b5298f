#include "ui/PreviewFigures.h"

#include <utility>

#include "job/CodeRecording.h"

namespace velbrin::ui {

std::unique_ptr<PreviewFigures> ComputeFigures(const FiguresRequest& request,
                                               const SampleReader& reader, std::stop_token stop,
                                               const FiguresProgress& progress) {
  auto figures = std::make_unique<PreviewFigures>();
  {
    // Read and shaped by the run's own call, then coded by its own call at each combination.
    auto samples = std::make_unique<SampleBuffer>();
    CodingFacts read = ReadForCoding(request.shaping, reader, request.wavPath, *samples);
    figures->read = std::move(read.read);
    figures->shaping = read.shaping;
    if (figures->read.ok()) {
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
    const ClipFigures coded =
        CodeSamples(figures->input, figures->read, choice, *figures->clips[i]);
    figures->signalToNoiseDb[i] = coded.signalToNoiseDb;
    figures->recordingSignalToNoiseDb[i] = coded.recordingSignalToNoiseDb;
    progress(++done);
  }
  return figures;
}

}  // namespace velbrin::ui
