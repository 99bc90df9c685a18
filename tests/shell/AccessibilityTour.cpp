// Walks the main roads through the real windows under a real X display, for the accessibility
// walk (accessibility_walk.py): at each window it prints "window TAG<Tab>TITLE" and waits,
// with the event loop running so that a screen reader's questions are answered, for a line on
// its standard input: "next" goes on, "keys TEXT" types TEXT into the focused control and
// prints "typed". It ends with "done" and exit code 0.
#include <QApplication>
#include <QKeyEvent>
#include <QListWidget>
#include <QSocketNotifier>
#include <QTest>
#include <QTimer>
#include <cstdio>
#include <iostream>
#include <string>

#include "common/Fixtures.h"
#include "common/MainMenuFixture.h"
#include "shell/SupervisorSteps.h"

using namespace voxa;

namespace {

enum { kEdit = 0, kAdd = 1, kSupervisor = 2 };

void Say(const QString& line) { std::cout << line.toStdString() << std::endl; }

void Type(const QString& text);

// Lets the walk look at the window until it says "next". A window not made active here must
// become active of itself (as the main menu after a dialog closes, with no window manager).
void Pause(const QString& tag, QWidget* window, bool activate = true) {
  if (activate) QApplication::setActiveWindow(window);
  for (int waited = 0; waited < 3000 && !window->isActiveWindow(); waited += 50) QTest::qWait(50);
  QTest::qWait(300);  // activation and focus reach the accessibility bus first
  Say("window " + tag + '\t' + window->windowTitle());
  QEventLoop loop;
  QSocketNotifier input(fileno(stdin), QSocketNotifier::Read);
  QObject::connect(&input, &QSocketNotifier::activated, &loop, [&] {
    std::string line;
    if (!std::getline(std::cin, line)) {
      Say("stdin closed");
      std::exit(3);
    }
    const QString command = QString::fromStdString(line);
    if (command == "next") {
      loop.quit();
    } else if (command.startsWith("keys ")) {
      Type(command.mid(5));
      QTest::qWait(300);
      Say("typed");
    } else {
      Say("unknown command " + command);
    }
  });
  loop.exec();
}

// As Escape does, whichever control has the focus.
void Close(QWidget* window) { QMetaObject::invokeMethod(window, "reject", Qt::QueuedConnection); }

// Keys as a keyboard gives them, with their X key symbols: the accessibility bus hands every
// key to a running screen reader, which reads the symbol.
quint32 KeySymbol(int key, const QString& text) {
  switch (key) {
    case Qt::Key_Return:
      return 0xff0d;
    case Qt::Key_Escape:
      return 0xff1b;
    case Qt::Key_Tab:
      return 0xff09;
    case Qt::Key_Home:
      return 0xff50;
    case Qt::Key_F10:
      return 0xffc7;
    default:
      return text.isEmpty() ? 0 : text.at(0).unicode();  // Latin-1 symbols are their characters
  }
}

void Key(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier, const QString& text = QString()) {
  QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : QApplication::activeWindow();
  if (!target) {
    Say("no window has the focus");
    std::exit(4);
  }
  const quint32 symbol = KeySymbol(key, text);
  QKeyEvent press(QEvent::KeyPress, key, modifiers, 0, symbol, 0, text);
  QApplication::sendEvent(target, &press);
  QKeyEvent release(QEvent::KeyRelease, key, modifiers, 0, symbol, 0, text);
  QApplication::sendEvent(QApplication::focusWidget() ? QApplication::focusWidget() : target, &release);
}

void Type(const QString& text) {
  for (QChar c : text) Key(c.toUpper().unicode(), Qt::NoModifier, QString(c));
}

void Enter(const QString& text) {
  Type(text);
  Key(Qt::Key_Return);
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  app.setApplicationName("VOXA");
  MainMenuFixture f({SampleClient("Ann"), SampleClient("Bob"), SampleClient("Cyd")});
  f.window->setWindowTitle("VOXA");
  Pause("main-menu", f.window.get());

  // Add New Client: the onscreen road as far as item 1 of the test, then the emergency exit.
  WhenWindows({{"frmSelectEntryMethod",
                [](QWidget* w) {
                  Pause("entry-method", w);
                  Key(Qt::Key_Return);  // Administer Test to Client
                }},
               {"frmClientInfo",
                [](QWidget* w) {
                  Pause("client-form", w);
                  for (const char* field : {"Dee", "123", "15", "2", "04152011", "3", "5"}) Enter(field);
                  Key(Qt::Key_Return);  // Information OK
                }},
               {"frmSelectLanguage",
                [](QWidget* w) {
                  Pause("language", w);
                  Key(Qt::Key_Return);  // English
                }},
               {"frmPresentQA",
                [](QWidget* w) {
                  QTest::qWait(300);
                  Key(Qt::Key_Return);  // past the introduction
                  Key(Qt::Key_Return);  // past the first instructions: item 1
                  Pause("presentation", w);
                  Key(Qt::Key_F10, Qt::ShiftModifier | Qt::AltModifier);  // the emergency exit
                }},
               {"frmMyInputBox", [](QWidget* w) {
                  Pause("secret-code", w);
                  Enter("V");
                  Key(Qt::Key_Return);  // Information OK
                }}});
  f.Button(kAdd)->setFocus();
  Key(Qt::Key_Return);
  Pause("focus-return", f.window.get(), false);

  // Supervisor Options, with the report view and the verification it opens.
  WhenWindow("frmSupervisorOptions", [&f](QWidget* w) {
    Pause("supervisor", w);
    const SupervisorRoads roads = MakeSupervisorRoads(f.ui);
    WhenWindow("frmViewReport", [](QWidget* report) {
      Pause("report-view", report);
      Close(report);
    });
    roads.ViewReport(w);
    WhenWindow("frmVerify", [](QWidget* verify) {
      Pause("verification", verify);
      Close(verify);
    });
    roads.VerifyData(w);
    Close(w);
  });
  f.Button(kSupervisor)->setFocus();
  Key(Qt::Key_Return);

  for (int waited = 0; waited < 3000 && !f.window->isActiveWindow(); waited += 50) QTest::qWait(50);
  QApplication::setActiveWindow(f.window.get());

  // Edit Current Client on to the answer grids; the answers keyed there are not saved.
  WhenWindows({{"frmClientInfo", [](QWidget*) { Key(Qt::Key_Return); }}, {"frmNewEntry", [&f](QWidget* w) {
                                                                            Pause("grid", w);
                                                                            // Yes to discarding the keyed answers.
                                                                            f.dialogs.answers.push_back(MsgAnswer::Yes);
                                                                            Key(Qt::Key_Escape);
                                                                          }}});
  f.window->nameList()->setFocus();
  Key(Qt::Key_Home);
  Key(Qt::Key_Tab);
  Key(Qt::Key_Return);  // Edit Current Client
  Say("done");
  return 0;
}
