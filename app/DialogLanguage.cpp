#include "app/DialogLanguage.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QStringList>
#include <QTranslator>

namespace velbrin::app {
namespace {

// The languages the dialog's texts exist in: the original and its translation.
bool IsChinese(const QString& uiLanguage) {
  return uiLanguage.startsWith(QStringLiteral("zh"));
}

bool IsEnglish(const QString& uiLanguage) {
  return uiLanguage.startsWith(QStringLiteral("en"));
}

// Owned by the application, which consults them until it ends.
void InstallTranslator(const QString& name, const QString& folder) {
  auto* translator = new QTranslator(QCoreApplication::instance());
  if (translator->load(name, folder)) {
    QCoreApplication::installTranslator(translator);
  } else {
    delete translator;
  }
}

}  // namespace

platform::Language DialogLanguageOf(const QLocale& system) {
  if (system.language() == QLocale::C) {
    return platform::Language::Chinese;
  }
  for (const QString& uiLanguage : system.uiLanguages()) {
    if (IsEnglish(uiLanguage)) {
      return platform::Language::English;
    }
    if (IsChinese(uiLanguage)) {
      return platform::Language::Chinese;
    }
  }
  return platform::Language::Chinese;
}

void UseDialogLanguage(platform::Language language, const std::filesystem::path& localeFolder) {
  const bool english = language == platform::Language::English;
  // The program's texts are written in Chinese: only English needs a translation.
  if (english) {
    InstallTranslator(QStringLiteral("velbrin_en"), QStringLiteral(":/i18n"));
  }
  InstallTranslator(english ? QStringLiteral("qtbase_en") : QStringLiteral("qtbase_zh_CN"),
                    QLibraryInfo::path(QLibraryInfo::TranslationsPath));
  platform::UseLanguage(language, localeFolder);
}

}  // namespace velbrin::app
