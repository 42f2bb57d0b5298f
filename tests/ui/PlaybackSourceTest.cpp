// What the audio sink reads from the preview: the chosen track's bytes, from the position on.
#include <QAudioDevice>
#include <QtTest>
#include <vector>

#include "ui/PlaybackSource.h"
#include "ui/PreviewPlayer.h"
#include "ui/PreviewTexts.h"

namespace velbrin::ui {
namespace {

using Track = PlaybackSource::Track;

constexpr qsizetype kLength = 1000;

QByteArray Ramp(int offset) {
  QByteArray bytes(kLength, '\0');
  for (qsizetype i = 0; i < kLength; ++i) {
    bytes[i] = static_cast<char>((i * 7 + offset) % 256);
  }
  return bytes;
}

}  // namespace

class PlaybackSourceTest : public QObject {
  Q_OBJECT

 private slots:
  // Reads in chunks of `chunk` bytes, switching once `switchAt` bytes are read; `startAt` is
  // where playback began.
  void aSwitchKeepsThePosition_data() {
    QTest::addColumn<int>("startAt");
    QTest::addColumn<int>("switchAt");
    QTest::addColumn<int>("chunk");
    QTest::addColumn<int>("from");  // Track
    QTest::newRow("result to original, mid-clip") << 0 << 400 << 100 << int(Track::Decoded);
    QTest::newRow("original to result, odd chunks") << 0 << 399 << 133 << int(Track::Input);
    QTest::newRow("from a marked position") << 250 << 600 << 64 << int(Track::Input);
    QTest::newRow("at the very start") << 0 << 0 << 512 << int(Track::Decoded);
    QTest::newRow("at the very end") << 0 << int(kLength) << 1000 << int(Track::Input);
  }
  void aSwitchKeepsThePosition() {
    QFETCH(int, startAt);
    QFETCH(int, switchAt);
    QFETCH(int, chunk);
    QFETCH(int, from);
    const QByteArray input = Ramp(0);
    const QByteArray decoded = Ramp(3);
    PlaybackSource source(input, decoded);
    const auto first = static_cast<Track>(from);
    const Track second = first == Track::Input ? Track::Decoded : Track::Input;
    source.SetTrack(first);
    source.SetPosition(startAt);

    QByteArray heard;
    while (heard.size() + startAt < switchAt) {
      heard += source.read(std::min<qint64>(chunk, switchAt - startAt - heard.size()));
    }
    QCOMPARE(source.position(), qint64(switchAt));
    source.SetTrack(second);
    for (QByteArray part = source.read(chunk); !part.isEmpty(); part = source.read(chunk)) {
      heard += part;
    }
    const QByteArray& a = first == Track::Input ? input : decoded;
    const QByteArray& b = second == Track::Input ? input : decoded;
    QCOMPARE(heard, a.mid(startAt, switchAt - startAt) + b.mid(switchAt));
    QCOMPARE(source.bytesAvailable(), 0);
    QVERIFY(source.read(10).isEmpty());
  }

  void positionsOutsideTheClipAreClamped() {
    PlaybackSource source(Ramp(0), Ramp(1));
    source.SetPosition(-5);
    QCOMPARE(source.position(), 0);
    source.SetPosition(kLength + 5);
    QCOMPARE(source.position(), kLength);
    QCOMPARE(source.bytesAvailable(), 0);
  }

  void withoutADeviceNothingPlays() {
    QCOMPARE(PreviewPlayer::WhyNotPlayable(QAudioDevice()),
             std::optional<QString>(Text(PreviewText::NoAudioDevice)));
    PreviewPlayer player{QAudioDevice()};
    player.SetTracks(Ramp(0), Ramp(1));
    player.Play(Track::Input, 0);
    QVERIFY(!player.Playing());
  }
};

}  // namespace velbrin::ui

QTEST_MAIN(velbrin::ui::PlaybackSourceTest)
#include "PlaybackSourceTest.moc"
