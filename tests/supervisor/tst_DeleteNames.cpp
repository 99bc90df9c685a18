// Deleting client names: the scrambling of names and ID numbers in the real client file.
#include <QDir>
#include <QTest>

#include "base/AppState.h"
#include "base/ClientFile.h"
#include "common/Fixtures.h"
#include "common/UiFixture.h"
#include "supervisor/DeleteNames.h"
#include "supervisor/NameScrambling.h"

using namespace voxa;

namespace {
// The message expected last after every run that finishes.
const char* kComplete = "Delete process complete. Press Enter to continue.";

// slot counts from 1, so slot 2's Name starts at kSize bytes plus the Name field's offset in the
// record.
QByteArray Field(const QByteArray& file, int slot, ClientField field) {
  const auto s = ClientRecord::Layout(field);
  return file.mid((slot - 1) * ClientRecord::kSize + s.offset, s.width);
}
}  // namespace

class tst_DeleteNames : public QObject {
  Q_OBJECT
 private slots:
  void init();
  void scrambleText_data();
  void scrambleText();
  void scramblesNamesAndIdsInClientFile();
  void secondRunChangesNothing();
  void answeringNoAborts();
  void failedWriteIsReportedAndRerunFinishes();

 private:
  // Reads the client file on disk, not the records held in memory, so the checks see what was
  // really written.
  QByteArray FileBytes() const { return ReadFileBytes(ClientFile::PathIn(f_->dataDir.path())); }
  std::unique_ptr<UiFixture> f_;
};

// Each test gets a fresh fixture with its own folders and an empty list of messages.
void tst_DeleteNames::init() { f_ = std::make_unique<UiFixture>(); }

void tst_DeleteNames::scrambleText_data() {
  // Each row gives a text and what ScrambleText makes of it in place; blanks and the empty text
  // come through unchanged.
  QTest::addColumn<QByteArray>("text");
  QTest::addColumn<QByteArray>("scrambled");
  QTest::newRow("A, odd, becomes D") << QByteArray("A") << QByteArray("D");
  QTest::newRow("B, even, becomes I") << QByteArray("AB") << QByteArray("DI");
  QTest::newRow("blanks stay") << QByteArray(" A  B ") << QByteArray(" D  I ");
  QTest::newRow("ID number") << QByteArray("123-45-6789") << QByteArray("4960;80=:?<");
  QTest::newRow("codes past 255 wrap in the byte") << QByteArray("\xFC\xFF\xF9\xFA") << QByteArray("\x03\x02\xFC\x01");
  QTest::newRow("empty") << QByteArray() << QByteArray();
}

void tst_DeleteNames::scrambleText() {
  QFETCH(QByteArray, text);
  QFETCH(QByteArray, scrambled);
  ScrambleText(text);
  QCOMPARE(text, scrambled);
}

void tst_DeleteNames::scramblesNamesAndIdsInClientFile() {
  ClientRecord already = SampleClient("Already Gone");
  // A name already scrambled and marked with "1" must come through byte for byte, since the record
  // counts as done.
  already.SetRawField(ClientField::Name, "Fqwjhi\x80Jvrj");
  already.SetRawField(ClientField::NameDeleted, "1");
  // An empty name and an SSN of "N" show that blanks stay blanks and that a short ID is scrambled
  // only where it has characters.
  ClientRecord blank = SampleClient("");
  blank.Set(ClientField::SSN, "N");
  ClientRecord accented = SampleClient(QString::fromUtf8("Zoë Ÿü"));
  f_->LoadClients({SampleClient("AB"), blank, already, accented});
  const QByteArray before = FileBytes();

  f_->dialogs.answers = {MsgAnswer::Yes};  // the warning defaults to No
  DeleteNames(f_->ui, nullptr);

  const QByteArray after = FileBytes();
  // The records are rewritten in place: the file neither grows nor shrinks.
  QCOMPARE(after.size(), before.size());
  QCOMPARE(Field(after, 1, ClientField::Name), QByteArray("DI") + QByteArray(23, ' '));
  QCOMPARE(Field(after, 1, ClientField::SSN), QByteArray("4960;80=:?<"));
  QCOMPARE(Field(after, 2, ClientField::Name), QByteArray(25, ' '));
  QCOMPARE(Field(after, 2, ClientField::SSN), QByteArray("U") + QByteArray(10, ' '));
  // Z 5A -> 61, o 6F -> 72, e-diaeresis EB -> EE, Y-diaeresis 9F -> A2, u-diaeresis FC wraps to 03.
  QCOMPARE(Field(after, 4, ClientField::Name), QByteArray("ar\xEE \xA2\x03") + QByteArray(19, ' '));
  for (int slot : {1, 2, 4}) QCOMPARE(Field(after, slot, ClientField::NameDeleted), QByteArray("1"));
  // Everything else keeps its bytes: the marked record whole, the others outside name, ID and mark.
  QCOMPARE(after.mid(2 * ClientRecord::kSize, ClientRecord::kSize),
           before.mid(2 * ClientRecord::kSize, ClientRecord::kSize));
  for (int slot : {1, 2, 4}) {
    const int base = (slot - 1) * ClientRecord::kSize;
    QCOMPARE(after.mid(base + 36, 131), before.mid(base + 36, 131));
  }
  // The record in memory must match the bytes on disk after the write.
  QCOMPARE(f_->state.clients.Slot(1).bytes(), after.left(ClientRecord::kSize));

  // Exactly two messages are shown: the warning and the completion notice.
  QCOMPARE(f_->dialogs.shown.size(), size_t(2));
  const ShownMessage& warning = f_->dialogs.shown[0];
  QCOMPARE(warning.title, QString("WARNING!"));
  QCOMPARE(warning.icon, MsgIcon::Critical);
  QCOMPARE(warning.buttons, MsgButtons::YesNoDefaultNo);
  QVERIFY(warning.text.startsWith("You are about to delete the client names from the data disk.  This should"));
  // The data folder may be on any disk: the warning speaks of no floppy.
  QVERIFY(warning.text.contains("finished with the disk and ready to return it."));
  QVERIFY(!warning.text.contains("diskette"));
  QVERIFY(
      warning.text.endsWith("The ID number will be deleted as well.\n\nDo wish to delete all names and ID numbers?"));
  QCOMPARE(f_->dialogs.shown[1].text, QString(kComplete));
  QCOMPARE(f_->dialogs.shown[1].title, QString(kAppTitle));
}

// A second run finds every record already marked, so the file stays byte for byte the same and the
// completion notice is still shown.
void tst_DeleteNames::secondRunChangesNothing() {
  f_->LoadClients({SampleClient("AB"), SampleClient("Carla Diaz")});
  f_->dialogs.answers = {MsgAnswer::Yes};  // the warning defaults to No
  DeleteNames(f_->ui, nullptr);
  const QByteArray once = FileBytes();
  QVERIFY(once != QByteArray());
  f_->dialogs.answers = {MsgAnswer::Yes};  // the warning defaults to No
  DeleteNames(f_->ui, nullptr);
  QCOMPARE(FileBytes(), once);
  QCOMPARE(f_->dialogs.Texts().last(), QString(kComplete));
}

// Answering No leaves both the file and the name held in memory untouched.
void tst_DeleteNames::answeringNoAborts() {
  f_->LoadClients({SampleClient("AB")});
  const QByteArray before = FileBytes();
  f_->dialogs.answers = {MsgAnswer::No};
  DeleteNames(f_->ui, nullptr);
  QCOMPARE(FileBytes(), before);
  QCOMPARE(f_->dialogs.Texts().last(), QString("Delete process ABORTED. Press Enter to continue."));
  QCOMPARE(f_->state.clients.Slot(1).Trimmed(ClientField::Name), QString("AB"));
}

void tst_DeleteNames::failedWriteIsReportedAndRerunFinishes() {
  // Slot 1 was done by an earlier run.
  ClientRecord already = SampleClient("AB");
  already.SetRawField(ClientField::Name, "DI");
  already.SetRawField(ClientField::SSN, "4960;80=:?<");
  already.SetRawField(ClientField::NameDeleted, "1");
  f_->LoadClients({already, SampleClient("Carla Diaz"), SampleClient("Ed Fry")});
  const QByteArray before = FileBytes();
  // The atomic write needs its temporary file; a directory in its place makes it fail.
  const QString obstacle = ClientFile::PathIn(f_->dataDir.path()) + ".tmp";
  QVERIFY(QDir().mkdir(obstacle));
  // Clear drops any messages shown while setting up, so the count below covers only this run.
  f_->dialogs.Clear();

  f_->dialogs.answers = {MsgAnswer::Yes};  // the warning defaults to No
  DeleteNames(f_->ui, nullptr);
  // After the failed write, the file and the records in memory both still hold the clear name and
  // the "0" mark.
  QCOMPARE(FileBytes(), before);
  QCOMPARE(f_->state.clients.Slot(2).Trimmed(ClientField::Name), QString("Carla Diaz"));
  QCOMPARE(f_->state.clients.Slot(2).RawField(ClientField::NameDeleted), QByteArray("0"));
  QCOMPARE(f_->dialogs.shown.size(), size_t(2));
  const ShownMessage& failure = f_->dialogs.shown[1];
  QCOMPARE(failure.icon, MsgIcon::Critical);
  QVERIFY2(failure.text.contains(ClientFile::PathIn(f_->dataDir.path())), qPrintable(failure.text));
  // The count is 2: slot 1 was already done and slots 2 and 3 still hold names.
  QVERIFY(failure.text.contains("Clients that still hold them: 2. Run Delete Names again"));

  QVERIFY(QDir().rmdir(obstacle));
  f_->dialogs.answers = {MsgAnswer::Yes};  // the warning defaults to No
  DeleteNames(f_->ui, nullptr);
  const QByteArray after = FileBytes();
  // The rerun scrambles only slots 2 and 3; slot 1 is marked and keeps its bytes.
  QCOMPARE(after.left(ClientRecord::kSize), before.left(ClientRecord::kSize));  // not scrambled twice
  QCOMPARE(Field(after, 2, ClientField::Name), QByteArray("Fdysd Kld\x81") + QByteArray(15, ' '));
  QCOMPARE(Field(after, 3, ClientField::Name), QByteArray("Hk My|") + QByteArray(19, ' '));
  QCOMPARE(f_->dialogs.Texts().last(), QString(kComplete));
}

QTEST_MAIN(tst_DeleteNames)
#include "tst_DeleteNames.moc"
