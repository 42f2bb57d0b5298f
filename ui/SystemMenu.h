#pragma once

#include <QObject>

class QAction;
class QMenu;
class QString;
class QWidget;

namespace velbrin::ui {

// A window's system menu. An application cannot reach the menu that the window manager shows on
// the caption, so the same items are offered in the window's context menu (right click), after
// the one platform item there, "close".
class SystemMenu : public QObject {
  Q_OBJECT

 public:
  static constexpr int kCloseCommand = 0xF060;

  explicit SystemMenu(QWidget* window);

  void AppendSeparator();
  // The item, for a caller that makes it checkable; choosing it emits commandChosen.
  QAction* AppendItem(int command, const QString& text);

 signals:
  void commandChosen(int command);

 private:
  void PopUp(const QPoint& position);

  QWidget* window_;
  QMenu* menu_;
};

}  // namespace velbrin::ui
