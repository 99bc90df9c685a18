// Verification of keyed answers: the real window driven by keys, the real client file.
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

#include "base/ClientFile.h"
#include "common/Fixtures.h"
#include "common/UiFixture.h"
#include "entry/frmVerify.h"

using namespace voxa;

namespace {
// A valid answer string: codes 0-2 for items 1-97, 0-4 for items 98-105.
QString Answers() {
  QString out;
  // Items 1-97 get item % 3 and items 98-105 get item % 5, so item 40 stores '1' (40 % 3), item 98
  // stores '3' and item 105 stores '0'. The string has 105 characters, one per item, and every
  // code is valid for its item.
  for (int item = 1; item <= 105; ++item) out += item <= 97 ? QChar('0' + item % 3) : QChar('0' + item % 5);
  return out;
}

// Finds the child QLabel by object name and returns its current text.
QString Label(QWidget* w, const char* name) { return Find<QLabel>(w, name)->text(); }
}  // namespace

class tst_Verify : public QObject {
  Q_OBJECT
 private slots:
  void init();
  void acceptedDigits_data();
  void acceptedDigits();
  void matchingEntryNeedsNoCorrection();
  void mismatchAtItem40IsCorrected();
  void backspaceStepsThroughDifferingItems();
  void cancelLeavesClientFile_data();
  void cancelLeavesClientFile();
  void blanksInStoredAnswersAreListed_data();
  void blanksInStoredAnswersAreListed();
  void escapeAsksAfterKeying_data();
  void escapeAsksAfterKeying();
  void failedWriteIsReported();

 private:
  void Load(const QString& responses);
  // Reads the whole client file. Tests take it before and after a run, and equal bytes show that
  // nothing was written.
  QByteArray FileBytes() const { return ReadFileBytes(ClientFile::PathIn(f_->dataDir.path())); }
  // Runs the window; `drive` keys it while it is open.
  void Run(const std::function<void(QWidget*)>& drive);

  // Rebuilt in init before each test function, so queued dialog answers and shown dialogs never
  // carry over between tests.
  std::unique_ptr<UiFixture> f_;
  // Counts calls to ui.beep, which the window makes when it refuses a key.
  int beeps_ = 0;
};

void tst_Verify::init() {
  f_ = std::make_unique<UiFixture>();
  beeps_ = 0;
  // The hook increments the counter instead of making a sound, so tests can assert exactly how
  // many keys were refused.
  f_->ui.beep = [this] { ++beeps_; };
}

void tst_Verify::Load(const QString& responses) {
  // The client under verification sits between two others, whose bytes must not move.
  f_->LoadClients({SampleClient("First"), SampleClient("Second", responses), SampleClient("Third")});
  // Selects the middle client. Its record sits one record size into the file, which is why later
  // byte checks use offset ClientRecord::kSize.
  f_->state.clients.CurrentClient = 2;
}

void tst_Verify::Run(const std::function<void(QWidget*)>& drive) {
  frmVerify window(f_->ui);
  // Registered before exec, because exec blocks until the window closes; `drive` runs once the
  // modal window is open.
  WhenModal(drive);
  window.exec();
}

void tst_Verify::acceptedDigits_data() {
  QTest::addColumn<int>("item");
  QTest::addColumn<QString>("key");
  QTest::addColumn<bool>("accepted");
  // Items up to 97 accept 0-2 and items 98-105 accept 0-4. So 3 is refused on item 12 and accepted
  // on item 98, and 5 is refused on item 105.
  QTest::newRow("item 12, 3") << 12 << "3" << false;
  QTest::newRow("item 12, 2") << 12 << "2" << true;
  QTest::newRow("item 12, 0") << 12 << "0" << true;
  QTest::newRow("item 97, 3") << 97 << "3" << false;
  QTest::newRow("item 98, 3") << 98 << "3" << true;
  QTest::newRow("item 100, 3") << 100 << "3" << true;
  QTest::newRow("item 104, 4") << 104 << "4" << true;
  QTest::newRow("item 105, 5") << 105 << "5" << false;
  QTest::newRow("letter") << 100 << "a" << false;
  QTest::newRow("Enter") << 100 << "\r" << false;
}

// Keys the window to `item`, then types `key`: a refused key beeps and stays on the item.
void tst_Verify::acceptedDigits() {
  QFETCH(int, item);
  QFETCH(QString, key);
  QFETCH(bool, accepted);
  Load(Answers());
  const QByteArray before = FileBytes();
  QString shownAfter;
  Run([&](QWidget* w) {
    // Keying the first item - 1 stored answers lands on `item`: for item 12, eleven characters are
    // typed.
    TypeText(Answers().left(item - 1));
    QCOMPARE(Label(w, "lblCurQuestion"), "Question #" + QString::number(item));
    TypeText(key);
    shownAfter = Label(w, "lblCurQuestion");
    f_->dialogs.answers.push_back(MsgAnswer::Yes);  // discard what was keyed, if anything
    PressKey(Qt::Key_Escape);
  });
  // An accepted key moves the label to the next item; a refused one leaves it on the same item.
  QCOMPARE(shownAfter, "Question #" + QString::number(accepted ? item + 1 : item));
  QCOMPARE(beeps_, accepted ? 0 : 1);
  // Escape with the discarded answers leaves the file byte for byte unchanged.
  QCOMPARE(FileBytes(), before);
}

void tst_Verify::matchingEntryNeedsNoCorrection() {
  Load(Answers());
  const QByteArray before = FileBytes();
  QString prevAfterTwo;
  bool prevHiddenAtStart = false;
  Run([&](QWidget* w) {
    // The previous-answer frame is hidden until at least one answer has been keyed.
    prevHiddenAtStart = !Find<QGroupBox>(w, "Frame1")->isVisible();
    TypeText(Answers().left(2));
    prevAfterTwo = Label(w, "lblPrevQuestion") + " " + Find<QLineEdit>(w, "txtPrevQuestion")->text();
    // The remaining 103 keys equal the stored answers, so the first pass ends with nothing to
    // correct and no write.
    TypeText(Answers().mid(2));
  });
  QVERIFY(prevHiddenAtStart);
  // After two keys, the frame shows item 2 and the answer keyed for it, which is the second
  // character of the string.
  QCOMPARE(prevAfterTwo, "Question #2 " + Answers().mid(1, 1));
  QCOMPARE(f_->dialogs.Texts(), QStringList{"Data Verification complete. No corrections needed."});
  QCOMPARE(f_->dialogs.shown[0].title, QString("Data Verification."));
  QCOMPARE(FileBytes(), before);
  QCOMPARE(beeps_, 0);
}

void tst_Verify::mismatchAtItem40IsCorrected() {
  const QString stored = Answers();
  // Index 39 is item 40, which stores 40 % 3 = 1.
  QVERIFY(stored[39] == '1');
  QString second = stored;
  second[39] = '2';
  Load(stored);
  const QByteArray before = FileBytes();
  QString correctionLabel;
  bool prevHidden = false;
  Run([&](QWidget* w) {
    // After item 105, the pass that follows opens at the only differing item, item 40, with the
    // previous frame hidden.
    TypeText(second);
    correctionLabel = Label(w, "lblCurQuestion");
    prevHidden = !Find<QGroupBox>(w, "Frame1")->isVisible();
    // The correction '0' differs from both the stored '1' and the keyed '2'; it becomes item 40's
    // saved answer.
    TypeText("0");
  });
  QCOMPARE(correctionLabel, QString("Question #40"));
  QVERIFY(prevHidden);
  QCOMPARE(f_->dialogs.Texts(), (QStringList{"Data Correction needed. Please correct the following questions.",
                                             "Data Verification complete."}));
  QCOMPARE(f_->dialogs.shown[0].title, QString("Data Corrections"));
  QCOMPARE(f_->dialogs.shown[1].title, QString("Data Verification"));
  QString expected = second;
  expected[39] = '0';
  const QByteArray after = FileBytes();
  // The answers of slot 2 are 105 bytes at offset 61 within its record, which starts at
  // ClientRecord::kSize.
  QCOMPARE(after.mid(ClientRecord::kSize + 61, 105), expected.toLatin1());
  // Only the answers of the verified client changed.
  QByteArray unchanged = after;
  // Writing the old answer bytes back must rebuild the old file exactly, so no other field and no
  // other client moved.
  unchanged.replace(ClientRecord::kSize + 61, 105, before.mid(ClientRecord::kSize + 61, 105));
  QCOMPARE(unchanged, before);
  QCOMPARE(f_->state.clients.Slot(2).Responses(), expected);
}

void tst_Verify::backspaceStepsThroughDifferingItems() {
  const QString stored = Answers();
  QString second = stored;
  // Adds one mod 3 to three items: item 3 goes from '0' to '1', item 50 from '2' to '0', and item
  // 101 from '1' to '2'.
  for (int item : {3, 50, 101}) second[item - 1] = QChar('0' + (stored[item - 1].digitValue() + 1) % 3);
  Load(stored);
  QStringList seen;
  Run([&](QWidget* w) {
    // Backspace on the very first item has nowhere to go: this is the first of the two expected
    // beeps.
    PressKey(Qt::Key_Backspace);  // first position of the first pass: beep
    TypeText(second);
    seen << Label(w, "lblCurQuestion");
    // Corrects items 3 and 50, which leaves item 101 current and item 50 as the previous item.
    TypeText("11");
    seen << Label(w, "lblCurQuestion") + " after " + Label(w, "lblPrevQuestion");
    // Steps back to item 50 only, skipping the matching items in between. The previous frame then
    // shows item 3 with its correction '1'.
    PressKey(Qt::Key_Backspace);
    seen << Label(w, "lblCurQuestion") + " after " + Label(w, "lblPrevQuestion") + " " +
                Find<QLineEdit>(w, "txtPrevQuestion")->text();
    // Back at the first item to correct, the previous frame is hidden again.
    PressKey(Qt::Key_Backspace);
    seen << Label(w, "lblCurQuestion") + (Find<QGroupBox>(w, "Frame1")->isVisible() ? " with previous" : "");
    PressKey(Qt::Key_Backspace);  // first position of the correction pass: beep
    // Gives all three items the answer '2'; the last one ends the correction pass and saves.
    TypeText("222");
  });
  QCOMPARE(seen, (QStringList{"Question #3", "Question #101 after Question #50", "Question #50 after Question #3 1",
                              "Question #3"}));
  QCOMPARE(beeps_, 2);
  QString expected = second;
  for (int item : {3, 50, 101}) expected[item - 1] = '2';
  QCOMPARE(f_->state.clients.Slot(2).Responses(), expected);
  QCOMPARE(ReadFileBytes(ClientFile::PathIn(f_->dataDir.path())).mid(ClientRecord::kSize + 61, 105),
           expected.toLatin1());
}

void tst_Verify::cancelLeavesClientFile_data() {
  QTest::addColumn<bool>("inCorrectionPass");
  QTest::newRow("first pass") << false;
  QTest::newRow("correction pass") << true;
}

void tst_Verify::cancelLeavesClientFile() {
  QFETCH(bool, inCorrectionPass);
  QString second = Answers();
  second[39] = '0';
  Load(Answers());
  const QByteArray before = FileBytes();
  QString cancelHelp;
  Run([&](QWidget* w) {
    // The first pass stops after 60 answers. The correction pass types all 105 answers so that
    // item 40 is up for correction.
    TypeText(inCorrectionPass ? second : second.left(60));
    // Tab moves to the cancel control, whose help text appears in pnlMessage.
    PressKey(Qt::Key_Tab);
    cancelHelp = Label(w, "pnlMessage");
    f_->dialogs.answers.push_back(MsgAnswer::Yes);  // discard what was keyed
    PressKey(Qt::Key_Return);
  });
  QCOMPARE(cancelHelp, QString("Press Enter to Cancel Data Verification and return to Main Menu"));
  QCOMPARE(FileBytes(), before);
  // The in-memory record of slot 2 still equals its bytes in the file, so discarding also undid
  // any change in memory.
  QCOMPARE(f_->state.clients.Slot(2).bytes(), before.mid(ClientRecord::kSize, ClientRecord::kSize));
  // In the correction pass, the correction-needed notice comes before the discard question, giving
  // two dialogs.
  QCOMPARE(f_->dialogs.shown.size(), size_t(inCorrectionPass ? 2 : 1));
  QCOMPARE(f_->dialogs.shown.back().text, QString("Discard the answers you keyed for this client?"));
}

void tst_Verify::blanksInStoredAnswersAreListed_data() {
  QTest::addColumn<QString>("stored");
  QTest::addColumn<QString>("listed");
  QTest::newRow("two trailing blanks") << Answers().left(103) + "  "
                                       << "104 105";
  // A blank at index 9 is item 10 left unread, so only item 10 is listed.
  QTest::newRow("blank inside") << Answers().left(9) + " " + Answers().mid(10) << "10";
  // A leading blank is one unread item, not a shift of all the others.
  QTest::newRow("leading blank") << " " + Answers().mid(1) << "1";
}

void tst_Verify::blanksInStoredAnswersAreListed() {
  QFETCH(QString, stored);
  QFETCH(QString, listed);
  Load(stored);
  QStringList items;
  Run([&](QWidget* w) {
    // The modal widget is the verify window itself; its model lists the items that will need
    // correction.
    auto& window = static_cast<frmVerify&>(*w);
    // The keyed answers equal Answers(), so only the items stored blank can differ from them and
    // be listed.
    TypeText(Answers());
    for (int item : window.model().VerifyItems()) items << QString::number(item);
    f_->dialogs.answers.push_back(MsgAnswer::Yes);  // discard the keyed answers
    PressKey(Qt::Key_Escape);
  });
  QCOMPARE(items.join(' '), listed);
}

// Escape after keying asks before the keyed answers go; No keeps the window, untouched it just closes.
void tst_Verify::escapeAsksAfterKeying_data() {
  QTest::addColumn<QString>("keys");
  QTest::addColumn<int>("questions");
  QTest::newRow("untouched") << "" << 0;
  // Three keys make one discard question; answering No and then Yes shows it twice, hence the
  // expected count is questions * 2.
  QTest::newRow("three keyed") << "121" << 1;
}

void tst_Verify::escapeAsksAfterKeying() {
  QFETCH(QString, keys);
  QFETCH(int, questions);
  Load(Answers());
  const QByteArray before = FileBytes();
  // Answers the first discard question with No, which must keep the window open.
  f_->dialogs.answers.push_back(MsgAnswer::No);
  bool open = false;
  Run([&](QWidget* w) {
    TypeText(keys);
    PressKey(Qt::Key_Escape);
    open = w->isVisible();
    if (open) {
      // The second Escape gets Yes and closes the window; an untouched window has already closed
      // without asking.
      f_->dialogs.answers.push_back(MsgAnswer::Yes);
      PressKey(Qt::Key_Escape);
    }
  });
  QCOMPARE(open, questions > 0);
  QCOMPARE(int(f_->dialogs.shown.size()), questions * 2);
  if (questions) QCOMPARE(f_->dialogs.shown[0].text, QString("Discard the answers you keyed for this client?"));
  QCOMPARE(FileBytes(), before);
}

void tst_Verify::failedWriteIsReported() {
  Load(Answers());
  const QByteArray before = FileBytes();
  // A directory at the client file path plus ".tmp" makes the save fail, as the expectations below
  // show.
  QVERIFY(QDir().mkdir(ClientFile::PathIn(f_->dataDir.path()) + ".tmp"));
  QString second = Answers();
  second[39] = '0';
  Run([&](QWidget*) {
    TypeText(second);
    // Corrects item 40, which ends the correction pass and attempts the save.
    TypeText("2");
  });
  QCOMPARE(FileBytes(), before);
  QCOMPARE(f_->state.clients.Slot(2).bytes(), before.mid(ClientRecord::kSize, ClientRecord::kSize));
  // The second dialog is the Critical error that names the client file path; no completion message
  // follows.
  QCOMPARE(f_->dialogs.shown.size(), size_t(2));
  QCOMPARE(f_->dialogs.shown[1].icon, MsgIcon::Critical);
  QVERIFY(f_->dialogs.shown[1].text.contains(ClientFile::PathIn(f_->dataDir.path())));
  QVERIFY(!f_->dialogs.Texts().contains("Data Verification complete."));
}

QTEST_MAIN(tst_Verify)
#include "tst_Verify.moc"
