#include "ui/PlaybackSource.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace velbrin::ui {

PlaybackSource::PlaybackSource(QByteArray input, QByteArray decoded, QObject* parent)
    : QIODevice(parent), input_(std::move(input)), decoded_(std::move(decoded)) {
  decoded_.resize(input_.size());
  // Unbuffered: a read-ahead would keep playing the old track for a while after a switch.
  open(QIODevice::ReadOnly | QIODevice::Unbuffered);
}

void PlaybackSource::SetPosition(qint64 sample) {
  position_ = std::clamp<qint64>(sample, 0, length());
}

qint64 PlaybackSource::bytesAvailable() const {
  return length() - position_ + QIODevice::bytesAvailable();
}

qint64 PlaybackSource::readData(char* data, qint64 maxSize) {
  const QByteArray& source = track_ == Track::Input ? input_ : decoded_;
  const qint64 count = std::min(maxSize, length() - position_);
  if (count <= 0) {
    return 0;
  }
  std::memcpy(data, source.constData() + position_, static_cast<std::size_t>(count));
  position_ += count;
  return count;
}

qint64 PlaybackSource::writeData(const char* /*data*/, qint64 /*maxSize*/) {
  return -1;
}

}  // namespace velbrin::ui
