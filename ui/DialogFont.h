#pragma once

#include <QFont>
#include <QString>
#include <QStringList>

namespace velbrin::ui {

// The family to use for a template's face: the face itself or its English name when installed,
// else a CJK family that is, else the face, for the font matcher to substitute.
QString ChooseFontFamily(const QString& face, const QStringList& installedFamilies);

// The dialog font of a template: `face` at `points`, from the installed families.
QFont DialogFont(const QString& face, int points);

}  // namespace velbrin::ui
