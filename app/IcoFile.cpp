#include "app/IcoFile.h"

#include <QImage>
#include <cstdint>

namespace velbrin::app {
namespace {

constexpr std::uint32_t kDirectorySize = 6;  // reserved, type, image count
constexpr std::uint32_t kDirectoryEntrySize = 16;
constexpr std::uint32_t kBitmapHeaderSize = 40;  // BITMAPINFOHEADER
constexpr std::uint16_t kIconType = 1;
constexpr std::uint16_t kColourBits = 24;
constexpr int kOpaqueAlpha = 128;

void PutU16(QByteArray& out, std::uint32_t value) {
  out.append(static_cast<char>(value & 0xFF));
  out.append(static_cast<char>((value >> 8) & 0xFF));
}

void PutU32(QByteArray& out, std::uint32_t value) {
  PutU16(out, value & 0xFFFF);
  PutU16(out, value >> 16);
}

// Bitmap rows are padded to whole 32-bit words.
std::uint32_t RowBytes(std::uint32_t width, std::uint32_t bitsPerPixel) {
  return (width * bitsPerPixel + 31) / 32 * 4;
}

bool Transparent(const QImage& image, int x, int y) {
  return qAlpha(image.pixel(x, y)) < kOpaqueAlpha;
}

// Rows bottom up; a transparent pixel is black, so that the mask alone decides what shows.
void PutColourRows(QByteArray& out, const QImage& image) {
  const std::uint32_t padding = RowBytes(image.width(), kColourBits) - image.width() * 3;
  for (int y = image.height() - 1; y >= 0; --y) {
    for (int x = 0; x < image.width(); ++x) {
      const QRgb pixel = Transparent(image, x, y) ? qRgb(0, 0, 0) : image.pixel(x, y);
      out.append(static_cast<char>(qBlue(pixel)));
      out.append(static_cast<char>(qGreen(pixel)));
      out.append(static_cast<char>(qRed(pixel)));
    }
    out.append(QByteArray(static_cast<qsizetype>(padding), '\0'));
  }
}

// Rows bottom up, one bit a pixel, the first pixel in the highest bit; 1 is transparent.
void PutMaskRows(QByteArray& out, const QImage& image) {
  const std::uint32_t rowBytes = RowBytes(image.width(), 1);
  for (int y = image.height() - 1; y >= 0; --y) {
    QByteArray row(static_cast<qsizetype>(rowBytes), '\0');
    for (int x = 0; x < image.width(); ++x) {
      if (Transparent(image, x, y)) {
        row[x / 8] = static_cast<char>(row[x / 8] | (0x80 >> (x % 8)));
      }
    }
    out.append(row);
  }
}

}  // namespace

QByteArray EncodeIco(const QImage& image) {
  const auto width = static_cast<std::uint32_t>(image.width());
  const auto height = static_cast<std::uint32_t>(image.height());
  const std::uint32_t pixelBytes = (RowBytes(width, kColourBits) + RowBytes(width, 1)) * height;
  const std::uint32_t imageBytes = kBitmapHeaderSize + pixelBytes;

  QByteArray out;
  PutU16(out, 0);
  PutU16(out, kIconType);
  PutU16(out, 1);
  // A side of 256 is written as 0.
  out.append(static_cast<char>(width & 0xFF));
  out.append(static_cast<char>(height & 0xFF));
  out.append('\0');  // no palette
  out.append('\0');
  PutU16(out, 1);  // planes
  PutU16(out, kColourBits);
  PutU32(out, imageBytes);
  PutU32(out, kDirectorySize + kDirectoryEntrySize);

  PutU32(out, kBitmapHeaderSize);
  PutU32(out, width);
  PutU32(out, height * 2);  // the colour rows and the mask rows together
  PutU16(out, 1);
  PutU16(out, kColourBits);
  PutU32(out, 0);  // uncompressed
  PutU32(out, pixelBytes);
  PutU32(out, 0);  // resolution and palette: unused
  PutU32(out, 0);
  PutU32(out, 0);
  PutU32(out, 0);

  PutColourRows(out, image);
  PutMaskRows(out, image);
  return out;
}

}  // namespace velbrin::app
