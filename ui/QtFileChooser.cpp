#include "ui/QtFileChooser.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QStringList>

namespace velbrin::ui {
namespace {

bool IsPattern(const QString& name) {
  return name.contains(u'*') || name.contains(u'?');
}

// A pattern filters the list, first of the request's filters; "*.*" means every file, also those
// without a dot.
void ApplyFilters(QFileDialog& dialog, const FileChooserRequest& request) {
  QStringList filters;
  if (IsPattern(request.initialName)) {
    filters.append(request.initialName == QStringLiteral("*.*") ? QStringLiteral("*")
                                                                : request.initialName);
  } else if (!request.initialName.isEmpty()) {
    dialog.selectFile(request.initialName);
  }
  filters.append(request.moreFilters);
  if (!filters.isEmpty()) {
    dialog.setNameFilters(filters);
  }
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
  if (!request.title.isEmpty()) {
    dialog.setWindowTitle(request.title);
  }
  if (!lastFolder_.isEmpty()) {
    dialog.setDirectory(lastFolder_);
  }
  ApplyFilters(dialog, request);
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
