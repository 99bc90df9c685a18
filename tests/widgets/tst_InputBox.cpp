// The program's input box, driven by keys as staff meet it.
#include <QLineEdit>
#include <QTest>

#include "common/Fixtures.h"
#include "common/UiFixture.h"
#include "widgets/frmMyInputBox.h"

using namespace voxa;

class tst_InputBox : public QObject {
  Q_OBJECT
 private slots:
  void init();
  void passwordShowsAsterisks();
  void ninthCharacterRefused();
  void emptyEntryIsRefused_data();
  void emptyEntryIsRefused();
  void cancelInput();

 private:
  // A fresh fixture is made before each test function, so the recorded messages in dialogs.shown
  // start empty every time.
  std::unique_ptr<UiFixture> f_;
};

void tst_InputBox::init() { f_ = std::make_unique<UiFixture>(); }

void tst_InputBox::passwordShowsAsterisks() {
  frmMyInputBox box(f_->ui);
  box.SetPasswordInput(true);
  box.SetInputLength(8);
  box.SetHelpMessage("Enter it.");
  QString shown;
  // The key presses are set up before exec(), which blocks until the box closes; the field's
  // displayed text is read while the box is still open, so it shows the masked form.
  WhenModal([&](QWidget* w) {
    TypeText("abc");
    shown = Find<QLineEdit>(w, "txtInput")->displayText();
    PressKey(Qt::Key_Return);  // to Information OK
    PressKey(Qt::Key_Return);  // presses it
  });
  box.exec();
  QCOMPARE(shown, QString("***"));
  QCOMPARE(Find<QLabel>(&box, "lblHelpMsg")->text(), QString("Enter it."));
  QVERIFY(!box.Cancelled());
  QCOMPARE(box.InputValue(), QString("abc"));
  QVERIFY(f_->dialogs.shown.empty());
}

void tst_InputBox::ninthCharacterRefused() {
  frmMyInputBox box(f_->ui);
  box.SetInputLength(8);
  WhenModal([&](QWidget*) {
    // Nine characters are typed against a limit of eight: only "abcdefgh" is kept, and the ninth
    // key is dropped rather than replacing anything.
    TypeText("abcdefghi");
    PressKey(Qt::Key_Return);
    PressKey(Qt::Key_Return);
  });
  box.exec();
  QCOMPARE(box.InputValue(), QString("abcdefgh"));
}

void tst_InputBox::emptyEntryIsRefused_data() {
  QTest::addColumn<bool>("password");
  QTest::addColumn<QString>("message");
  QTest::newRow("password") << true << "Please enter the required password.";
  QTest::newRow("data") << false << "Please enter the required data.";
}

void tst_InputBox::emptyEntryIsRefused() {
  QFETCH(bool, password);
  QFETCH(QString, message);
  frmMyInputBox box(f_->ui);
  box.SetPasswordInput(password);
  bool stayedOpen = false;
  QString focusAfter;
  WhenModal([&](QWidget* w) {
    // The first two Returns try to accept an empty entry: the box must refuse it, stay visible,
    // show one message and put the focus back on txtInput. After that, the typed "x" is accepted
    // normally.
    PressKey(Qt::Key_Return);
    PressKey(Qt::Key_Return);
    stayedOpen = w->isVisible();
    focusAfter = QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString();
    TypeText("x");
    PressKey(Qt::Key_Return);
    PressKey(Qt::Key_Return);
  });
  box.exec();
  QVERIFY(stayedOpen);
  QCOMPARE(focusAfter, QString("txtInput"));
  // Exactly one message appears across both attempts, for the refused empty entry; accepting "x"
  // adds none.
  QCOMPARE(f_->dialogs.shown.size(), size_t(1));
  QCOMPARE(f_->dialogs.shown[0].text, message);
  QCOMPARE(f_->dialogs.shown[0].title, QString("Input required"));
  QCOMPARE(f_->dialogs.shown[0].icon, MsgIcon::Question);
  QCOMPARE(box.InputValue(), QString("x"));
}

void tst_InputBox::cancelInput() {
  frmMyInputBox box(f_->ui);
  WhenModal([&](QWidget*) {
    TypeText("abc");
    PressKey(Qt::Key_Tab);  // Information OK
    PressKey(Qt::Key_Tab);  // Cancel Input
    PressKey(Qt::Key_Space);
  });
  box.exec();
  QVERIFY(box.Cancelled());
  // Cancelling discards the typed "abc", so InputValue is empty and no message is shown.
  QCOMPARE(box.InputValue(), QString());
  QVERIFY(f_->dialogs.shown.empty());
}

QTEST_MAIN(tst_InputBox)
#include "tst_InputBox.moc"
