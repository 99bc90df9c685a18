#include "common/Fixtures.h"

#include <QApplication>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <memory>

namespace voxa {

void WhenModal(std::function<void(QWidget*)> action, int timeoutMs) {
  QPointer<QWidget> before = QApplication::activeModalWidget();
  auto timer = new QTimer;
  auto elapsed = std::make_shared<int>(0);
  QObject::connect(timer, &QTimer::timeout, [=]() mutable {
    *elapsed += 10;
    QWidget* modal = QApplication::activeModalWidget();
    if (modal && modal != before && modal->isVisible()) {
      timer->stop();
      timer->deleteLater();
      QApplication::setActiveWindow(modal);
      action(modal);
    } else if (*elapsed > timeoutMs) {
      timer->stop();
      timer->deleteLater();
      qWarning("WhenModal: no modal window opened");
    }
  });
  timer->start(10);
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
