// The program database as built from data/db, opened from a copy of the program folder.
#include <QFile>
#include <QTest>

#include "base/ProgramDb.h"
#include "common/CoreFixtures.h"

using namespace voxa;

class tst_ProgramDb : public QObject {
  Q_OBJECT
 private slots:
  void languageTablesInStoredOrder();
  void questionBankShape_data();
  void questionBankShape();
  void movementAndUpdate();
  void unknownTablesAndFilesAreErrors();
};

void tst_ProgramDb::languageTablesInStoredOrder() {
  ProgramFolder program;
  auto db = ProgramDb::Open(program.File("VOXA_32.MDB"));
  // The message is built only when the open failed, so a failing run shows the reason the database
  // could not be opened.
  QVERIFY2(db.ok(), qPrintable(db.ok() ? QString() : db.error().message));
  const QStringList names = (*db)->TableNames();
  QVERIFY(names.size() >= 2);
  // Only the first two names are fixed, in this order; other tables, such as the ScanItem table
  // that tst_ProgramFolder reads, may follow them.
  QCOMPARE(names.mid(0, 2), (QStringList{"English", "Spanish"}));
}

// Runs questionBankShape once for each language table.
void tst_ProgramDb::questionBankShape_data() {
  QTest::addColumn<QString>("table");
  QTest::newRow("English") << "English";
  QTest::newRow("Spanish") << "Spanish";
}

void tst_ProgramDb::questionBankShape() {
  QFETCH(QString, table);
  ProgramFolder program;
  auto db = ProgramDb::Open(program.File("VOXA_32.MDB"));
  QVERIFY(db.ok());
  // The recordset starts on its first record, as the checks in movementAndUpdate show, so the loop
  // below begins with ID 1.
  auto rs = (*db)->OpenRecordset(table);
  QVERIFY(rs.ok());
  Recordset& r = **rs;
  QCOMPARE(r.RecordCount(), 105);
  int item = 0;
  // item counts the records visited, so the IDs must run 1, 2, … 105 with no gap and in cursor
  // order.
  for (r.MoveFirst(); !r.AfterLast(); r.MoveNext()) {
    ++item;
    QCOMPARE(r.Value("ID").toInt(), item);
    QCOMPARE(r.Value("id").toInt(), item);  // field names without regard to case
    QVERIFY(!r.Value("TestQuestion").toString().isEmpty());
    QVERIFY(!r.Value("ANSWER1").isNull());
    QVERIFY(!r.Value("Answer2").isNull());
    // Answers 3 and 4 are empty exactly for items 1 to 97: item 97 must give null and item 98 must
    // give a value.
    QCOMPARE(r.Value("ANSWER3").isNull(), item <= 97);
    QCOMPARE(r.Value("ANSWER4").isNull(), item <= 97);
    // ANSWER5 is empty on every shipped row; movementAndUpdate fills it only in its own copy.
    QVERIFY(r.Value("ANSWER5").isNull());
    QVERIFY(!r.Value("QuestionAudio").toString().trimmed().isEmpty());
  }
  // Shows that the loop reached the last record instead of stopping early at AfterLast.
  QCOMPARE(item, 105);
  // True or Yes is always the first answer of a statement; in Spanish the word the section 1
  // instructions use, «Cierto».
  r.MoveFirst();
  const QStringList first =
      table == "English" ? QStringList{"True", "Yes"} : QStringList{"Cierto", QString::fromUtf8("Sí")};
  // Only the first record is checked against the words allowed for its language.
  QVERIFY(first.contains(r.Value("ANSWER1").toString()));
}

void tst_ProgramDb::movementAndUpdate() {
  ProgramFolder program;
  {
    // These handles end with the block before the database is opened again below, so the checks
    // there read what was stored, not what this recordset holds.
    auto db = ProgramDb::Open(program.File("VOXA_32.MDB"));
    auto rs = (*db)->OpenRecordset("English");
    Recordset& r = **rs;
    // A freshly opened recordset stands on its first record, not before it.
    QVERIFY(!r.BeforeFirst());
    r.MovePrevious();
    QVERIFY(r.BeforeFirst());
    // With no current record, Value gives a null variant instead of a field.
    QVERIFY(r.Value("ID").isNull());
    // The first MoveNext goes from before-first back to record 1, and the second goes on to record
    // 2.
    r.MoveNext();
    r.MoveNext();
    QCOMPARE(r.Value("ID").toInt(), 2);
    QVERIFY(r.Update({{"QuestionAudio", "changed"}, {"ANSWER5", "Maybe"}}).ok());
    QCOMPARE(r.Value("ANSWER5").toString(), QString("Maybe"));
    // A name that is not a field makes the whole Update fail.
    QVERIFY(!r.Update({{"NoSuchField", 1}}).ok());
    r.MoveLast();
    r.MoveNext();
    QVERIFY(r.AfterLast());
    // After the last record there is nothing to update, so the call fails.
    QVERIFY(!r.Update({{"ANSWER5", "x"}}).ok());
  }
  auto db = ProgramDb::Open(program.File("VOXA_32.MDB"));
  auto rs = (*db)->OpenRecordset("English");
  (*rs)->MoveNext();
  QCOMPARE((*rs)->Value("QuestionAudio").toString(), QString("changed"));
  QCOMPARE((*rs)->Value("ANSWER5").toString(), QString("Maybe"));
}

void tst_ProgramDb::unknownTablesAndFilesAreErrors() {
  ProgramFolder program;
  auto db = ProgramDb::Open(program.File("VOXA_32.MDB"));
  QVERIFY(!(*db)->OpenRecordset("English] ; DROP TABLE English; --").ok());
  QVERIFY(!(*db)->OpenRecordset("english").ok());  // names are exact
  QVERIFY((*db)->TableNames().contains("English"));

  // Each failed open names the file, both when it is missing and when its bytes are not a
  // database.
  auto missing = ProgramDb::Open(program.File("NOPE.MDB"));
  QVERIFY(!missing.ok());
  QVERIFY(missing.error().message.contains("NOPE.MDB"));

  // 4096 bytes of 'x' make a file that exists but is no database.
  QFile junk(program.File("junk.mdb"));
  QVERIFY(junk.open(QIODevice::WriteOnly));
  junk.write(QByteArray(4096, 'x'));
  junk.close();
  auto bad = ProgramDb::Open(program.File("junk.mdb"));
  QVERIFY(!bad.ok());
  QVERIFY(bad.error().message.contains("junk.mdb"));
}

QTEST_GUILESS_MAIN(tst_ProgramDb)
#include "tst_ProgramDb.moc"
