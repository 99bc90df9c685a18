// The help line of the onscreen test: shown whole in the window (it wraps), and the sentence on
// going back with F10 there whenever a question is on screen, also straight after instructions.
#include <QFontMetrics>
#include <QGroupBox>
#include <QTest>

#include "PresentFixture.h"
#include "onscreen/PresentationTexts.h"

using namespace voxa;

namespace {
QLabel* Panel(QWidget* w) { return Find<QLabel>(w, "MsgPanel"); }

// Whether the panel shows all of its text: wrapped lines that fit its height, none past its edge.
bool Whole(QLabel* panel) {
  const QRect inside = panel->contentsRect().adjusted(panel->indent(), 0, 0, 0);
  const QRect needed =
      QFontMetrics(panel->font()).boundingRect(QRect(0, 0, inside.width(), 100000), Qt::TextWordWrap, panel->text());
  return panel->wordWrap() && needed.width() <= inside.width() && needed.height() <= inside.height() &&
         panel->geometry().right() < panel->window()->width();
}
}  // namespace

class tst_HelpLines : public QObject {
  Q_OBJECT
 private slots:
  void questionHelpIsWhole_data();
  void questionHelpIsWhole();
  void f10SentenceAfterInstructions_data();
  void f10SentenceAfterInstructions();
};

void tst_HelpLines::questionHelpIsWhole_data() {
  QTest::addColumn<QString>("language");
  QTest::addColumn<QSize>("size");
  QTest::newRow("Spanish, 1280x1024") << "Spanish" << QSize(1280, 1024);
  QTest::newRow("Spanish, as the window opens") << "Spanish" << QSize();
  QTest::newRow("English, as the window opens") << "English" << QSize();
}

void tst_HelpLines::questionHelpIsWhole() {
  QFETCH(QString, language);
  QFETCH(QSize, size);
  PresentFixture f;
  frmPresentQA w(f.ui, language);
  QString text;
  bool whole = false;
  WhenModal([&](QWidget* win) {
    if (size.isValid()) win->resize(size);
    Settle();
    LeaveInstructions();
    LeaveInstructions();
    Settle();
    text = Panel(win)->text();
    whole = Whole(Panel(win));
    PressKey(Qt::Key_F10, Qt::ShiftModifier | Qt::AltModifier);
  });
  w.exec();
  QCOMPARE(text, TextsFor(language).questionHelp);
  QVERIFY2(whole, qPrintable(text));
}

void tst_HelpLines::f10SentenceAfterInstructions_data() {
  QTest::addColumn<QString>("language");
  QTest::newRow("English") << "English";
  QTest::newRow("Spanish") << "Spanish";
}

// On item 1 after the section 1 instructions and on item 98 after the section 2 instructions
// the help line is the question box's, with the F10 sentence.
void tst_HelpLines::f10SentenceAfterInstructions() {
  QFETCH(QString, language);
  PresentFixture f;
  frmPresentQA w(f.ui, language);
  QString atFirst, atSectionTwo, focusAtSectionTwo;
  WhenModal([&](QWidget* win) {
    Settle();
    LeaveInstructions();
    LeaveInstructions();
    atFirst = Panel(win)->text();
    for (int item = 1; item <= kLastTrueFalseItem; ++item) Answer(RowFor(item));
    LeaveInstructions();
    atSectionTwo = Panel(win)->text();
    focusAtSectionTwo = FocusedName();
    PressKey(Qt::Key_F10, Qt::ShiftModifier | Qt::AltModifier);
  });
  w.exec();
  const QString help = TextsFor(language).questionHelp;
  QVERIFY(help.contains("F10"));
  QCOMPARE(atFirst, help);
  QCOMPARE(atSectionTwo, help);
  QCOMPARE(focusAtSectionTwo, QString("txtQuestion"));
}

QTEST_MAIN(tst_HelpLines)
#include "tst_HelpLines.moc"
