#pragma once

#include <QAudioDevice>
#include <QString>
#include <QWidget>
#include <array>
#include <memory>
#include <optional>

#include "job/RunConversion.h"
#include "job/RunSettings.h"
#include "ui/PlaybackSource.h"
#include "ui/PreviewFigures.h"
#include "ui/WaveformScale.h"

class QAbstractButton;
class QCheckBox;
class QDragEnterEvent;
class QDropEvent;
class QLabel;
class QProgressBar;
class QPushButton;
class QScrollBar;

namespace velbrin::ui {

class FiguresWorker;
class PreviewPlayer;
class WaveformView;

// The preview of the main dialog's settings: the waveforms of the recording and of what the
// player reproduces, the figures to choose a ratio and an encoder by, and A/B listening. It writes
// no file. The figures are computed off the GUI thread; a newer setting drops an older result.
class PreviewWindow : public QWidget {
  Q_OBJECT

 public:
  // `reader` reads the recordings as the runs do; `device` plays them (a null device: none).
  PreviewWindow(SampleReader reader, QAudioDevice device, QWidget* parent = nullptr);
  ~PreviewWindow() override;

  // Shows `settings`: a new recording, "bebug" or shaping setting is computed anew, a ratio or an
  // encoder picks from what was computed.
  void SetSettings(const RunSettings& settings);

  // What is shown, for the tests and the benchmark.
  const PreviewFigures* figures() const { return figures_.get(); }
  bool Busy() const;
  WaveformView* view() const { return view_; }
  QLabel* SignalToNoiseCell(RatioMode ratio, Encoder encoder) const;
  QAbstractButton* PlayButton(PlaybackSource::Track track) const;
  QAbstractButton* StopButton() const;
  QLabel* NoPlaybackNote() const { return noPlayback_; }
  QCheckBox* EncoderBox() const { return optimal_; }
  QCheckBox* TrimBox() const { return trim_; }
  QCheckBox* NormalizeBox() const { return normalize_; }

 signals:
  // The user ticked or cleared "最优编码" here; the dialog holds the setting.
  void encoderChosen(Encoder encoder);
  // The user ticked or cleared "裁去首尾静音" or "音量归一化" here; the dialog holds the setting.
  void shapingChosen(ClipShaping shaping);
  // A recording was dropped on the window; the dialog takes it as "打开" would.
  void recordingDropped(const QString& path);
  // New figures are shown.
  void figuresShown();

 protected:
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dropEvent(QDropEvent* event) override;
  void hideEvent(QHideEvent* event) override;

 private:
  QLayout* BuildFigures();
  QLayout* BuildPlayControls();
  void AddShortcuts();
  void OnProgress(int stepsDone);
  void OnFinished(std::shared_ptr<const PreviewFigures> figures);
  void ShowFigures();
  void ShowChosen();
  void ShowSelection(std::optional<SampleSpan> selection);
  void ShowStatus(const QString& text);
  void ClearFigures();
  void PlayOrStop();
  void Play(PlaybackSource::Track track);
  void ChooseTrack(PlaybackSource::Track track);
  void OnRangeChanged(std::size_t first, std::size_t visible, std::size_t total);

  RunSettings settings_;
  std::optional<FiguresRequest> requested_;  // what figures_ is, or is being computed, for
  std::shared_ptr<const PreviewFigures> figures_;
  PlaybackSource::Track track_ = PlaybackSource::Track::Decoded;

  FiguresWorker* worker_;
  PreviewPlayer* player_;
  QCheckBox* optimal_ = nullptr;
  QCheckBox* trim_ = nullptr;
  QCheckBox* normalize_ = nullptr;
  QLabel* length_ = nullptr;
  QLabel* arrays_ = nullptr;
  std::array<QLabel*, kCombinations.size()> snrCells_{};
  QLabel* notes_ = nullptr;
  WaveformView* view_ = nullptr;
  QScrollBar* scrollBar_ = nullptr;
  QLabel* selection_ = nullptr;
  std::array<QPushButton*, 2> playButtons_{};  // by PlaybackSource::Track
  QPushButton* stopButton_ = nullptr;
  QProgressBar* progress_ = nullptr;
  QLabel* status_ = nullptr;
  QLabel* noPlayback_ = nullptr;  // why nothing can be played, when it cannot
};

}  // namespace velbrin::ui
