#include "ui/QtMessagePresenter.h"

#include <QMessageBox>

namespace velbrin::ui {

void QtMessagePresenter::Show(QWidget* owner, const QString& text) {
  QMessageBox box(QMessageBox::NoIcon, title_, text, QMessageBox::Ok, owner);
  box.exec();
}

}  // namespace velbrin::ui
