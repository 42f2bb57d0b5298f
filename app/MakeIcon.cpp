// Draws the application icon and writes it as velbrin.png and velbrin.ico into the folder given
// (the committed copies live in app/icons): velbrin_make_icon FOLDER.
#include <QDir>
#include <QFile>
#include <QImage>
#include <cstdio>

#include "app/ApplicationIconArt.h"
#include "app/IcoFile.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fputs("usage: velbrin_make_icon FOLDER\n", stderr);
    return 2;
  }
  const QDir folder(QString::fromLocal8Bit(argv[1]));
  const QImage icon = velbrin::app::DrawApplicationIcon();
  if (!icon.save(folder.filePath(QStringLiteral("velbrin.png")), "PNG")) {
    std::fputs("cannot write velbrin.png\n", stderr);
    return 1;
  }
  QFile ico(folder.filePath(QStringLiteral("velbrin.ico")));
  const QByteArray bytes = velbrin::app::EncodeIco(icon);
  if (!ico.open(QIODevice::WriteOnly) || ico.write(bytes) != bytes.size()) {
    std::fputs("cannot write velbrin.ico\n", stderr);
    return 1;
  }
  return 0;
}
