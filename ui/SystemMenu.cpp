#include "ui/SystemMenu.h"

#include <QAction>
#include <QMenu>
#include <QString>
#include <QWidget>

namespace velbrin::ui {

SystemMenu::SystemMenu(QWidget* window)
    : QObject(window), window_(window), menu_(new QMenu(window)) {
  AppendItem(kCloseCommand, QStringLiteral("关闭(&C)"));
  window_->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(window_, &QWidget::customContextMenuRequested, this, &SystemMenu::PopUp);
}

void SystemMenu::AppendSeparator() {
  menu_->addSeparator();
}

void SystemMenu::AppendItem(int command, const QString& text) {
  QAction* item = menu_->addAction(text);
  connect(item, &QAction::triggered, this, [this, command] { emit commandChosen(command); });
}

void SystemMenu::PopUp(const QPoint& position) {
  menu_->popup(window_->mapToGlobal(position));
}

}  // namespace velbrin::ui
