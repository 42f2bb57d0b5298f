#include "ui/PreviewPlayer.h"

#include <QAudioSink>
#include <QTimer>
#include <algorithm>
#include <utility>

#include "codec/SampleBuffer.h"
#include "ui/PreviewTexts.h"

namespace velbrin::ui {
namespace {

constexpr int kCursorIntervalMs = 30;
// A tenth of a second of sound in the sink: a switch is heard that much later.
constexpr qsizetype kSinkBufferBytes = kPlaybackRate / 10;

}  // namespace

QAudioFormat PreviewPlayer::ClipFormat() {
  QAudioFormat format;
  format.setSampleRate(static_cast<int>(kPlaybackRate));
  format.setChannelCount(1);
  format.setSampleFormat(QAudioFormat::UInt8);
  return format;
}

std::optional<QString> PreviewPlayer::WhyNotPlayable(const QAudioDevice& device) {
  if (device.isNull()) {
    return Text(PreviewText::NoAudioDevice);
  }
  if (!device.isFormatSupported(ClipFormat())) {
    return Text(PreviewText::FormatNotSupported);
  }
  return std::nullopt;
}

PreviewPlayer::PreviewPlayer(QAudioDevice device, QObject* parent)
    : QObject(parent),
      device_(std::move(device)),
      whyNot_(WhyNotPlayable(device_)),
      ticker_(new QTimer(this)) {
  ticker_->setInterval(kCursorIntervalMs);
  connect(ticker_, &QTimer::timeout, this, &PreviewPlayer::OnTick);
}

PreviewPlayer::~PreviewPlayer() {
  Stop();
}

void PreviewPlayer::SetTracks(QByteArray input, QByteArray decoded) {
  Stop();
  input_ = std::move(input);
  decoded_ = std::move(decoded);
}

void PreviewPlayer::Play(PlaybackSource::Track track, std::size_t from) {
  Stop();
  if (!CanPlay() || static_cast<qsizetype>(from) >= input_.size()) {
    return;
  }
  source_ = new PlaybackSource(input_, decoded_, this);
  source_->SetTrack(track);
  source_->SetPosition(static_cast<qint64>(from));
  startedAt_ = from;
  sink_ = new QAudioSink(device_, ClipFormat(), this);
  sink_->setBufferSize(kSinkBufferBytes);
  connect(sink_, &QAudioSink::stateChanged, this, [this](QAudio::State state) {
    // Idle: the source has no more samples; Stopped after start: the device failed.
    if (state == QAudio::IdleState || state == QAudio::StoppedState) {
      QTimer::singleShot(0, this, &PreviewPlayer::Stop);
    }
  });
  sink_->start(source_);
  ticker_->start();
  emit playingChanged(true);
}

void PreviewPlayer::Switch(PlaybackSource::Track track) {
  if (source_) {
    source_->SetTrack(track);
  }
}

void PreviewPlayer::Stop() {
  if (!sink_) {
    return;
  }
  ticker_->stop();
  QAudioSink* sink = std::exchange(sink_, nullptr);
  sink->disconnect(this);
  sink->stop();
  sink->deleteLater();
  std::exchange(source_, nullptr)->deleteLater();
  emit positionChanged(std::nullopt);
  emit playingChanged(false);
}

std::size_t PreviewPlayer::HeardPosition() const {
  const auto played = static_cast<std::size_t>(sink_->processedUSecs() * kPlaybackRate / 1000000);
  return std::min(startedAt_ + played, static_cast<std::size_t>(source_->position()));
}

void PreviewPlayer::OnTick() {
  if (sink_) {
    emit positionChanged(HeardPosition());
  }
}

}  // namespace velbrin::ui
