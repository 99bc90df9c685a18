// A finished onscreen test whose data folder refuses the answers: the answers stay until they
// are written (to the data folder, or to a copy of the client file elsewhere) and are given up
// only when the user says so twice. A real client file; the message boxes scripted.
#include <sys/stat.h>

#include <QDir>
#include <QTest>

#include "base/ClientFile.h"
#include "common/UiFixture.h"
#include "onscreen/StoreFinishedTest.h"

using namespace voxa;

namespace {
enum { kRetry = 0, kCopy = 1, kDiscard = 2 };
const QString kAnswers = QString("12").repeated(48) + "1" + "12341234";

struct StoreFixture : UiFixture {
  QString gone;  // where the data folder was: it cannot be written
  StoreFixture() {
    LoadClients({SampleClient("Ann"), SampleClient("Ben")});
    state.clients.CurrentClient = 3;
    state.clients.Current() = SampleClient("Newcomer", kAnswers);
    gone = dataDir.filePath("gone");
    state.clients.SetDataFolder(gone);
  }
  QByteArray ClientFileIn(const QString& folder) const { return ReadFileBytes(ClientFile::PathIn(folder)); }
};
}  // namespace

class tst_StoreFinishedTest : public QObject {
  Q_OBJECT
 private slots:
  void retryWritesOnceTheFolderIsBack();
  void discardNeedsASecondYes();
  void copyGoesToAnotherFolder();
  void copyRefusesAFolderWithAClientFile();
};

void tst_StoreFinishedTest::retryWritesOnceTheFolderIsBack() {
  StoreFixture f;
  f.dialogs.choices = {kRetry, kRetry};
  int asked = 0;
  // The second time the box shows, the folder is back (a stick put in again).
  f.dialogs.onMessage = [&](const ShownMessage&) {
    if (++asked == 2) QVERIFY(QDir().mkdir(f.gone));
  };
  QCOMPARE(StoreFinishedTest(f.ui, nullptr), StoreOutcome::Written);
  QCOMPARE(asked, 2);
  QCOMPARE(f.dialogs.shown[0].title, QString("Data Disk Error"));
  QCOMPARE(f.dialogs.shown[0].captions, (QStringList{"Retry", "Save Copy...", "Discard"}));
  QVERIFY(f.dialogs.shown[0].text.startsWith("The answers could not be saved."));
  const QByteArray file = f.ClientFileIn(f.gone);
  QCOMPARE(file.size(), 3 * ClientRecord::kSize);
  QVERIFY(file.right(ClientRecord::kSize) == f.state.clients.Slot(3).bytes());
}

void tst_StoreFinishedTest::discardNeedsASecondYes() {
  StoreFixture f;
  // Discard and No at the question, twice; the third time Discard and Yes.
  f.dialogs.choices = {kDiscard, kDiscard, kDiscard};
  f.dialogs.answers = {MsgAnswer::No, MsgAnswer::No, MsgAnswer::Yes};
  QCOMPARE(StoreFinishedTest(f.ui, nullptr), StoreOutcome::Discarded);
  QCOMPARE(f.dialogs.shown.size(), size_t(6));
  QCOMPARE(f.dialogs.shown[1].buttons, MsgButtons::YesNoDefaultNo);
  QVERIFY(f.dialogs.shown[1].text.startsWith("Discard this client's answers?"));
  QVERIFY(!QFileInfo::exists(f.gone));
}

void tst_StoreFinishedTest::copyGoesToAnotherFolder() {
  StoreFixture f;
  QTemporaryDir stick;
  f.dialogs.choices = {kCopy, kCopy};
  f.dialogs.folders = {QString(), stick.path()};  // cancelled once, then a folder
  QCOMPARE(StoreFinishedTest(f.ui, nullptr), StoreOutcome::CopyWritten);
  QByteArray expected;
  for (int slot = 1; slot <= 3; ++slot) expected += f.state.clients.Slot(slot).bytes();
  QCOMPARE(f.ClientFileIn(stick.path()), expected);
  QVERIFY(f.ClientFileIn(stick.path()).contains(kAnswers.toLatin1()));
  struct stat st {};
  QCOMPARE(::stat(QFile::encodeName(ClientFile::PathIn(stick.path())).constData(), &st), 0);
  QCOMPARE(st.st_mode & 0777, mode_t(0600));
  QCOMPARE(f.dialogs.shown.back().icon, MsgIcon::Information);
  QVERIFY(f.dialogs.shown.back().text.contains(ClientFile::PathIn(stick.path())));
}

void tst_StoreFinishedTest::copyRefusesAFolderWithAClientFile() {
  StoreFixture f;
  QTemporaryDir other;
  WriteClientFile(other.path(), {SampleClient("Someone Else")});
  const QByteArray otherFile = f.ClientFileIn(other.path());
  f.dialogs.choices = {kCopy, kDiscard};
  f.dialogs.folders = {other.path()};
  f.dialogs.answers = {MsgAnswer::Ok, MsgAnswer::Yes};
  QCOMPARE(StoreFinishedTest(f.ui, nullptr), StoreOutcome::Discarded);
  QCOMPARE(f.ClientFileIn(other.path()), otherFile);  // nobody else's record overwritten
  QVERIFY(f.dialogs.shown[1].text.startsWith("The folder '" + other.path() + "' already holds a client file."));
}

QTEST_MAIN(tst_StoreFinishedTest)
#include "tst_StoreFinishedTest.moc"
