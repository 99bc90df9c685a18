// The paper roads from the main menu through the real windows, driven by keys under the
// offscreen platform, ending in the real client file: Edit Current Client on to the answer
// grid, and a new client keyed from a paper answer sheet.
#include <QApplication>
#include <QListWidget>
#include <QTableWidget>
#include <QTest>

#include "common/Fixtures.h"
#include "common/MainMenuFixture.h"
#include "entry/frmNewEntry.h"

using namespace voxa;

namespace {
enum { kEdit = 0, kAdd = 1 };

QString Focused() { return QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString(); }

void Enter(const QString& text) {
  TypeText(text);
  PressKey(Qt::Key_Return);
}

// From the grids with Tab to the grid window's Save button, then Save.
void Save(QWidget* grid) {
  QWidget* save = grid->findChild<QWidget*>("cmdMenuChoice_0");
  for (int i = 0; i < 10 && QApplication::focusWidget() != save; ++i) PressKey(Qt::Key_Tab);
  QCOMPARE(QApplication::focusWidget(), save);
  PressKey(Qt::Key_Return);
}

// One answer for every row of every grid, in the order they are keyed, and the 105 answers
// they make.
struct KeyedAnswers {
  QString keys;
  QString responses = QString(kItemCount, '0');
};
KeyedAnswers AnswersFor(const ResponseEntry& entry) {
  KeyedAnswers out;
  for (int g = 0; g < entry.GridCount(); ++g) {
    const AnswerGrid& grid = entry.Grid(g);
    for (int item : grid.items) {
      const QChar answer = QChar('1' + (item * 7) % grid.Columns());
      out.keys += answer;
      out.responses[item - 1] = answer;
    }
  }
  return out;
}

struct RoadFixture : MainMenuFixture {
  RoadFixture() : MainMenuFixture({SampleClient("Ann"), SampleClient("Bob"), SampleClient("Cyd")}) {
    before = FileBytes();
  }
  QByteArray before;
  QByteArray FileBytes() const { return ReadFileBytes(ClientFile::PathIn(dataDir.path())); }
  static int ResponsesAt(int slot, int item) {
    return (slot - 1) * ClientRecord::kSize + ClientRecord::Layout(ClientField::Responses).offset + item - 1;
  }
};
}  // namespace

class tst_ClientRoads : public QObject {
  Q_OBJECT
 private slots:
  void editCurrentClientChangesTwoAnswers();
  void paperRoadAddsClient();
};

void tst_ClientRoads::editCurrentClientChangesTwoAnswers() {
  RoadFixture f;
  std::vector<int> changed;
  WhenWindows({{"frmClientInfo", [](QWidget*) { PressKey(Qt::Key_Return); }},  // Information OK
               {"frmNewEntry", [&](QWidget* w) {
                  const AnswerGrid& first = qobject_cast<frmNewEntry*>(w)->entry()->Grid(0);
                  changed = {first.items[0], first.items[1]};
                  TypeText("22");
                  Save(w);
                }}});
  f.window->nameList()->setFocus();
  PressKey(Qt::Key_Home);
  PressKey(Qt::Key_Down);  // Bob
  PressKey(Qt::Key_Tab);
  QCOMPARE(Focused(), QString("cmdMenuChoice_%1").arg(kEdit));
  PressKey(Qt::Key_Return);

  QCOMPARE(changed.size(), size_t(2));
  QByteArray expected = f.before;
  for (int item : changed) expected[RoadFixture::ResponsesAt(2, item)] = '2';
  QCOMPARE(f.FileBytes(), expected);
  QCOMPARE(f.state.clients.ClientCount, qint16(3));
  QVERIFY(f.window->isVisible());
}

void tst_ClientRoads::paperRoadAddsClient() {
  RoadFixture f;
  KeyedAnswers answers;
  QStringList windows;
  WhenWindows({{"frmSelectEntryMethod",
                [&](QWidget* w) {
                  windows << w->objectName();
                  PressKey(Qt::Key_Down);  // Enter Test Data from Answer Sheet
                  PressKey(Qt::Key_Return);
                }},
               {"frmClientInfo",
                [&](QWidget* w) {
                  windows << w->objectName();
                  for (const char* field : {"Dee", "123", "15", "2", "04152011", "3", "5"}) Enter(field);
                  PressKey(Qt::Key_Return);  // Information OK
                }},
               {"frmNewEntry", [&](QWidget* w) {
                  windows << w->objectName();
                  answers = AnswersFor(*qobject_cast<frmNewEntry*>(w)->entry());
                  TypeText(answers.keys);  // one burst, as fast typing gives
                  Save(w);
                }}});
  f.Button(kAdd)->setFocus();
  PressKey(Qt::Key_Return);

  QCOMPARE(windows, (QStringList{"frmSelectEntryMethod", "frmClientInfo", "frmNewEntry"}));
  QCOMPARE(answers.keys.size(), kItemCount);
  QCOMPARE(f.state.clients.ClientCount, qint16(4));
  const QByteArray file = f.FileBytes();
  QCOMPARE(file.size(), 4 * ClientRecord::kSize);
  QCOMPARE(file.left(3 * ClientRecord::kSize), f.before);
  const ClientRecord added = ClientRecord::FromBytes(file.mid(3 * ClientRecord::kSize));
  QCOMPARE(added.Trimmed(ClientField::Name), QString("Dee"));
  QCOMPARE(added.Trimmed(ClientField::SSN), QString("123"));
  QCOMPARE(added.Trimmed(ClientField::DOB), QString("04/15/2011"));
  QCOMPARE(added.Responses(), answers.responses);
  QCOMPARE(f.window->nameList()->count(), 4);
  QVERIFY(f.window->nameList()->item(3)->text().startsWith("4-Dee"));
}

QTEST_MAIN(tst_ClientRoads)
#include "tst_ClientRoads.moc"
