#include "common/Fixtures.h"

#include <QApplication>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

namespace voxa {

namespace {
// A wait for a window, remembered so that one whose window never opens fails the test that
// set it up, even when that test has already ended.
struct Wait {
  QString test;    // "function(data tag)" that waits
  QString window;  // the object name waited for, or empty for any
  bool settled = false;
};

QString CurrentTest() {
  const char* function = QTest::currentTestFunction();
  if (!function) return QString();
  const char* tag = QTest::currentDataTag();
  const QString name = QString::fromLatin1(function);
  return tag && *tag ? QStringLiteral("%1(%2)").arg(name, QString::fromLatin1(tag)) : name;
}

QString NeverOpened(const Wait& wait) {
  return QStringLiteral("WhenModal: the modal window %1 awaited by %2 never opened")
      .arg(wait.window.isEmpty() ? QStringLiteral("(any)") : wait.window, wait.test);
}

// Waits still open when the test program ends fail it: its last test ended before its window
// came, and no test function is left to record the failure in.
struct OpenWaits {
  std::vector<std::shared_ptr<Wait>> waits;
  ~OpenWaits() {
    bool failed = false;
    for (const auto& wait : waits) {
      if (wait->settled) continue;
      std::fprintf(stderr, "FAIL!  : %s\n", qPrintable(NeverOpened(*wait)));
      failed = true;
    }
    if (failed) std::_Exit(1);
  }
};
OpenWaits& Waits() {
  static OpenWaits waits;
  return waits;
}

void Fail(Wait& wait) {
  wait.settled = true;
  const QString message = NeverOpened(wait);
  if (QTest::currentTestFunction()) {
    QTest::qFail(qPrintable(message), __FILE__, __LINE__);
  } else {
    qFatal("%s", qPrintable(message));
  }
}

void WhenModalNamed(const QString& objectName, std::function<void(QWidget*)> action, int timeoutMs) {
  QPointer<QWidget> before = QApplication::activeModalWidget();
  auto wait = std::make_shared<Wait>(Wait{CurrentTest(), objectName});
  auto& waits = Waits().waits;
  std::erase_if(waits, [](const auto& w) { return w->settled; });
  waits.push_back(wait);
  auto timer = new QTimer;
  auto elapsed = std::make_shared<int>(0);
  QObject::connect(timer, &QTimer::timeout, [=]() mutable {
    *elapsed += 10;
    QWidget* modal = QApplication::activeModalWidget();
    if (modal && modal != before && modal->isVisible() && (objectName.isEmpty() || modal->objectName() == objectName)) {
      timer->stop();
      timer->deleteLater();
      wait->settled = true;
      QApplication::setActiveWindow(modal);
      action(modal);
    } else if (*elapsed > timeoutMs || CurrentTest() != wait->test) {
      timer->stop();
      timer->deleteLater();
      Fail(*wait);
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
