#include "ui/KeyHints.h"

#include <QStringList>

namespace velbrin::ui {
namespace {

constexpr QChar kNoBreakSpace(0x00a0);
constexpr QChar kWordJoiner(0x2060);  // no break here, and nothing shown

// The hint with no place to break: no-break spaces, and a joiner between any two characters (a
// line may otherwise break after a "/" or a "-", even before a no-break space, or between two
// Chinese characters).
QString Unbreakable(const QString& hint) {
  QString joined;
  for (qsizetype i = 0; i < hint.size(); ++i) {
    const QChar c = hint[i] == QLatin1Char(' ') ? kNoBreakSpace : hint[i];
    if (i > 0 && !hint[i].isLowSurrogate()) {
      joined.append(kWordJoiner);
    }
    joined.append(c);
  }
  return joined;
}

}  // namespace

QString KeyHintText(const QString& hints) {
  QStringList whole;
  for (const QString& hint : hints.split(QStringLiteral("   "), Qt::SkipEmptyParts)) {
    whole.append(Unbreakable(hint.trimmed()));
  }
  // The gap stays three spaces wide, with one place to break.
  return whole.join(QString(2, kNoBreakSpace) + QLatin1Char(' '));
}

}  // namespace velbrin::ui
