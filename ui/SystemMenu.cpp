#include "ui/SystemMenu.h"

#include <QAction>
#include <QCoreApplication>
#include <QMenu>
#include <QString>
#include <QWidget>

namespace velbrin::ui {

SystemMenu::SystemMenu(QWidget* window)
    : QObject(window), window_(window), menu_(new QMenu(window)) {
  AppendItem(kCloseCommand, QCoreApplication::translate("SystemMenu", "关闭(&C)"));
  window_->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(window_, &QWidget::customContextMenuRequested, this, &SystemMenu::PopUp);
}

void SystemMenu::AppendSeparator() {
  menu_->addSeparator();
}

QAction* SystemMenu::AppendItem(int command, const QString& text) {
  QAction* item = menu_->addAction(text);
  connect(item, &QAction::triggered, this, [this, command] { emit commandChosen(command); });
  return item;
}

void SystemMenu::PopUp(const QPoint& position) {
  menu_->popup(window_->mapToGlobal(position));
}

}  // namespace velbrin::ui
