// The application icon: the committed images are what the drawing code draws, in the colours and
// places it promises.
#include <QBuffer>
#include <QImageReader>
#include <QtTest>
#include <set>

#include "app/ApplicationIconArt.h"
#include "app/IcoFile.h"
#include "ui/AppResources.h"
#include "ui/ResourceIcon.h"

namespace velbrin::app {
namespace {

constexpr QRgb kBlue = qRgb(92, 193, 255);
constexpr QRgb kRed = qRgb(255, 0, 0);

QImage Argb(const QImage& image) {
  return image.convertToFormat(QImage::Format_ARGB32);
}

}  // namespace

class ApplicationIconTest : public QObject {
  Q_OBJECT

 private slots:
  void theCommittedImageIsTheDrawing() {
    const QImage committed(QStringLiteral(":/icons/128.png"));
    QVERIFY2(!committed.isNull(), "icon resource 128 is missing");
    QCOMPARE(Argb(committed), DrawApplicationIcon());
    QVERIFY(!ui::LoadIconResource(ui::kApplicationIcon).isNull());
  }

  void fourTilesOnATransparentGround() {
    const QImage icon = DrawApplicationIcon();
    QCOMPARE(icon.size(), QSize(kIconSide, kIconSide));
    std::set<QRgb> colours;
    for (int y = 0; y < icon.height(); ++y) {
      for (int x = 0; x < icon.width(); ++x) {
        colours.insert(icon.pixel(x, y));
      }
    }
    QCOMPARE(colours, (std::set<QRgb>{qRgba(0, 0, 0, 0), kBlue | 0xFF000000u, kRed | 0xFF000000u}));
    const int quarter = kIconSide / 4;
    const int last = kIconSide - 1;
    QCOMPARE(icon.pixel(quarter, quarter), kBlue | 0xFF000000u);
    QCOMPARE(icon.pixel(last - quarter, quarter), kRed | 0xFF000000u);
    QCOMPARE(icon.pixel(quarter, last - quarter), kBlue | 0xFF000000u);
    QCOMPARE(icon.pixel(last - quarter, last - quarter), kBlue | 0xFF000000u);
    for (QPoint corner : {QPoint(0, 0), QPoint(last, 0), QPoint(0, last), QPoint(last, last)}) {
      QCOMPARE(qAlpha(icon.pixel(corner)), 0);
    }
    // The gap between the tiles crosses the centre.
    QCOMPARE(qAlpha(icon.pixel(kIconSide / 2, kIconSide / 2)), 0);
  }

  // Qt's reader leaves the mask of a 24-bit icon aside, so the mask is read here bit by bit.
  void theIcoFileHoldsTheColoursAndTheMask() {
    const QImage icon = DrawApplicationIcon();
    QByteArray bytes = EncodeIco(icon);
    auto u16 = [&bytes](int offset) {
      return static_cast<int>(static_cast<quint8>(bytes[offset]) |
                              static_cast<quint8>(bytes[offset + 1]) << 8);
    };
    QCOMPARE(u16(2), 1);    // an icon
    QCOMPARE(u16(4), 1);    // of one image
    QCOMPARE(u16(12), 24);  // colour bits, in the directory entry
    // The directory, the bitmap header, 48 rows of 144 colour bytes, 48 rows of 8 mask bytes.
    const int maskStart = 22 + 40 + 48 * 144;
    QCOMPARE(bytes.size(), maskStart + 48 * 8);

    QBuffer buffer(&bytes);
    QImageReader reader(&buffer, "ico");
    const QImage colours = Argb(reader.read());
    QVERIFY2(!colours.isNull(), qPrintable(reader.errorString()));
    for (int y = 0; y < kIconSide; ++y) {
      for (int x = 0; x < kIconSide; ++x) {
        const bool transparent = qAlpha(icon.pixel(x, y)) == 0;
        // Rows bottom up, the first pixel in the highest bit.
        const auto maskByte =
            static_cast<quint8>(bytes[maskStart + (kIconSide - 1 - y) * 8 + x / 8]);
        const bool masked = (maskByte & (0x80 >> (x % 8))) != 0;
        QCOMPARE(masked, transparent);
        QCOMPARE(colours.pixel(x, y), transparent ? qRgb(0, 0, 0) : icon.pixel(x, y));
      }
    }
  }
};

}  // namespace velbrin::app

QTEST_MAIN(velbrin::app::ApplicationIconTest)
#include "ApplicationIconTest.moc"
