// The client record and the client file on disk.
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include "base/ClientStore.h"
#include "common/CoreFixtures.h"

using namespace voxa;

// Checks ClientStore and ClientRecord against the fixed-width client file, where every record is
// 168 bytes and a load holds at most 51 of them.
class tst_ClientFile : public QObject {
  Q_OBJECT
 private slots:
  void recordBytesAtTheirOffsets();
  void overLongValuesAreCut_data();
  void overLongValuesAreCut();
  void loadCountsWholeRecords_data();
  void loadCountsWholeRecords();
  void newClientGrowsFileByOneRecord();
  void writeLeavesOtherRecordsByteExact();
  void clearKeepsOnlyDob();
  void moreThanCapacityLoadsFirstAndKeepsRest();
  void damagedFileIsCopiedBeforeWrite();
  void missingFolderIsNotFound();
};

void tst_ClientFile::recordBytesAtTheirOffsets() {
  QTemporaryDir dir;
  ClientStore store;
  store.SetDataFolder(dir.path());
  QVERIFY(store.LoadClientFile().ok());
  ClientRecord& r = store.Slot(1);
  r = SampleClient(QString::fromUtf8("José Muñoz"));
  QVERIFY(store.WriteClientRecord(1).ok());

  const QByteArray bytes = ReadFileBytes(ClientFile::PathIn(dir.path()));
  // Layout checked below: name at 0–24, ID at 25–35, then 36–37, 38, a date at 40–49, 50, a date
  // at 51–60, 105 response bytes at 61–165 and the last two at 166–167; byte 39 is not checked.
  QCOMPARE(bytes.size(), 168);
  // One byte per character in Windows-1252: é = E9, ñ = F1.
  QCOMPARE(bytes.mid(0, 25), QByteArray("Jos\xE9 Mu\xF1oz") + QByteArray(15, ' '));
  QCOMPARE(bytes.mid(25, 11), QByteArray("123-45-6789"));
  QCOMPARE(bytes.mid(36, 2), QByteArray("15"));
  QCOMPARE(bytes.mid(38, 1), QByteArray("1"));
  QCOMPARE(bytes.mid(40, 10), QByteArray("04/15/2011"));
  QCOMPARE(bytes.mid(50, 1), QByteArray("4"));
  QCOMPARE(bytes.mid(51, 10), QByteArray("12/01/2026"));
  QCOMPARE(bytes.mid(61, 105), QByteArray(105, '1'));
  QCOMPARE(bytes.mid(166, 2), QByteArray("00"));

  // A second store reads the file back: the accented name survives and the loaded record equals
  // the bytes on disk.
  ClientStore again;
  again.SetDataFolder(dir.path());
  QVERIFY(again.LoadClientFile().ok());
  QCOMPARE(again.Slot(1).Trimmed(ClientField::Name), QString::fromUtf8("José Muñoz"));
  QCOMPARE(again.Slot(1).bytes(), bytes);
}

void tst_ClientFile::overLongValuesAreCut_data() {
  QTest::addColumn<int>("field");
  QTest::addColumn<QString>("value");
  QTest::addColumn<QString>("stored");
  // Each row sets one field and reads it back: longer values are cut to the field width (ID 11,
  // name 25, age 2), shorter ones padded with spaces, so "Ann" becomes Ann plus 22 spaces.
  QTest::newRow("12-character ID") << int(ClientField::SSN) << "123456789012"
                                   << "12345678901";
  QTest::newRow("short name padded") << int(ClientField::Name) << "Ann"
                                     << "Ann" + QString(22, ' ');
  QTest::newRow("long name") << int(ClientField::Name) << QString(30, 'x') << QString(25, 'x');
  QTest::newRow("age") << int(ClientField::Age) << "123"
                       << "12";
}

void tst_ClientFile::overLongValuesAreCut() {
  QFETCH(int, field);
  QFETCH(QString, value);
  QFETCH(QString, stored);
  ClientRecord r;
  r.Set(ClientField(field), value);
  QCOMPARE(r.Get(ClientField(field)), stored);
  // Whatever the value, the record stays 168 bytes.
  QCOMPARE(r.bytes().size(), 168);
}

void tst_ClientFile::loadCountsWholeRecords_data() {
  QTest::addColumn<int>("records");
  QTest::newRow("empty folder") << 0;
  QTest::newRow("one") << 1;
  QTest::newRow("ten") << 10;
  // 51 is the most a load keeps; see moreThanCapacityLoadsFirstAndKeepsRest.
  QTest::newRow("full") << 51;
}

void tst_ClientFile::loadCountsWholeRecords() {
  QFETCH(int, records);
  QTemporaryDir dir;
  std::vector<ClientRecord> rs;
  for (int i = 1; i <= records; ++i) rs.push_back(SampleClient(QStringLiteral("Client %1").arg(i)));
  // With zero records no file is written, so the "empty folder" row checks that the load creates
  // it.
  if (records) WriteClientFile(dir.path(), rs);
  ClientStore store;
  store.SetDataFolder(dir.path());
  auto notes = store.LoadClientFile();
  QVERIFY(notes.ok());
  QVERIFY(!notes->tooMany && !notes->damaged);
  QCOMPARE(int(store.ClientCount), records);
  // After a load the first client is current, or none (0) when the file is empty.
  QCOMPARE(int(store.CurrentClient), records ? 1 : 0);
  if (records) QCOMPARE(store.Slot(records).Trimmed(ClientField::Name), QStringLiteral("Client %1").arg(records));
  // A missing file is created empty.
  QVERIFY(QFile::exists(ClientFile::PathIn(dir.path())));
}

void tst_ClientFile::newClientGrowsFileByOneRecord() {
  QTemporaryDir dir;
  WriteClientFile(dir.path(), {SampleClient("A"), SampleClient("B")});
  ClientStore store;
  store.SetDataFolder(dir.path());
  QVERIFY(store.LoadClientFile().ok());
  // A slot one past ClientCount stands for a new client; Current() then refers to it.
  store.CurrentClient = store.ClientCount + 1;
  store.Current() = SampleClient("New");
  // Until the answers are stored, nothing on disk changes.
  QCOMPARE(QFileInfo(ClientFile::PathIn(dir.path())).size(), 336);
  QVERIFY(store.WriteClientRecord(store.CurrentClient).ok());
  // Called after the write succeeds; the file then holds 504 = 3 × 168 bytes and ClientCount is 3.
  store.CommitNewClient();
  QCOMPARE(QFileInfo(ClientFile::PathIn(dir.path())).size(), 504);
  QCOMPARE(int(store.ClientCount), 3);
}

void tst_ClientFile::writeLeavesOtherRecordsByteExact() {
  QTemporaryDir dir;
  WriteClientFile(dir.path(), {SampleClient("A"), SampleClient("B"), SampleClient("C")});
  const QByteArray before = ReadFileBytes(ClientFile::PathIn(dir.path()));
  ClientStore store;
  store.SetDataFolder(dir.path());
  QVERIFY(store.LoadClientFile().ok());
  store.Slot(2).Set(ClientField::Responses, QString(105, '2'));
  QVERIFY(store.WriteClientRecord(2).ok());
  const QByteArray after = ReadFileBytes(ClientFile::PathIn(dir.path()));
  QCOMPARE(after.size(), before.size());
  // Only record 2, bytes 168–335, may change, and its responses sit at 168 + 61.
  QCOMPARE(after.left(168), before.left(168));
  QCOMPARE(after.mid(336), before.mid(336));
  QCOMPARE(after.mid(168 + 61, 105), QByteArray(105, '2'));
  // No ".tmp" file is left beside the client file after the write.
  QVERIFY(!QFile::exists(ClientFile::PathIn(dir.path()) + ".tmp"));
}

void tst_ClientFile::clearKeepsOnlyDob() {
  ClientStore store;
  store.CurrentClient = 1;
  store.Slot(1) = SampleClient("Someone");
  // The current slot (1) is cleared to a blank record that keeps only the DOB, the same
  // "04/15/2011" that SampleClient sets at offset 40.
  store.ClearClientRecord();
  ClientRecord expected;
  expected.Set(ClientField::DOB, "04/15/2011");
  QCOMPARE(store.Slot(1).bytes(), expected.bytes());
}

void tst_ClientFile::moreThanCapacityLoadsFirstAndKeepsRest() {
  QTemporaryDir dir;
  std::vector<ClientRecord> rs;
  for (int i = 1; i <= 53; ++i) rs.push_back(SampleClient(QStringLiteral("Client %1").arg(i)));
  WriteClientFile(dir.path(), rs);
  const QByteArray before = ReadFileBytes(ClientFile::PathIn(dir.path()));
  ClientStore store;
  store.SetDataFolder(dir.path());
  auto notes = store.LoadClientFile();
  QVERIFY(notes.ok());
  QVERIFY(notes->tooMany);
  QCOMPARE(notes->recordsInFile, 53);
  QCOMPARE(notes->Messages().size(), 1);
  // 53 records in the file, 51 loaded, and tooMany brings exactly one message.
  QCOMPARE(int(store.ClientCount), 51);
  store.Slot(51).Set(ClientField::Name, "Changed");
  QVERIFY(store.WriteClientRecord(51).ok());
  const QByteArray after = ReadFileBytes(ClientFile::PathIn(dir.path()));
  QCOMPARE(after.size(), before.size());
  // Writing slot 51 leaves the two unloaded records after byte 51 × 168 = 8568 as they were, and
  // the file size unchanged.
  QCOMPARE(after.mid(51 * 168), before.mid(51 * 168));
}

void tst_ClientFile::damagedFileIsCopiedBeforeWrite() {
  QTemporaryDir dir;
  WriteClientFile(dir.path(), {SampleClient("A"), SampleClient("B")});
  {
    QFile f(ClientFile::PathIn(dir.path()));
    QVERIFY(f.open(QIODevice::Append));
    // 14 bytes appended make 350, not a multiple of 168, so the load counts 2 whole records and
    // marks the file damaged.
    f.write("partial record");
  }
  const QByteArray damaged = ReadFileBytes(ClientFile::PathIn(dir.path()));
  ClientStore store;
  store.SetDataFolder(dir.path());
  auto notes = store.LoadClientFile();
  QVERIFY(notes.ok());
  QVERIFY(notes->damaged);
  QCOMPARE(int(store.ClientCount), 2);
  QVERIFY(notes->Messages().join(' ').contains(ClientFile::PathIn(dir.path())));
  QVERIFY(!QFile::exists(ClientFile::DamagedCopyPath(dir.path())));  // loading changes nothing

  store.CurrentClient = 3;
  store.Current() = SampleClient("C");
  // The first write after a damaged load copies the damaged file aside, then record 3 replaces the
  // partial tail: 3 × 168 bytes, with the first two records unchanged.
  QVERIFY(store.WriteClientRecord(3).ok());
  QCOMPARE(ReadFileBytes(ClientFile::DamagedCopyPath(dir.path())), damaged);
  const QByteArray after = ReadFileBytes(ClientFile::PathIn(dir.path()));
  QCOMPARE(after.size(), 3 * 168);
  QCOMPARE(after.left(336), damaged.left(336));
}

void tst_ClientFile::missingFolderIsNotFound() {
  ClientStore store;
  store.SetDataFolder("/nonexistent/voxa/folder");
  auto notes = store.LoadClientFile();
  QVERIFY(!notes.ok());
  QCOMPARE(notes.error().kind, ErrorKind::NotFound);
  // The message names the full path of DATA401.VOX inside the folder that was set.
  QVERIFY(notes.error().message.contains("/nonexistent/voxa/folder/DATA401.VOX"));
}

QTEST_GUILESS_MAIN(tst_ClientFile)
#include "tst_ClientFile.moc"
