#pragma once
// What the benchmarks of windows share: message boxes that answer at once, and a window shown
// and made active as it is for a user, under offscreen or a real X server alike.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QWidget>

#include "widgets/Dialogs.h"

namespace voxa::bench {

class SilentDialogs : public Dialogs {
 public:
  MsgAnswer Message(QWidget*, const QString&, MsgButtons, MsgIcon, const QString&) override { return MsgAnswer::Ok; }
  int Choose(QWidget*, const QString&, const QStringList&, int escapeIndex, MsgIcon, const QString&) override {
    return escapeIndex;
  }
  QString ChooseFolder(QWidget*, const QString&, const QString&) override { return {}; }
  QString ChooseOpenFile(QWidget*, const QString&, const QString&, const QString&) override { return {}; }
  QString ChooseSaveFile(QWidget*, const QString&, const QString&, const QString&) override { return {}; }
};

// Shows the window and waits (up to a second) until it is the active one: a real X server
// makes it active only when it answers, later than show() returns.
inline void ShowActive(QWidget& window) {
  window.show();
  window.activateWindow();
  QElapsedTimer waited;
  waited.start();
  do {
    QCoreApplication::processEvents();
  } while (!window.isActiveWindow() && waited.elapsed() < 1000);
}

// The control that receives the keys: the window's focus child, which the window holds even
// while the window system has not made it active (QApplication::focusWidget() is null then).
inline QWidget* KeyTarget(QWidget& window) { return window.focusWidget() ? window.focusWidget() : &window; }

// The main() of a window benchmark: offscreen unless a platform is named (QT_QPA_PLATFORM=xcb
// under a real X server).
inline int RunWindowBenchmarks(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}

}  // namespace voxa::bench
