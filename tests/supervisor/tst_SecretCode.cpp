// The secret-code prompt with the real input box, the code's storage in VOXA.ini and the
// command that changes it.
#include <QLabel>
#include <QRegularExpression>
#include <QTest>

#include "common/Fixtures.h"
#include "common/RunProgram.h"
#include "common/UiFixture.h"
#include "supervisor/CheckSecretCode.h"
#include "supervisor/SecretCode.h"

using namespace voxa;

namespace {
// An entry that cancels the prompt instead of typing into it.
const char* kCancel = "<cancel>";

// Answers the prompts that open one after another: each entry is typed and confirmed with
// Enter twice, or the prompt is cancelled.
void AnswerPrompts(QStringList entries) {
  if (entries.isEmpty()) return;
  WhenModal([entries](QWidget*) mutable {
    const QString entry = entries.takeFirst();
    // The handler for the next prompt is registered before this one is answered. A wrong entry
    // reopens the prompt modally, and each handler serves just one window.
    AnswerPrompts(entries);
    if (entry == kCancel) {
      PressKey(Qt::Key_Escape);
      return;
    }
    TypeText(entry);
    PressKey(Qt::Key_Return);
    PressKey(Qt::Key_Return);
  });
}

// Reads the stored value with a fresh Settings on the folder, giving an empty string when the key
// is absent.
QString StoredValue(const QString& folder) {
  return Settings(folder).ini().Read(SecretCode::kSection, SecretCode::kKey).value_or(QString());
}
}  // namespace

class tst_SecretCode : public QObject {
  Q_OBJECT
 private slots:
  void init();
  void prompt_data();
  void prompt();
  void cancelReturnsFalseAtOnce();
  void changedCodeIsStoredOnlyAsSaltedHash();
  void damagedSettingIsReported();
  void commandChangesCode_data();
  void commandChangesCode();

 private:
  std::unique_ptr<UiFixture> f_;
};

void tst_SecretCode::init() { f_ = std::make_unique<UiFixture>(); }

void tst_SecretCode::prompt_data() {
  QTest::addColumn<QStringList>("entries");
  QTest::addColumn<bool>("result");
  QTest::addColumn<int>("wrongMessages");
  // The code is one letter and is accepted in either case; each wrong entry gives one message and
  // reopens the prompt.
  const QString code(QChar(SecretCode::kDefaultLetter));
  QTest::newRow("upper case") << QStringList{code} << true << 0;
  QTest::newRow("lower case") << QStringList{code.toLower()} << true << 0;
  QTest::newRow("two letters always wrong") << QStringList{code + code, code.toLower() + "x", code} << true << 2;
  QTest::newRow("wrong, then cancel") << QStringList{"Q", kCancel} << false << 1;
}

void tst_SecretCode::prompt() {
  QFETCH(QStringList, entries);
  QFETCH(bool, result);
  QFETCH(int, wrongMessages);
  AnswerPrompts(entries);
  QCOMPARE(CheckSecretCode(f_->ui, nullptr), result);
  QCOMPARE(int(f_->dialogs.shown.size()), wrongMessages);
  for (const ShownMessage& m : f_->dialogs.shown) {
    QCOMPARE(m.text, QString("Incorrect Secret Code.  Please try again."));
    QCOMPARE(m.title, QString("Incorrect Password"));
    QCOMPARE(m.icon, MsgIcon::Critical);
  }
}

void tst_SecretCode::cancelReturnsFalseAtOnce() {
  QString caption, help;
  WhenModal([&](QWidget* w) {
    caption = w->windowTitle();
    help = Find<QLabel>(w, "lblHelpMsg")->text();
    TypeText("v");
    // Two Tabs move from the text box to the Cancel Input button. The typed "v" is dropped, and no
    // message is shown.
    PressKey(Qt::Key_Tab);
    PressKey(Qt::Key_Tab);  // Cancel Input
    PressKey(Qt::Key_Return);
  });
  QVERIFY(!CheckSecretCode(f_->ui, nullptr));
  QVERIFY(f_->dialogs.shown.empty());
  QCOMPARE(caption, QString("Secret Code"));
  QCOMPARE(help, QString("Enter the Secret Code to continue.  For security, asterisks (*) will show as you type."));
}

void tst_SecretCode::changedCodeIsStoredOnlyAsSaltedHash() {
  QVERIFY(SecretCode::Set(f_->state.settings, "k").ok());
  const QString first = StoredValue(f_->program.path());
  QVERIFY(SecretCode::Set(f_->state.settings, "K").ok());
  const QString second = StoredValue(f_->program.path());
  // The stored form is "sha256$", 32 hex digits of salt, "$", then 64 hex digits of hash.
  static const QRegularExpression form("^sha256\\$[0-9a-f]{32}\\$[0-9a-f]{64}$");
  QVERIFY2(form.match(second).hasMatch(), qPrintable(second));
  QVERIFY(first != second);  // a fresh salt each time
  const QByteArray ini = ReadFileBytes(f_->state.settings.path());
  // Hex digits never include k, so neither case of the letter may appear anywhere in the file.
  QVERIFY(!ini.contains('K') && !ini.contains('k'));

  // After the change "v" is refused with one message and "k" is accepted.
  AnswerPrompts({"v", "k"});
  QVERIFY(CheckSecretCode(f_->ui, nullptr));
  QCOMPARE(f_->dialogs.Texts(), QStringList{"Incorrect Secret Code.  Please try again."});
  QCOMPARE(*SecretCode::Matches(f_->state.settings, "K"), true);
  QCOMPARE(*SecretCode::Matches(f_->state.settings, "KK"), false);
}

void tst_SecretCode::damagedSettingIsReported() {
  // A plain letter in place of the hashed form is reported as damaged. The message names the file
  // and the command that resets it, and cancelling the prompt that follows gives false.
  QVERIFY(f_->state.settings.ini().Write(SecretCode::kSection, SecretCode::kKey, "V").ok());
  AnswerPrompts({"v", kCancel});
  QVERIFY(!CheckSecretCode(f_->ui, nullptr));
  QCOMPARE(f_->dialogs.shown.size(), size_t(1));
  QVERIFY(f_->dialogs.shown[0].text.contains(f_->state.settings.path()));
  QVERIFY(f_->dialogs.shown[0].text.contains("damaged"));
  QVERIFY(f_->dialogs.shown[0].text.contains("voxa-cli set-secret-code"));
}

void tst_SecretCode::commandChangesCode_data() {
  // Each row gives the command's arguments, its exit code and the code the prompt accepts
  // afterwards. Exit code 2 leaves the stored code as it was, so "V" still opens the prompt.
  QTest::addColumn<QStringList>("args");
  QTest::addColumn<int>("exitCode");
  QTest::addColumn<QString>("accepted");  // the code that then opens the prompt
  QTest::newRow("letter") << QStringList{"q"} << 0 << "Q";
  QTest::newRow("two letters") << QStringList{"qq"} << 2 << "V";
  QTest::newRow("digit") << QStringList{"7"} << 2 << "V";
  // Letters that become A to Z only in upper case.
  QTest::newRow("long s") << QStringList{QString::fromUtf8("ſ")} << 2 << "V";
  QTest::newRow("dotless i") << QStringList{QString::fromUtf8("ı")} << 2 << "V";
  QTest::newRow("no letter") << QStringList{} << 2 << "V";
  QTest::newRow("two arguments") << QStringList{"q", "r"} << 2 << "V";
}

void tst_SecretCode::commandChangesCode() {
  QFETCH(QStringList, args);
  QFETCH(int, exitCode);
  QFETCH(QString, accepted);
  const ProgramRun run = RunCli(QStringList{"set-secret-code", "--program-dir", f_->program.path()} + args);
  QCOMPARE(run.exitCode, exitCode);
  // Every refusal explains that one letter from A to Z is wanted.
  if (exitCode != 0) QVERIFY2(run.err.contains("single letter from A to Z"), qPrintable(run.err));
  QVERIFY(*SecretCode::Matches(f_->state.settings, accepted));
  // The other of Q and V must be refused, which shows exactly one code is stored.
  QCOMPARE(*SecretCode::Matches(f_->state.settings, accepted == "Q" ? "V" : "Q"), false);
}

QTEST_MAIN(tst_SecretCode)
#include "tst_SecretCode.moc"
