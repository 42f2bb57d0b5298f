#include "ui/QtFileChooser.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QStringList>

namespace velbrin::ui {
namespace {

bool IsPattern(const QString& name) {
  return name.contains(u'*') || name.contains(u'?');
}

// A pattern filters the list; "*.*" means every file, also those without a dot.
void ApplyInitialName(QFileDialog& dialog, const QString& initialName) {
  if (initialName.isEmpty()) {
    return;
  }
  if (!IsPattern(initialName)) {
    dialog.selectFile(initialName);
    return;
  }
  dialog.setNameFilter(initialName == QStringLiteral("*.*") ? QStringLiteral("*") : initialName);
}

}  // namespace

std::optional<FileChoice> QtFileChooser::ChooseFile(QWidget* owner,
                                                    const FileChooserRequest& request) {
  QFileDialog dialog(owner);
  // The desktops' native open dialogs refuse a name that does not exist yet.
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  dialog.setAcceptMode(QFileDialog::AcceptOpen);
  dialog.setFileMode(QFileDialog::AnyFile);
  dialog.setDefaultSuffix(request.defaultExtension);
  if (!lastFolder_.isEmpty()) {
    dialog.setDirectory(lastFolder_);
  }
  ApplyInitialName(dialog, request.initialName);
  if (dialog.exec() != QDialog::Accepted) {
    return std::nullopt;
  }
  const QStringList files = dialog.selectedFiles();
  if (files.isEmpty()) {
    return std::nullopt;
  }
  lastFolder_ = QFileInfo(files.front()).absolutePath();
  return FileChoice::FromPath(files.front());
}

}  // namespace velbrin::ui
