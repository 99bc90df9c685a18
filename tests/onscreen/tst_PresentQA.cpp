// The onscreen test window driven by keys, with no audio device on the machine.
#include <QGroupBox>
#include <QPlainTextEdit>
#include <QPushButton>

#include "AudioEnvironment.h"
#include "PresentFixture.h"
#include "base/Cp1252.h"
#include "onscreen/AudioPlayer.h"

using namespace voxa;

// Drives frmPresentQA, the onscreen test window, entirely by key presses with no audio device, and
// checks what it shows, stores and writes. Each test builds the window from a fresh
// PresentFixture. It registers a WhenModal callback that runs once exec has put the window on
// screen, and that callback steps through the instructions, items and answer rows, copying what it
// sees into captured locals. It ends either by answering every item or by Shift+Alt+F10, which
// makes exec return. The assertions run after exec, against the fixture's client store, the client
// file's bytes, the recorded dialogs and the beep count.
class tst_PresentQA : public QObject {
  Q_OBJECT
 private slots:
  void init();
  void wholeTestStoresAnswers_data();
  void wholeTestStoresAnswers();
  void answerRowsFollowTheItem();
  void questionBoxShowsTheNextItem();
  void f10DoesNothingOverInstructions();
  void f10OnFirstItemBeeps();
  void f10OnLastItemGoesBack();
  void f10IntoSectionOneSkipsInstructions();
  void emergencyExitWritesNothing_data();
  void emergencyExitWritesNothing();
  void closeRequestAndEscapeIgnored();
  void spanishTexts();
  void sectionTwoInstructionsFitTheirFrame_data();
  void sectionTwoInstructionsFitTheirFrame();
  void framesStayWhileTheHelpLineChanges();
  void brokenBankIsRefused_data();
  void brokenBankIsRefused();

 private:
  // Replaced before every test function by init, so recorded dialogs, beeps, the client store and
  // the client file never carry over from the previous test.
  std::unique_ptr<PresentFixture> f_;
};

// QTest calls init before each test function and each of its data rows; reassigning the unique_ptr
// destroys the previous fixture first.
void tst_PresentQA::init() { f_ = std::make_unique<PresentFixture>(); }

namespace {
QString Panel(QWidget* w) { return Find<QLabel>(w, "MsgPanel")->text(); }
QString InstructionsText(QWidget* w) { return Find<QPlainTextEdit>(w, "txtInstructions")->toPlainText(); }
bool InstructionsShown(QWidget* w) { return Find<QGroupBox>(w, "fraInstructions")->isVisible(); }

// Reads the file's raw bytes and decodes them with Cp1252::Decode, so the comparison is made on
// the text the window shows rather than on bytes.
QString FileText(const QString& programFolder, const QString& name) {
  return Cp1252::Decode(ReadFileBytes(programFolder + "/" + name));
}

// The box shows line breaks as plain newlines.
QString AsShown(QString text) { return text.replace("\r\n", "\n"); }

// Answers items first..last with RowFor, starting from the question box.
void AnswerItems(int first, int last) {
  // Items are numbered from 1 and both ends are included; when first is greater than last nothing
  // is answered, which emergencyExitWritesNothing relies on.
  for (int item = first; item <= last; ++item) Answer(RowFor(item));
}

// Builds one digit per item, row index plus one, so the character at position item-1 belongs to
// that item; for example, RowFor(item) of 3 gives '4'.
QString ExpectedResponses() {
  QString codes;
  for (int item = 1; item <= kItemCount; ++item) codes += QChar('1' + RowFor(item));
  return codes;
}

// Shown after the last true/false item, before the section 2 instructions; kEnglishDone is shown
// once the last item is answered.
const char* kEnglishNote = "You have completed this part of the test. Press Enter to continue.";
const char* kEnglishDone = "You have completed the test. Thank you for your participation.\n\nPress Enter to continue.";
}  // namespace

void tst_PresentQA::wholeTestStoresAnswers_data() {
  // Zero leaves the bank as it is, and a row with zero skips every five-answer branch below.
  QTest::addColumn<int>("fiveAnswerItem");  // an item given five answers, its last row chosen
  QTest::newRow("sample bank") << 0;
  QTest::newRow("five answers on item 2") << 2;
}

void tst_PresentQA::wholeTestStoresAnswers() {
  QFETCH(int, fiveAnswerItem);
  QString expected = ExpectedResponses();
  if (fiveAnswerItem) {
    // Fills ANSWER3 to ANSWER5 and their audio names, so the item offers five rows and
    // cmdMenuChoice_4 should appear.
    f_->AlterBank(QString("UPDATE English SET ANSWER3='Sometimes', ANSWER4='Often', ANSWER5='Always', "
                          "ChoiceAudio3='A3', ChoiceAudio4='A4', ChoiceAudio5='A5' WHERE ID=%1")
                      .arg(fiveAnswerItem));
    // Responses are indexed from 0 while items start at 1; for item 2 this sets index 1 to '5',
    // the code for row 4.
    expected[fiveAnswerItem - 1] = '5';
  }
  // Kept so the test can prove that finishing appends one record and leaves every earlier byte
  // untouched.
  const QByteArray before = ReadFileBytes(f_->ClientFile());
  frmPresentQA w(f_->ui, "English");
  QString introHelp, sectionTwoText, sectionTwoHelp, focusAtSectionTwo, itemBehindSectionTwo;
  bool fiveRowsShown = false;
  WhenModal([&](QWidget* win) {
    Settle();
    // Read before any key is pressed, while the introduction is on screen.
    introHelp = Panel(win);
    LeaveInstructions();  // to section 1
    LeaveInstructions();  // to the first item
    for (int item = 1; item <= kLastTrueFalseItem; ++item) {
      if (item == fiveAnswerItem) {
        // Read before Answer(4) moves the window on to the next item.
        fiveRowsShown = Find<QPushButton>(win, "cmdMenuChoice_4")->isVisible();
        Answer(4);
      } else {
        Answer(RowFor(item));
      }
    }
    // After the last true/false item the section 2 instructions cover item 98, which is already
    // loaded behind them; everything here is captured before they are left.
    sectionTwoText = InstructionsText(win);
    sectionTwoHelp = Panel(win);
    focusAtSectionTwo = FocusedName();
    itemBehindSectionTwo = ItemShown(win);
    LeaveInstructions();
    AnswerItems(kLastTrueFalseItem + 1, kItemCount);
  });
  // Accepted only comes from answering every item; Shift+Alt+F10 gives Rejected.
  QCOMPARE(w.exec(), int(QDialog::Accepted));

  QCOMPARE(introHelp, QString("When ready press Enter to continue."));
  QCOMPARE(sectionTwoText, AsShown(FileText(f_->program.path(), "Instructions_English_2.txt")));
  QCOMPARE(sectionTwoHelp, QString("When ready press Enter to continue."));
  QCOMPARE(focusAtSectionTwo, QString("txtInstructions"));
  QCOMPARE(itemBehindSectionTwo, QString("98"));
  if (fiveAnswerItem) QVERIFY(fiveRowsShown);

  const ClientStore& clients = f_->state.clients;
  // The fixture starts with two clients, so the new client takes slot 3 and the count rises to 3.
  QCOMPARE(clients.Slot(3).Responses(), expected);
  QCOMPARE(clients.ClientCount, qint16(3));
  const QByteArray after = ReadFileBytes(f_->ClientFile());
  // The file grows by exactly ClientRecord::kSize, and the bytes added equal slot 3's record.
  QCOMPARE(after.size(), before.size() + ClientRecord::kSize);
  QCOMPARE(after.left(before.size()), before);
  QCOMPARE(after.mid(before.size()), clients.Slot(3).bytes());

  // Exactly two notes: the end of section 1 and the end of the test, both with the same title.
  QCOMPARE(f_->dialogs.shown.size(), size_t(2));
  QCOMPARE(f_->dialogs.shown[0].text, QString(kEnglishNote));
  QCOMPARE(f_->dialogs.shown[0].title, QString("Presentation Note"));
  QCOMPARE(f_->dialogs.shown[1].text, QString(kEnglishDone));
  QCOMPARE(f_->dialogs.shown[1].title, QString("Presentation Note"));
  QCOMPARE(f_->dialogs.shown[1].buttons, MsgButtons::Ok);
}

// Item 1 has two answer rows, so a third Down from the question box should land back on the box,
// and Up from row 0 should reach it too.
void tst_PresentQA::answerRowsFollowTheItem() {
  frmPresentQA w(f_->ui, "English");
  QStringList visible;
  QString afterDownFromRowOne, sectionTwoRows;
  bool hiddenRowPanelStays = false;
  WhenModal([&](QWidget* win) {
    Settle();
    LeaveInstructions();
    LeaveInstructions();
    // Five is the most rows the window offers; only the visible ones are recorded.
    for (int i = 0; i < 5; ++i)
      if (Find<QPushButton>(win, QString("cmdMenuChoice_%1").arg(i))->isVisible()) visible << QString::number(i);
    // The panel behind a hidden row stays visible, which keeps the layout from shifting between
    // items with different numbers of answers.
    hiddenRowPanelStays = Find<QFrame>(win, "sspMenuChoice_2")->isVisible();
    PressKey(Qt::Key_Down);
    PressKey(Qt::Key_Down);  // row 1, the last visible row
    PressKey(Qt::Key_Down);
    afterDownFromRowOne = FocusedName();
    PressKey(Qt::Key_Down);
    PressKey(Qt::Key_Up);  // back over row 0 to the question box
    const QString upFromRowZero = FocusedName();
    // Folds the Up result into the compared string only when it is wrong, so one QCOMPARE reports
    // both directions.
    if (upFromRowZero != "txtQuestion") afterDownFromRowOne += " / up: " + upFromRowZero;
    PressKey(Qt::Key_F10, Qt::ShiftModifier | Qt::AltModifier);
  });
  w.exec();
  QCOMPARE(visible, QStringList({"0", "1"}));
  QVERIFY(hiddenRowPanelStays);
  QCOMPARE(afterDownFromRowOne, QString("txtQuestion"));
}

void tst_PresentQA::questionBoxShowsTheNextItem() {
  frmPresentQA w(f_->ui, "English");
  QString shown, focus, help, heard;
  QColor back, text;
  WhenModal([&](QWidget* win) {
    Settle();
    LeaveInstructions();
    LeaveInstructions();
    // Twelve answered items leave item 13 on screen with the focus back in the question box.
    AnswerItems(1, 12);
    auto* box = Find<QPlainTextEdit>(win, "txtQuestion");
    shown = box->toPlainText();
    focus = FocusedName();
    back = box->palette().color(QPalette::Base);
    text = box->palette().color(QPalette::Text);
    help = Panel(win);
    // The window records the file it asked to play even with no device, named after the item
    // number in three digits, as in Q013.wav.
    heard = static_cast<frmPresentQA*>(win)->audio().LastRequest();
    PressKey(Qt::Key_F10, Qt::ShiftModifier | Qt::AltModifier);
  });
  w.exec();
  QVERIFY2(shown.startsWith("13. "), qPrintable(shown));
  QCOMPARE(focus, QString("txtQuestion"));
  QCOMPARE(back, QColor(0, 255, 255));
  QCOMPARE(text, QColor(Qt::black));
  QCOMPARE(help, QString("Use Up or Down arrow keys to highlight answer, then press Enter. Press the F10 key to go "
                         "back to the previous question."));
  QCOMPARE(heard, QString("Q013.wav"));
  // Without an audio device the answer rows give the short help line and nothing plays.
  QVERIFY(!w.audio().AudioOn());
  QVERIFY(w.audio().PlayingFile().isEmpty());
}

// Plain F10, with no modifiers, must not act over the introduction or the section 1 instructions,
// and Escape must not close the window; no beep is expected.
void tst_PresentQA::f10DoesNothingOverInstructions() {
  frmPresentQA w(f_->ui, "English");
  bool stillIntro = false, stillSectionOne = false;
  WhenModal([&](QWidget* win) {
    Settle();
    PressKey(Qt::Key_F10);
    PressKey(Qt::Key_Escape);
    stillIntro = InstructionsShown(win) && FocusedName() == "txtInstructions" && win->isVisible();
    LeaveInstructions();
    PressKey(Qt::Key_F10);
    stillSectionOne = InstructionsShown(win) && InstructionsText(win).startsWith("Section 1\n");
    PressKey(Qt::Key_F10, Qt::ShiftModifier | Qt::AltModifier);
  });
  w.exec();
  QVERIFY(stillIntro);
  QVERIFY(stillSectionOne);
  QCOMPARE(f_->beeps, 0);
}

// Item 1 has no earlier item, so F10 only beeps once and item 1 stays on screen.
void tst_PresentQA::f10OnFirstItemBeeps() {
  frmPresentQA w(f_->ui, "English");
  QString shown, answerHelp;
  WhenModal([&](QWidget* win) {
    Settle();
    LeaveInstructions();
    LeaveInstructions();
    PressKey(Qt::Key_F10);
    Settle();
    shown = ItemShown(win);
    PressKey(Qt::Key_Down);
    answerHelp = Panel(win);
    PressKey(Qt::Key_F10, Qt::ShiftModifier | Qt::AltModifier);
  });
  w.exec();
  QCOMPARE(f_->beeps, 1);
  QCOMPARE(shown, QString("1"));
  QCOMPARE(answerHelp, QString("Press enter to select this answer."));
}

// Going back from an answer row of item 105 must reopen item 104 with the focus in the question
// box, and must write nothing to the client file while the test is unfinished.
void tst_PresentQA::f10OnLastItemGoesBack() {
  const QByteArray before = ReadFileBytes(f_->ClientFile());
  frmPresentQA w(f_->ui, "English");
  QString shown, focus, heard;
  bool open = false;
  QByteArray fileAfterF10;
  WhenModal([&](QWidget* win) {
    Settle();
    LeaveInstructions();
    LeaveInstructions();
    AnswerItems(1, kLastTrueFalseItem);
    LeaveInstructions();
    AnswerItems(kLastTrueFalseItem + 1, kItemCount - 1);
    PressKey(Qt::Key_Down);  // on an answer row of item 105
    PressKey(Qt::Key_F10);
    Settle();
    shown = ItemShown(win);
    focus = FocusedName();
    heard = static_cast<frmPresentQA*>(win)->audio().LastRequest();
    open = win->isVisible();
    fileAfterF10 = ReadFileBytes(f_->ClientFile());
    Answer(3);  // item 104 again, another answer
    Answer(0);  // item 105
  });
  QCOMPARE(w.exec(), int(QDialog::Accepted));
  QCOMPARE(shown, QString("104"));
  QCOMPARE(focus, QString("txtQuestion"));
  QCOMPARE(heard, QString("Q104.wav"));
  QVERIFY(open);
  // The file is compared as bytes with its state before the window opened, so any early write of
  // the record fails here.
  QCOMPARE(fileAfterF10, before);
  QCOMPARE(f_->beeps, 0);
  const QString responses = f_->state.clients.Slot(3).Responses();
  // Index 103 is item 104 answered again on row 3, giving '4'; index 104 is item 105 on row 0,
  // giving '1'.
  QCOMPARE(responses.mid(103), QString("41"));
  QCOMPARE(responses.left(103), ExpectedResponses().left(103));
}

// F10 on item 98 returns to item 97 without showing the section 2 instructions; answering 97 again
// shows the section note a second time and brings the instructions back.
void tst_PresentQA::f10IntoSectionOneSkipsInstructions() {
  frmPresentQA w(f_->ui, "English");
  QString shown, againText, againFocus;
  bool instructionsAtBack = true;
  WhenModal([&](QWidget* win) {
    Settle();
    LeaveInstructions();
    LeaveInstructions();
    AnswerItems(1, kLastTrueFalseItem);
    LeaveInstructions();  // on item 98
    PressKey(Qt::Key_F10);
    Settle();
    shown = ItemShown(win);
    instructionsAtBack = InstructionsShown(win);
    Answer(0);  // item 97 again
    againText = InstructionsText(win);
    againFocus = FocusedName();
    PressKey(Qt::Key_F10, Qt::ShiftModifier | Qt::AltModifier);
  });
  w.exec();
  QCOMPARE(shown, QString("97"));
  QVERIFY(!instructionsAtBack);
  QCOMPARE(f_->dialogs.Texts(), QStringList({kEnglishNote, kEnglishNote}));
  QCOMPARE(againText, AsShown(FileText(f_->program.path(), "Instructions_English_2.txt")));
  QCOMPARE(againFocus, QString("txtInstructions"));
}

void tst_PresentQA::emergencyExitWritesNothing_data() {
  // Each value also fixes the item on screen at the exit: 0 leaves item 1, 49 item 50, 97 item 98
  // past the section 2 instructions, and 104 item 105.
  QTest::addColumn<int>("answered");  // items answered before the exit; -1: on the introduction
  QTest::newRow("introduction") << -1;
  QTest::newRow("item 1") << 0;
  QTest::newRow("item 50") << 49;
  QTest::newRow("item 98") << 97;
  QTest::newRow("item 105") << 104;
}

void tst_PresentQA::emergencyExitWritesNothing() {
  QFETCH(int, answered);
  const QByteArray before = ReadFileBytes(f_->ClientFile());
  const QString dob = f_->state.clients.Current().Get(ClientField::DOB);
  frmPresentQA w(f_->ui, "English");
  WhenModal([&](QWidget*) {
    Settle();
    if (answered >= 0) {
      LeaveInstructions();
      LeaveInstructions();
      // Section 1 stops at kLastTrueFalseItem; with 49 answered, items 1 to 49 are answered and
      // the branch below is skipped.
      AnswerItems(1, std::min(answered, int(kLastTrueFalseItem)));
      // With 97 answered the instructions are left and AnswerItems(98, 97) answers nothing, so the
      // exit happens on item 98.
      if (answered >= kLastTrueFalseItem) {
        LeaveInstructions();
        AnswerItems(kLastTrueFalseItem + 1, answered);
      }
      // Puts the focus on an answer row, so the exit is made from a row rather than from the
      // question box.
      PressKey(Qt::Key_Down);
    }
    PressKey(Qt::Key_F10, Qt::ShiftModifier | Qt::AltModifier);
  });
  // Rejected must leave the file's bytes, the client count and the current client as they were.
  QCOMPARE(w.exec(), int(QDialog::Rejected));
  QCOMPARE(ReadFileBytes(f_->ClientFile()), before);
  const ClientStore& clients = f_->state.clients;
  QCOMPARE(clients.ClientCount, qint16(2));
  QCOMPARE(clients.CurrentClient, qint16(1));
  ClientRecord blank;
  blank.Set(ClientField::DOB, dob);
  // Slot 3 must be a blank record holding only the DOB that the current client had before the
  // window opened.
  QCOMPARE(clients.Slot(3), blank);
}

// Neither a close request nor Escape on an answer row may end the test; after four answers, item 5
// must still be shown.
void tst_PresentQA::closeRequestAndEscapeIgnored() {
  frmPresentQA w(f_->ui, "English");
  bool openAfterClose = false, openAfterEscape = false;
  QString shown;
  WhenModal([&](QWidget* win) {
    Settle();
    LeaveInstructions();
    LeaveInstructions();
    AnswerItems(1, 4);
    win->close();
    Settle();
    openAfterClose = win->isVisible();
    PressKey(Qt::Key_Down);
    PressKey(Qt::Key_Escape);
    Settle();
    openAfterEscape = win->isVisible();
    shown = ItemShown(win);
    PressKey(Qt::Key_F10, Qt::ShiftModifier | Qt::AltModifier);
  });
  w.exec();
  QVERIFY(openAfterClose);
  QVERIFY(openAfterEscape);
  QCOMPARE(shown, QString("5"));
}

void tst_PresentQA::spanishTexts() {
  frmPresentQA w(f_->ui, "Spanish");
  QString caption, introHelp, sectionOne, questionHelp, answerHelp, sectionTwo, sectionTwoHelp;
  QStringList frames;
  WhenModal([&](QWidget* win) {
    Settle();
    caption = win->windowTitle();
    introHelp = Panel(win);
    LeaveInstructions();
    sectionOne = InstructionsText(win);
    LeaveInstructions();
    questionHelp = Panel(win);
    PressKey(Qt::Key_Down);
    answerHelp = Panel(win);
    PressKey(Qt::Key_Up);
    for (const char* name : {"fraInstructions", "fraQuestions", "fraAnswer"})
      frames << Find<QGroupBox>(win, name)->title();
    AnswerItems(1, kLastTrueFalseItem);
    sectionTwo = InstructionsText(win);
    sectionTwoHelp = Panel(win);
    LeaveInstructions();
    AnswerItems(kLastTrueFalseItem + 1, kItemCount);
  });
  QCOMPARE(w.exec(), int(QDialog::Accepted));
  QCOMPARE(caption, QString("Presentación de preguntas"));
  // The same line serves both the introduction and the section 2 instructions in Spanish.
  const QString enter = "Oprima la tecla «Enter» para comenzar.";
  QCOMPARE(introHelp, enter);
  QCOMPARE(sectionOne, AsShown(FileText(f_->program.path(), "Instructions_Spanish_1.txt")));
  QCOMPARE(questionHelp,
           QString("Oprima las teclas de flechas Hacia Arriba o Hacia Abajo para iluminar su respuesta. "
                   "Luego oprima la tecla «Enter». Oprima la tecla «F10» para ver la pregunta anterior."));
  QCOMPARE(answerHelp, QString("Escoja una respuesta y oprima la tecla «Enter»."));
  // The frame titles are compared in English even though the window runs in Spanish.
  QCOMPARE(frames, QStringList({"Instructions", "Question", "Choose Answer"}));
  QVERIFY2(sectionTwo.endsWith("1, 2, 3 ó 4. Luego oprima la tecla «Enter».\n\n"), qPrintable(sectionTwo));
  QCOMPARE(sectionTwoHelp, enter);
  QCOMPARE(f_->dialogs.shown.size(), size_t(2));
  QCOMPARE(f_->dialogs.shown[0].text,
           QString("Usted ha terminado esta parte de la prueba. Oprima la tecla «Enter» para seguir."));
  QCOMPARE(f_->dialogs.shown[0].title, QString("Nota de Presentación"));
  QCOMPARE(f_->dialogs.shown[1].text, QString("Usted ha terminado la prueba. Se le agradece su participación.\n\n"
                                              "Oprima la tecla «Enter» para terminar."));
  QCOMPARE(f_->dialogs.shown[1].title, QString("Nota de Presentación"));
  QCOMPARE(f_->state.clients.Slot(3).Responses(), ExpectedResponses());
}

void tst_PresentQA::sectionTwoInstructionsFitTheirFrame_data() {
  QTest::addColumn<QString>("language");
  QTest::newRow("English") << "English";
  QTest::newRow("Spanish") << "Spanish";
}

// The window's area is laid out again while only the question shows (the Spanish help line
// takes a second line, or the window is resized): the instructions that come back at item 98
// must still have room for their whole frame.
void tst_PresentQA::sectionTwoInstructionsFitTheirFrame() {
  QFETCH(QString, language);
  frmPresentQA w(f_->ui, language);
  QRect frame, room;
  QSize needed;
  WhenModal([&](QWidget* win) {
    // As large as at 1280x1024, whatever the size of the test's screen.
    win->resize(940, 740);
    Settle();
    LeaveInstructions();
    LeaveInstructions();
    Answer(RowFor(1));
    // A one-pixel resize while only the question shows forces the layout to be redone before the
    // instructions return at item 98.
    win->resize(940, 741);
    Settle();
    AnswerItems(2, kLastTrueFalseItem);
    auto* instructions = Find<QGroupBox>(win, "fraInstructions");
    frame = instructions->geometry();
    needed = instructions->minimumSizeHint();
    room = instructions->parentWidget()->rect();
    PressKey(Qt::Key_F10, Qt::ShiftModifier | Qt::AltModifier);
  });
  w.exec();
  // The failure message gives the frame's width and left edge beside the width it needs and the
  // room it has.
  QVERIFY2(room.contains(frame) && frame.width() >= needed.width(),
           qPrintable(QStringLiteral("frame %1 wide at %2 (needs %3), room %4 wide")
                          .arg(frame.width())
                          .arg(frame.left())
                          .arg(needed.width())
                          .arg(room.width())));
}

// The Spanish help line of the question box takes two lines and that of an answer row one:
// moving between them must not move the frames the client reads.
void tst_PresentQA::framesStayWhileTheHelpLineChanges() {
  frmPresentQA w(f_->ui, "Spanish");
  QPoint onQuestion, onAnswer;
  int questionLines = 0;
  WhenModal([&](QWidget* win) {
    win->resize(940, 740);
    Settle();
    LeaveInstructions();
    LeaveInstructions();
    auto* frame = Find<QFrame>(win, "frQandA");
    auto* panel = Find<QLabel>(win, "MsgPanel");
    // Taken in window coordinates, so any shift of the frame caused by the help line's height is
    // caught.
    onQuestion = frame->mapTo(win, QPoint());
    // The help line's height for its current width, divided by its line spacing, gives its line
    // count; two or more means it wraps.
    questionLines = panel->heightForWidth(panel->width()) / panel->fontMetrics().lineSpacing();
    PressKey(Qt::Key_Down);
    Settle();
    onAnswer = frame->mapTo(win, QPoint());
    PressKey(Qt::Key_F10, Qt::ShiftModifier | Qt::AltModifier);
  });
  w.exec();
  // Guards the comparison below: if the line does not wrap, an equal position proves nothing.
  QVERIFY2(questionLines >= 2, "the question box's help line fits one line: nothing to show here");
  QCOMPARE(onAnswer, onQuestion);
}

void tst_PresentQA::brokenBankIsRefused_data() {
  QTest::addColumn<QString>("sql");
  QTest::addColumn<QString>("message");
  // Each row pairs an SQL change that breaks the English bank with the exact critical message that
  // change must produce.
  QTest::newRow("104 rows") << "DELETE FROM English WHERE ID=105"
                            << "The question bank \"English\" cannot be used: row 105 is missing (the table has 104 "
                               "rows, 105 are needed).";
  // Row 40 must carry ID 40; the message names the row's position and the ID it has.
  QTest::newRow("ID out of order") << "UPDATE English SET ID=41 WHERE rowid=40"
                                   << "The question bank \"English\" cannot be used: row 40 has the ID 41.";
  QTest::newRow("no ANSWER2") << "UPDATE English SET ANSWER2=NULL WHERE ID=7"
                              << "The question bank \"English\" cannot be used: row 7 has no ANSWER2.";
  // Once the column is gone the first row checked fails, so row 1 is reported.
  QTest::newRow("no ANSWER2 column") << "ALTER TABLE English DROP COLUMN ANSWER2"
                                     << "The question bank \"English\" cannot be used: row 1 has no ANSWER2.";
  QTest::newRow("duplicate ID") << "UPDATE English SET ID=1 WHERE ID=2"
                                << "The question bank \"English\" cannot be used: row 2 has the ID 1.";
  QTest::newRow("no statement") << "UPDATE English SET TestQuestion=NULL WHERE ID=9"
                                << "The question bank \"English\" cannot be used: row 9 has no statement "
                                   "(TestQuestion).";
  QTest::newRow("blank statement") << "UPDATE English SET TestQuestion='   ' WHERE ID=12"
                                   << "The question bank \"English\" cannot be used: row 12 has no statement "
                                      "(TestQuestion).";
  // A dropped TestQuestion column is reported like a NULL or blank statement, at row 1.
  QTest::newRow("no TestQuestion column")
      << "ALTER TABLE English DROP COLUMN TestQuestion"
      << "The question bank \"English\" cannot be used: row 1 has no statement (TestQuestion).";
}

// The bank is refused before the test begins, so exec returns Rejected without any WhenModal
// callback, having shown only the error.
void tst_PresentQA::brokenBankIsRefused() {
  QFETCH(QString, sql);
  QFETCH(QString, message);
  f_->AlterBank(sql);
  const QByteArray before = ReadFileBytes(f_->ClientFile());
  frmPresentQA w(f_->ui, "English");
  QCOMPARE(w.exec(), int(QDialog::Rejected));
  QCOMPARE(f_->dialogs.Texts(), QStringList({message}));
  // A single dialog with the Critical icon, and the client file and counts left as they were.
  QCOMPARE(f_->dialogs.shown[0].icon, MsgIcon::Critical);
  QCOMPARE(ReadFileBytes(f_->ClientFile()), before);
  QCOMPARE(f_->state.clients.ClientCount, qint16(2));
  QCOMPARE(f_->state.clients.CurrentClient, qint16(1));
}

// UseNoAudioDevice() is what the checks of AudioOn being false and of nothing playing in
// questionBoxShowsTheNextItem depend on.
VOXA_AUDIO_TEST_MAIN(tst_PresentQA, UseNoAudioDevice())
#include "tst_PresentQA.moc"
