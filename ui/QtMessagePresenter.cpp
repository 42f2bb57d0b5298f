#include "ui/QtMessagePresenter.h"

#include <QMessageBox>

namespace velbrin::ui {

void QtMessagePresenter::Show(QWidget* owner, const QString& text, const QString& detail) {
  QMessageBox box(QMessageBox::NoIcon, title_, text, QMessageBox::Ok, owner);
  box.setInformativeText(detail);
  box.exec();
}

}  // namespace velbrin::ui
