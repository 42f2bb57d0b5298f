#pragma once

#include <QApplication>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <memory>

namespace velbrin::testing {

// Hands the next modal window to `handle` once it is shown, from inside the event loop that the
// window's exec() runs; `handle` should close it, and the window is closed for it when a failed
// check returned early. Gives up after about five seconds, so a modal that never opens fails the
// test instead of leaving a timer behind.
inline void WhenModalShows(std::function<void(QWidget*)> handle) {
  constexpr int kIntervalMs = 5;
  constexpr int kMaxTries = 1000;
  auto* timer = new QTimer;
  auto tries = std::make_shared<int>(0);
  QObject::connect(timer, &QTimer::timeout, [timer, tries, handle = std::move(handle)] {
    QWidget* modal = QApplication::activeModalWidget();
    const bool shown = modal != nullptr && modal->isVisible();
    if (!shown && ++*tries < kMaxTries) {
      return;
    }
    timer->stop();
    timer->deleteLater();
    if (!shown) {
      return;
    }
    QPointer<QWidget> guard(modal);
    handle(modal);
    if (guard && guard->isVisible()) {
      guard->close();
    }
  });
  timer->start(kIntervalMs);
}

}  // namespace velbrin::testing
