#pragma once

#include <QByteArray>
#include <QIODevice>

namespace velbrin::ui {

// What the audio sink reads while the preview plays: the recording or what the player reproduces,
// unsigned 8-bit mono, from a position on. Switching between the two keeps the position, so the
// listener hears the same moment of the other one.
class PlaybackSource : public QIODevice {
  Q_OBJECT

 public:
  enum class Track { Input, Decoded };

  // Both tracks must have the same length. Opens itself for reading.
  PlaybackSource(QByteArray input, QByteArray decoded, QObject* parent = nullptr);

  Track track() const { return track_; }
  void SetTrack(Track track) { track_ = track; }
  // The next sample to be read.
  qint64 position() const { return position_; }
  void SetPosition(qint64 sample);
  qint64 length() const { return input_.size(); }

  bool isSequential() const override { return true; }
  qint64 bytesAvailable() const override;

 protected:
  qint64 readData(char* data, qint64 maxSize) override;
  qint64 writeData(const char* data, qint64 maxSize) override;

 private:
  QByteArray input_;
  QByteArray decoded_;
  Track track_ = Track::Input;
  qint64 position_ = 0;
};

}  // namespace velbrin::ui
