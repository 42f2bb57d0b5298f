#include "ui/DialogFont.h"

#include <QFontDatabase>
#include <array>

namespace velbrin::ui {
namespace {

// Fonts that stand in for a Chinese Windows face, best first. SimSun is the face the templates
// name; Windows lists it under its Chinese name, other systems under the English one.
constexpr std::array<const char16_t*, 5> kStandIns{
    u"SimSun", u"NSimSun", u"Noto Sans CJK SC", u"Source Han Sans SC", u"WenQuanYi Micro Hei",
};

}  // namespace

QString ChooseFontFamily(const QString& face, const QStringList& installedFamilies) {
  if (installedFamilies.contains(face, Qt::CaseInsensitive)) {
    return face;
  }
  for (const char16_t* standIn : kStandIns) {
    QString family = QString::fromUtf16(standIn);
    if (installedFamilies.contains(family, Qt::CaseInsensitive)) {
      return family;
    }
  }
  return face;
}

QFont DialogFont(const QString& face, int points) {
  QFont font(ChooseFontFamily(face, QFontDatabase::families()));
  font.setPointSize(points);
  return font;
}

}  // namespace velbrin::ui
