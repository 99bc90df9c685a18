#include "common/Fixtures.h"

#include <QApplication>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <memory>

namespace voxa {

namespace {
void WhenModalNamed(const QString& objectName, std::function<void(QWidget*)> action, int timeoutMs) {
  QPointer<QWidget> before = QApplication::activeModalWidget();
  auto timer = new QTimer;
  auto elapsed = std::make_shared<int>(0);
  QObject::connect(timer, &QTimer::timeout, [=]() mutable {
    *elapsed += 10;
    QWidget* modal = QApplication::activeModalWidget();
    if (modal && modal != before && modal->isVisible() && (objectName.isEmpty() || modal->objectName() == objectName)) {
      timer->stop();
      timer->deleteLater();
      QApplication::setActiveWindow(modal);
      action(modal);
    } else if (*elapsed > timeoutMs) {
      timer->stop();
      timer->deleteLater();
      qWarning("WhenModal: no modal window %s opened", qPrintable(objectName));
    }
  });
  timer->start(10);
}
}  // namespace

void WhenModal(std::function<void(QWidget*)> action, int timeoutMs) {
  WhenModalNamed(QString(), std::move(action), timeoutMs);
}

void WhenWindow(const QString& objectName, std::function<void(QWidget*)> action, int timeoutMs) {
  WhenModalNamed(objectName, std::move(action), timeoutMs);
}

void WhenWindows(std::vector<WindowStep> steps) {
  if (steps.empty()) return;
  const WindowStep first = steps.front();
  steps.erase(steps.begin());
  WhenWindow(first.objectName, [first, rest = std::move(steps)](QWidget* w) mutable {
    // Awaited from this window, so the next one is told apart from it.
    WhenWindows(std::move(rest));
    first.action(w);
  });
}

void PressKey(int key, Qt::KeyboardModifiers modifiers) {
  QWidget* target = QApplication::focusWidget();
  if (!target) target = QApplication::activeWindow();
  QTest::keyClick(target, static_cast<Qt::Key>(key), modifiers);
}

void TypeText(const QString& text) {
  for (QChar c : text) {
    QWidget* target = QApplication::focusWidget();
    QTest::keyClick(target, c.toLatin1());
  }
}

}  // namespace voxa
