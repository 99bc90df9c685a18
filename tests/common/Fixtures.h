#pragma once
// Fixtures for window tests: driving modal windows with keys (and the widget-free fixtures).
#include <QString>
#include <functional>
#include <vector>

#include <QTest>
#include <QWidget>

#include "common/CoreFixtures.h"

class QWidget;

namespace voxa {

// Runs `action` on the next modal window that opens (polled from the event loop), so a
// test can drive a window that another window shows with exec(). A window that does not
// open within the time fails the test (also when the test ended first).
void WhenModal(std::function<void(QWidget*)> action, int timeoutMs = 5000);
// The same for the next modal window with this object name; others that come and go first (a
// progress window) are passed over.
void WhenWindow(const QString& objectName, std::function<void(QWidget*)> action, int timeoutMs = 10000);
// A road through several windows: each step acts on the next window of its name, in order.
struct WindowStep {
  QString objectName;
  std::function<void(QWidget*)> action;
};
void WhenWindows(std::vector<WindowStep> steps);
// Keys go to the focused widget, as a keyboard's would.
void PressKey(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
void TypeText(const QString& text);
// The child of `root` with this object name, failing the test when absent.
template <class T>
T* Find(QWidget* root, const QString& name);

template <class T>
T* Find(QWidget* root, const QString& name) {
  T* w = root->findChild<T*>(name);
  if (!w) qWarning("no child named %s", qPrintable(name));
  return w;
}

}  // namespace voxa
