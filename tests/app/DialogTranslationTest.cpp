// The dialog's translation is complete: lupdate, run over today's sources, finds exactly the
// texts the committed .ts holds, and each has a finished translation.
#include <QProcess>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <QtTest>
#include <map>
#include <set>
#include <utility>

namespace {

// (context, source) and the translation, with whether it is finished.
struct Entry {
  QString translation;
  bool finished = false;
};
using Catalogue = std::map<std::pair<QString, QString>, Entry>;

Catalogue Read(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) {
    return {};
  }
  Catalogue entries;
  QXmlStreamReader xml(&file);
  QString context;
  QString source;
  while (!xml.atEnd()) {
    if (!xml.readNextStartElement()) {
      continue;
    }
    if (xml.name() == u"name") {
      context = xml.readElementText();
    } else if (xml.name() == u"source") {
      source = xml.readElementText();
    } else if (xml.name() == u"translation") {
      const bool finished = xml.attributes().value(QStringLiteral("type")).isEmpty();
      entries[{context, source}] = {xml.readElementText(), finished};
    }
  }
  return entries;
}

}  // namespace

class DialogTranslationTest : public QObject {
  Q_OBJECT

 private slots:
  void everyTextHasItsEnglish() {
    const QString committed = QStringLiteral(VELBRIN_SOURCE_DIR "/app/translations/velbrin_en.ts");
    QTemporaryDir dir;
    const QString fresh = dir.filePath(QStringLiteral("velbrin_en.ts"));
    QProcess lupdate;
    lupdate.start(
        QStringLiteral(VELBRIN_LUPDATE),
        {QStringLiteral(VELBRIN_SOURCE_DIR "/ui"), QStringLiteral(VELBRIN_SOURCE_DIR "/app"),
         QStringLiteral("-extensions"), QStringLiteral("cpp"), QStringLiteral("-ts"), fresh});
    QVERIFY(lupdate.waitForFinished(60000));
    QCOMPARE(lupdate.exitCode(), 0);

    const Catalogue found = Read(fresh);
    const Catalogue translated = Read(committed);
    QVERIFY(!found.empty());
    for (const auto& [key, entry] : found) {
      const auto it = translated.find(key);
      QVERIFY2(it != translated.end(),
               qPrintable(key.first + QStringLiteral(": not in the .ts: ") + key.second));
      QVERIFY2(it->second.finished && !it->second.translation.isEmpty(),
               qPrintable(key.first + QStringLiteral(": unfinished: ") + key.second));
    }
    for (const auto& [key, entry] : translated) {
      QVERIFY2(found.contains(key),
               qPrintable(key.first + QStringLiteral(": no longer in the sources: ") + key.second));
    }
  }
};

QTEST_APPLESS_MAIN(DialogTranslationTest)
#include "DialogTranslationTest.moc"
