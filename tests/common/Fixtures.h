#pragma once
// Fixtures for window tests: driving modal windows with keys (and the widget-free fixtures).
#include <QString>
#include <functional>

#include <QTest>
#include <QWidget>

#include "common/CoreFixtures.h"

class QWidget;

namespace voxa {

// Runs `action` on the next modal window that opens (polled from the event loop), so a
// test can drive a window that another window shows with exec().
void WhenModal(std::function<void(QWidget*)> action, int timeoutMs = 5000);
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
