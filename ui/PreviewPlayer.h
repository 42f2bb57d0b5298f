#pragma once

#include <QAudioDevice>
#include <QAudioFormat>
#include <QByteArray>
#include <QObject>
#include <QString>
#include <cstddef>
#include <optional>

#include "ui/PlaybackSource.h"

class QAudioSink;
class QTimer;

namespace velbrin::ui {

// Plays the preview's tracks at 8000 samples/s, unsigned 8-bit mono, on one audio output device,
// and reports the position being heard for the play cursor.
class PreviewPlayer : public QObject {
  Q_OBJECT

 public:
  // The format every clip plays in.
  static QAudioFormat ClipFormat();
  // Why `device` cannot play the clips, or nothing when it can.
  static std::optional<QString> WhyNotPlayable(const QAudioDevice& device);

  PreviewPlayer(QAudioDevice device, QObject* parent = nullptr);
  ~PreviewPlayer() override;

  bool CanPlay() const { return !whyNot_; }
  std::optional<QString> whyNot() const { return whyNot_; }

  // Stops, and keeps the tracks for the next Play.
  void SetTracks(QByteArray input, QByteArray decoded);
  void Play(PlaybackSource::Track track, std::size_t from);
  // Goes on with the other track from the position being heard.
  void Switch(PlaybackSource::Track track);
  void Stop();
  bool Playing() const { return sink_ != nullptr; }

 signals:
  void positionChanged(std::optional<std::size_t> sample);  // none once stopped
  void playingChanged(bool playing);

 private:
  std::size_t HeardPosition() const;
  void OnTick();

  QAudioDevice device_;
  std::optional<QString> whyNot_;
  QByteArray input_;
  QByteArray decoded_;
  PlaybackSource* source_ = nullptr;
  QAudioSink* sink_ = nullptr;
  std::size_t startedAt_ = 0;  // the sample the sink started from
  QTimer* ticker_;
};

}  // namespace velbrin::ui
