#pragma once
// A data folder with two clients and a new client prepared in the next slot as the client
// information form leaves it, and key helpers for the test window.
#include <QApplication>
#include <QDate>
#include <QLabel>
#include <QPlainTextEdit>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTest>

#include "common/Fixtures.h"
#include "common/UiFixture.h"
#include "onscreen/frmPresentQA.h"

namespace voxa {

struct PresentFixture : UiFixture {
  int beeps = 0;

  PresentFixture() {
    state.clock = std::make_shared<FixedClock>(QDate(2026, 5, 1));
    LoadClients({SampleClient("ALPHA ONE"), SampleClient("BETA TWO")});
    ui.beep = [this] { ++beeps; };
    PrepareNewClient();
  }

  void PrepareNewClient() {
    ClientStore& clients = state.clients;
    clients.CurrentClient = static_cast<qint16>(clients.ClientCount + 1);
    ClientRecord& r = clients.Current();
    r = SampleClient("NEW CLIENT", QString(kItemCount, '0'));
    r.Set(ClientField::Gender, "2");
    r.Set(ClientField::Race, "3");
    r.Set(ClientField::DOB, "04/15/2010");
    r.Set(ClientField::RecordDate, FormatRecordDate(state.clock->Today()));
  }

  QString ClientFile() const { return dataDir.filePath("DATA401.VOX"); }

  // Runs SQL on the fixture's own copy of the program database.
  void AlterBank(const QString& sql) {
    {
      QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "alter");
      db.setDatabaseName(program.File("VOXA_32.MDB"));
      QVERIFY(db.open());
      QSqlQuery q(db);
      QVERIFY2(q.exec(sql), qPrintable(sql));
    }
    QSqlDatabase::removeDatabase("alter");
  }
};

inline QWidget* Focused() { return QApplication::focusWidget(); }
inline QString FocusedName() { return Focused() ? Focused()->objectName() : QString(); }

// Lets queued work (the question box's focus after a choice) run.
inline void Settle() {
  for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
}

// From the question box: Down to row 0, Down to `row`, Enter.
inline void Answer(int row) {
  PressKey(Qt::Key_Down);
  for (int i = 0; i < row; ++i) PressKey(Qt::Key_Down);
  PressKey(Qt::Key_Return);
  Settle();
}

// Leaves the instruction frame showing now.
inline void LeaveInstructions() {
  PressKey(Qt::Key_Return);
  Settle();
}

// The row chosen for item k in the whole-test runs: both rows of section 1 and all four of
// section 2 are used.
inline int RowFor(int item) { return item <= kLastTrueFalseItem ? item % 2 : item % 4; }

inline QString ItemShown(QWidget* window) {
  return Find<QPlainTextEdit>(window, "txtQuestion")->toPlainText().section('.', 0, 0);
}

}  // namespace voxa
