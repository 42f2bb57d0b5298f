// The preview's key hints, laid out as its word-wrapping label lays them out, at every width from
// one line down to one hint a line: each line holds whole hints only.
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <QtTest>
#include <algorithm>
#include <cmath>

#include "ui/KeyHints.h"
#include "ui/PreviewTexts.h"

namespace velbrin::ui {
namespace {

// The lines of `text` laid out `width` pixels wide, each trimmed, without its joiners.
QStringList LaidOutLines(const QString& text, int width) {
  QTextDocument document;
  document.setPlainText(text);
  document.setTextWidth(width);
  document.size();  // lays it out
  QStringList lines;
  for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
    const QTextLayout* layout = block.layout();
    for (int i = 0; i < layout->lineCount(); ++i) {
      const QTextLine line = layout->lineAt(i);
      lines.append(
          block.text().mid(line.textStart(), line.textLength()).remove(QChar(0x2060)).trimmed());
    }
  }
  return lines;
}

// The narrowest width that takes `text` on one line.
int OneLineWidth(const QString& text) {
  QTextDocument document;
  document.setPlainText(text);
  return static_cast<int>(std::ceil(document.idealWidth() + 2 * document.documentMargin()));
}

// Whether `line` is hints and gaps only (the gaps are two no-break spaces and a space).
bool HoldsWholeHints(QString line, const QStringList& hints) {
  line.replace(QChar::Nbsp, QLatin1Char(' '));
  for (const QString& part : line.split(QStringLiteral("   "), Qt::SkipEmptyParts)) {
    if (!hints.contains(part.trimmed())) {
      return false;
    }
  }
  return true;
}

class KeyHintsTest : public QObject {
  Q_OBJECT

 private slots:
  void eachLineHoldsWholeHints_data() {
    QTest::addColumn<QString>("hints");
    QTest::newRow("Chinese") << Text(PreviewText::KeyHelp);
    // The English of app/translations, where "Home/End move" broke after its slash.
    QTest::newRow("English") << QStringLiteral(
        "Space play/stop   A/B input/output   wheel or Ctrl +/- zoom   ←/→ Home/End move   "
        "drag select");
  }

  void eachLineHoldsWholeHints() {
    QFETCH(QString, hints);
    const QStringList each = hints.split(QStringLiteral("   "), Qt::SkipEmptyParts);
    const QString markup = KeyHintText(hints);
    QCOMPARE(LaidOutLines(markup, 4000).size(), 1);
    // Down to the widest hint: a line narrower than that must cut it.
    int widest = 0;
    for (const QString& hint : each) {
      widest = std::max(widest, OneLineWidth(KeyHintText(hint)));
    }
    bool wrapped = false;
    for (int width = OneLineWidth(markup); width >= widest; --width) {
      const QStringList lines = LaidOutLines(markup, width);
      wrapped = wrapped || lines.size() > 1;
      for (const QString& line : lines) {
        QVERIFY2(HoldsWholeHints(line, each),
                 qPrintable(QStringLiteral("%1 px: \"%2\"").arg(width).arg(line)));
      }
    }
    QVERIFY(wrapped);
  }
};

}  // namespace
}  // namespace velbrin::ui

QTEST_MAIN(velbrin::ui::KeyHintsTest)
#include "KeyHintsTest.moc"
