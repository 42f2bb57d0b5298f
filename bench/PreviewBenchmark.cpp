// The preview window's two speed goals, on Qt's offscreen platform: one full repaint of the
// waveforms of a 65536-sample clip at 1000 pixels (goal: under 2 ms), and the longest the event
// loop is kept from running while the figures of such a clip are computed and shown (goal: under
// 20 ms, reported as the counter longest_block_ms).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QAudioDevice>
#include <QEventLoop>
#include <QImage>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <vector>

#include "bench/SpeechLikeSignal.h"
#include "codec/CodeClip.h"
#include "codec/SampleBuffer.h"
#include "tests/support/TempDir.h"
#include "tests/support/WavBuilder.h"
#include "ui/PreviewWindow.h"
#include "ui/WaveformView.h"
#include "wav/ReadWavSamples.h"

namespace velbrin::bench {
namespace {

constexpr int kWidth = 1000;
constexpr int kHeight = 400;

std::vector<std::uint8_t> SpeechLikeClip() {
  std::vector<std::uint8_t> samples(kSampleBufferSize);
  FillSpeechLike(samples);
  return samples;
}

std::vector<std::uint8_t> Decoded(const std::vector<std::uint8_t>& input) {
  auto clip = std::make_unique<CodedClip>();
  CodeClip(input, CodingChoice{}, *clip);
  return {clip->Decoded().begin(), clip->Decoded().end()};
}

// Each repaint follows a change of view, so the column extents are computed anew every time.
void BM_RepaintWholeClip(benchmark::State& state) {
  const std::vector<std::uint8_t> input = SpeechLikeClip();
  ui::WaveformView view;
  view.resize(kWidth, kHeight);
  view.SetSignals(input, Decoded(input));
  QImage image(view.size(), QImage::Format_RGB32);
  std::size_t first = 0;
  for (auto _ : state) {
    first ^= 1;
    view.ShowRange(first, input.size() - 1);
    view.render(&image, QPoint(), QRegion(), {});  // as the window paints it: no background first
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_RepaintWholeClip)->Unit(benchmark::kMillisecond);

// The same view painted again: the extents come from the cache.
void BM_RepaintCachedView(benchmark::State& state) {
  const std::vector<std::uint8_t> input = SpeechLikeClip();
  ui::WaveformView view;
  view.resize(kWidth, kHeight);
  view.SetSignals(input, Decoded(input));
  QImage image(view.size(), QImage::Format_RGB32);
  for (auto _ : state) {
    view.render(&image, QPoint(), QRegion(), {});  // as the window paints it: no background first
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_RepaintCachedView)->Unit(benchmark::kMillisecond);

// Each iteration flips the "bebug" box, so the figures are computed anew, and runs the event loop
// until they are shown. A zero-interval timer fires whenever the loop is free; the longest gap
// between two of its ticks is the longest block.
void BM_EventLoopWhileComputing(benchmark::State& state) {
  using Clock = std::chrono::steady_clock;
  testing::TempDir dir;
  const std::filesystem::path wav = dir / "speech.wav";
  testing::WriteFile(wav, testing::PlainWav(SpeechLikeClip()));
  ui::PreviewWindow window(ReadWavSamples, QAudioDevice());
  window.resize(kWidth, 620);
  window.show();
  RunSettings settings;
  settings.wavPath = wav;
  settings.encoder = Encoder::Optimal;
  double longestMs = 0;
  for (auto _ : state) {
    settings.debug = !settings.debug;
    QEventLoop loop;
    QObject::connect(&window, &ui::PreviewWindow::figuresShown, &loop, &QEventLoop::quit);
    Clock::time_point last = Clock::now();
    QTimer ticker;
    ticker.setInterval(0);
    QObject::connect(&ticker, &QTimer::timeout, [&] {
      const Clock::time_point now = Clock::now();
      longestMs =
          std::max(longestMs, std::chrono::duration<double, std::milli>(now - last).count());
      last = now;
    });
    ticker.start();
    window.SetSettings(settings);
    loop.exec();
    // The paint of the new figures, which the loop runs once they are shown.
    QTimer::singleShot(0, &loop, &QEventLoop::quit);
    loop.exec();
    longestMs =
        std::max(longestMs, std::chrono::duration<double, std::milli>(Clock::now() - last).count());
  }
  state.counters["longest_block_ms"] = longestMs;
}
BENCHMARK(BM_EventLoopWhileComputing)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(8);

}  // namespace
}  // namespace velbrin::bench

int main(int argc, char** argv) {
  if (std::getenv("QT_QPA_PLATFORM") == nullptr) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
  }
  QApplication application(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
