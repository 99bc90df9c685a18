// The entry-method and language windows on the new client's road, driven by keys under the
// offscreen platform, with small question databases built here and a real client file.
#include <QApplication>
#include <QDir>
#include <QPushButton>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTest>

#include "common/Fixtures.h"
#include "common/UiFixture.h"
#include "shell/ClientRoads.h"
#include "supervisor/SecretCode.h"
#include "onscreen/frmSelectEntryMethod.h"

using namespace voxa;

namespace {
using Step = std::function<void(QWidget*)>;

// Each step acts on the next modal window that opens, in order.
void Script(std::vector<Step> steps) {
  // An empty list ends the chain, and no handler is armed.
  if (steps.empty()) return;
  // Copies the steps by value, so each handler owns the rest of the list.
  WhenModal([steps](QWidget* w) mutable {
    Step first = steps.front();
    steps.erase(steps.begin());
    // Re-arms for the remaining steps before running this one, because the step's keys may open
    // and block in the next modal window, which must already have its handler.
    Script(steps);
    first(w);
  });
}

void Enter(const QString& text) {
  TypeText(text);
  PressKey(Qt::Key_Return);
}

// A question database holding empty tables with these names, in this order.
void MakeDatabase(const QString& path, const QStringList& tables) {
  {
    // A named connection inside its own scope: the handle is gone before removeDatabase, so Qt
    // does not report it as still in use.
    QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "build-questions");
    db.setDatabaseName(path);
    if (!db.open()) qFatal("cannot build the test database");
    QSqlQuery q(db);
    for (const QString& t : tables)
      if (!q.exec(QStringLiteral("CREATE TABLE \"%1\" (Question TEXT)").arg(t))) qFatal("cannot create a table");
    db.close();
  }
  QSqlDatabase::removeDatabase("build-questions");
}

struct RoadFixture : UiFixture {
  // Built from the fixture's ui. The constructor then replaces the presentation and answer-entry
  // roads with recorders.
  NewClientRoads roads = MakeNewClientRoads(ui);
  QStringList presented;
  int answerEntries = 0;
  QStringList windows;  // object names of the modal windows met, in order

  RoadFixture() {
    LoadClients({SampleClient("Ann"), SampleClient("Bob")});
    // Records each language the presentation road receives instead of presenting.
    roads.Presentation = [this](QWidget*, const QString& language) { presented << language; };
    roads.AnswerEntry = [this](QWidget*) { ++answerEntries; };
  }
  void UseTables(const QStringList& tables) {
    state.DatabasePath = QDir(dataDir.path()).filePath("questions.db");
    MakeDatabase(state.DatabasePath, tables);
  }
  QByteArray FileBytes() const { return ReadFileBytes(ClientFile::PathIn(dataDir.path())); }
  void Run(std::vector<Step> steps) {
    for (Step& s : steps)
      s = [this, s](QWidget* w) {
        windows << w->objectName();
        s(w);
      };
    Script(std::move(steps));
    // The entry-method window is itself the first modal window, so steps[0] acts on it.
    frmSelectEntryMethod window(ui, roads);
    window.exec();
  }
};

// The steps of the entry-method window and the client form for the onscreen road.
Step ChooseOnscreen() {
  // Return takes the first choice, which is Onscreen Presentation.
  return [](QWidget*) { PressKey(Qt::Key_Return); };
}
Step FillClientForm() {
  return [](QWidget*) {
    // Seven fields, each ended by Enter, then a final Return. "04152011" is stored as the date of
    // birth 04/15/2011.
    for (const char* field : {"Cy", "1", "15", "1", "04152011", "1", "4"}) Enter(field);
    PressKey(Qt::Key_Return);
  };
}
Step SecretCodeEntry(const QString& code) {
  return [code](QWidget*) {
    Enter(code);
    PressKey(Qt::Key_Return);
  };
}
// The accepted code is the lowercase form of the default letter.
const QString kRightCode = QString(QChar(SecretCode::kDefaultLetter)).toLower();
}  // namespace

class tst_EntryMethod : public QObject {
  Q_OBJECT
 private slots:
  void languages_data();
  void languages();
  void noLanguage_data();
  void noLanguage();
  void cancelLanguage();
  void paperRoadCancelledAtClientForm();
  void secretCodeOnlyWayOut();
  void entryMethodButtons();
};

void tst_EntryMethod::languages_data() {
  QTest::addColumn<QStringList>("tables");
  QTest::addColumn<QStringList>("buttons");  // empty: no language window
  QTest::addColumn<QString>("presented");
  // ScanItem is not a language. With one language no language window opens, and with two the
  // buttons follow table order.
  QTest::newRow("English only") << QStringList{"ScanItem", "English"} << QStringList{} << "English";
  QTest::newRow("Spanish before English")
      << QStringList{"Spanish", "ScanItem", "English"} << QStringList{"Spanish", "English"} << "Spanish";
  // Table names must match exactly: "english" counts as no language, so Spanish is presented
  // alone.
  QTest::newRow("english is no language") << QStringList{"english", "Spanish"} << QStringList{} << "Spanish";
}

void tst_EntryMethod::languages() {
  QFETCH(QStringList, tables);
  QFETCH(QStringList, buttons);
  QFETCH(QString, presented);
  RoadFixture f;
  f.UseTables(tables);
  QStringList captions;
  QString helpOnFirst;
  std::vector<Step> steps{ChooseOnscreen(), FillClientForm()};
  if (!buttons.isEmpty())
    steps.push_back([&](QWidget* w) {
      for (int i = 0; i < 3; ++i) {
        // Only the visible slots among the three are counted as captions.
        auto* b = Find<QPushButton>(w, QStringLiteral("cmdMenuChoice_%1").arg(i));
        if (b->isVisibleTo(w)) captions << b->text();
      }
      helpOnFirst = Find<QLabel>(w, "MsgPanel")->text();
      PressKey(Qt::Key_Return);
    });
  steps.push_back(SecretCodeEntry(kRightCode));
  f.Run(steps);
  QCOMPARE(captions, buttons);
  QCOMPARE(f.presented, QStringList{presented});
  QCOMPARE(f.windows.contains("frmSelectLanguage"), !buttons.isEmpty());
  if (!buttons.isEmpty()) QCOMPARE(helpOnFirst, "Present in " + buttons.front());
  QCOMPARE(f.dialogs.Texts(), QStringList{"The test will begin as soon as you press the Enter key."});
  QCOMPARE(f.dialogs.shown[0].title, QString("Presentation Note"));
}

void tst_EntryMethod::noLanguage_data() {
  QTest::addColumn<QStringList>("tables");  // empty: no database file at all
  // With wrongly cased names only, no table counts as a language.
  QTest::newRow("no language table") << QStringList{"ScanItem", "english", "SPANISH"};
  QTest::newRow("no database") << QStringList{};
}

void tst_EntryMethod::noLanguage() {
  QFETCH(QStringList, tables);
  RoadFixture f;
  if (tables.isEmpty())
    f.state.DatabasePath = QDir(f.dataDir.path()).filePath("missing.db");
  else
    f.UseTables(tables);
  const QByteArray before = f.FileBytes();
  f.Run({ChooseOnscreen(), FillClientForm()});
  // The road stops after the client form, with no language window and no secret-code prompt.
  QCOMPARE(f.windows, (QStringList{"frmSelectEntryMethod", "frmClientInfo"}));
  QCOMPARE(f.dialogs.shown.size(), size_t(1));
  QCOMPARE(f.dialogs.shown[0].icon, MsgIcon::Critical);
  QCOMPARE(f.dialogs.shown[0].title, QString("Question Database"));
  QVERIFY(f.dialogs.shown[0].text.contains(QDir::toNativeSeparators(f.state.DatabasePath)));
  QVERIFY(f.presented.isEmpty());
  // The new client was not added: the current client, the count, slot 3's name and the file are
  // all unchanged.
  QCOMPARE(f.state.clients.CurrentClient, qint16(1));
  QCOMPARE(f.state.clients.ClientCount, qint16(2));
  QCOMPARE(f.state.clients.Slot(3).Trimmed(ClientField::Name), QString());
  QCOMPARE(f.FileBytes(), before);
}

void tst_EntryMethod::cancelLanguage() {
  RoadFixture f;
  f.UseTables({"English", "Spanish"});
  const QByteArray before = f.FileBytes();
  QString cancelHelp;
  f.Run({ChooseOnscreen(), FillClientForm(), [&](QWidget* w) {
           PressKey(Qt::Key_Down);
           PressKey(Qt::Key_Down);  // past the hidden third slot to Cancel Presentation
           cancelHelp = Find<QLabel>(w, "MsgPanel")->text();
           PressKey(Qt::Key_Return);
         }});
  QCOMPARE(cancelHelp, QString("Cancel presentation"));
  QVERIFY(f.presented.isEmpty());
  QCOMPARE(f.state.clients.CurrentClient, qint16(1));
  QCOMPARE(f.state.clients.Slot(3).Trimmed(ClientField::Name), QString());
  // The date of birth keyed in the form stays in slot 3 even though the name is blank.
  QCOMPARE(f.state.clients.Slot(3).Trimmed(ClientField::DOB), QString("04/15/2011"));
  QCOMPARE(f.FileBytes(), before);
  QVERIFY(f.dialogs.shown.empty());
  // The entry method, the client form and the language window.
  QCOMPARE(f.windows.size(), 3);
}

void tst_EntryMethod::paperRoadCancelledAtClientForm() {
  RoadFixture f;
  f.Run({[](QWidget*) {
           // Down picks Paper-Pencil Presentation; Escape on the client form that follows ends the
           // road before answer entry.
           PressKey(Qt::Key_Down);
           PressKey(Qt::Key_Return);
         },
         [](QWidget*) { PressKey(Qt::Key_Escape); }});
  QCOMPARE(f.windows, (QStringList{"frmSelectEntryMethod", "frmClientInfo"}));
  QCOMPARE(f.answerEntries, 0);
  QVERIFY(f.dialogs.shown.empty());
}

void tst_EntryMethod::secretCodeOnlyWayOut() {
  RoadFixture f;
  f.UseTables({"English"});
  QWidget* entryWindow = nullptr;
  QString panelDuringCode;
  bool openAfterWrong = false;
  f.Run({[&](QWidget* w) {
           entryWindow = w;
           PressKey(Qt::Key_Return);
         },
         FillClientForm(),
         [&](QWidget*) {
           // Reads the entry window's panel while the code prompt is open over it.
           panelDuringCode = Find<QLabel>(entryWindow, "MsgPanel")->text();
           // Escape does not end the prompt for good: a new input box opens, met by the next step.
           PressKey(Qt::Key_Escape);  // the prompt cancelled: it comes back
         },
         [&](QWidget*) {
           PressKey(Qt::Key_Tab);
           PressKey(Qt::Key_Tab);
           // Cancel Input brings the prompt back as well; only the right code leads on.
           PressKey(Qt::Key_Return);  // Cancel Input
         },
         SecretCodeEntry("x"),
         [&](QWidget*) {
           // After a wrong code the entry window is still open, and the prompt opens once more.
           openAfterWrong = entryWindow->isVisible();
           Enter(kRightCode);
           PressKey(Qt::Key_Return);
         }});
  QCOMPARE(f.windows, (QStringList{"frmSelectEntryMethod", "frmClientInfo", "frmMyInputBox", "frmMyInputBox",
                                   "frmMyInputBox", "frmMyInputBox"}));
  QCOMPARE(panelDuringCode, QString("Enter the secret code to continue."));
  QVERIFY(openAfterWrong);
  // The start note comes once, before the code prompt, and the wrong code adds one message.
  QCOMPARE(f.dialogs.Texts(), (QStringList{"The test will begin as soon as you press the Enter key.",
                                           "Incorrect Secret Code.  Please try again."}));
}

void tst_EntryMethod::entryMethodButtons() {
  RoadFixture f;
  QStringList helps;
  bool reviewShown = true;
  f.Run({[&](QWidget* w) {
    auto* panel = Find<QLabel>(w, "MsgPanel");
    // The fourth menu button is hidden for a new client.
    reviewShown = Find<QPushButton>(w, "cmdMenuChoice_3")->isVisibleTo(w);
    // Each Down moves on to the next visible choice. Four presses collect the help of all four
    // entries, the last being Cancel.
    for (int i = 0; i < 4; ++i) {
      helps << panel->text();
      PressKey(Qt::Key_Down);
    }
    PressKey(Qt::Key_Escape);  // as Cancel New Client Entry
  }});
  QVERIFY(!reviewShown);
  QCOMPARE(helps,
           (QStringList{"Onscreen Presentation. Enter client information then present the test on the computer.",
                        "Paper-Pencil Presentation. Manually enter test information from completed answer sheet.",
                        "Optical Scanner Presentation. Scan completed answer sheet.",
                        "Cancel. Do not enter a new client. Return to Main Menu."}));
  QCOMPARE(f.windows, QStringList{"frmSelectEntryMethod"});
  QVERIFY(f.dialogs.shown.empty());
}

QTEST_MAIN(tst_EntryMethod)
#include "tst_EntryMethod.moc"
