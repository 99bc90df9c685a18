// What a screen reader is told by the shared window pieces: menu buttons by caption and help
// line, the help line as a status line that describes the focused control, list items without
// padding, and frames that only arrange controls kept silent.
#include <QAccessible>
#include <QApplication>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QStackedWidget>
#include <QTest>
#include <QVBoxLayout>

#include "widgets/Accessible.h"
#include "widgets/MenuButtons.h"

using namespace voxa;

namespace {
QAccessibleInterface* Spoken(QObject* object) { return QAccessible::queryAccessibleInterface(object); }

struct Window {
  QWidget window;
  QVBoxLayout* layout = new QVBoxLayout(&window);
  QGroupBox* frame = new QGroupBox("Select Client Data Entry Method");
  QVBoxLayout* inFrame = new QVBoxLayout(frame);
  MsgPanel* panel = new MsgPanel;
  MenuButtons menu{&window, panel};
  Window() {
    InstallSpokenConventions();
    layout->addWidget(frame);
    layout->addWidget(panel);
  }
  void Show() {
    window.show();
    QApplication::setActiveWindow(&window);
    QVERIFY(QTest::qWaitForWindowActive(&window));
  }
};
}  // namespace

class tst_Accessible : public QObject {
  Q_OBJECT
 private slots:
  void menuButtonsSayCaptionAndHelp();
  void helpLineIsStatusAndDescribesFocus();
  void layoutFramesStaySilent();
  void listItemsWithoutPadding();
};

void tst_Accessible::menuButtonsSayCaptionAndHelp() {
  Window w;
  w.inFrame->addWidget(w.menu.Add("Scan Answer Sheet", "Scan completed answer sheet."));
  w.inFrame->addWidget(w.menu.Add(QString(), QString()));
  QAccessibleInterface* button = Spoken(w.menu.Button(0));
  QCOMPARE(button->text(QAccessible::Name), QString("Scan Answer Sheet"));
  QCOMPARE(button->text(QAccessible::Description), QString("Scan completed answer sheet."));

  w.menu.SetCaption(0, "&Print && Close");
  w.menu.SetHelp(0, "Print the report.");
  QCOMPARE(button->text(QAccessible::Name), QString("Print & Close"));
  QCOMPARE(button->text(QAccessible::Description), QString("Print the report."));

  // A caption shown in a child of the button, as the onscreen test's answers are.
  w.menu.SetSpokenCaption(1, "Sometimes");
  QCOMPARE(Spoken(w.menu.Button(1))->text(QAccessible::Name), QString("Sometimes"));
}

void tst_Accessible::helpLineIsStatusAndDescribesFocus() {
  Window w;
  auto* field = new QLineEdit;
  w.inFrame->addWidget(field);
  w.inFrame->addWidget(w.menu.Add("Information OK", "If information is correct press Enter."));
  w.Show();
  QAccessibleInterface* line = Spoken(w.panel);
  QCOMPARE(line->role(), QAccessible::StatusBar);

  w.menu.Button(0)->setFocus();
  QCOMPARE(w.panel->text(), QString("If information is correct press Enter."));
  QCOMPARE(line->text(QAccessible::Name), w.panel->text());

  field->setFocus();
  w.panel->setText("Enter the client's name.");
  QCOMPARE(line->text(QAccessible::Name), QString("Enter the client's name."));
  QCOMPARE(Spoken(field)->text(QAccessible::Description), QString("Enter the client's name."));
  // Clearing the line takes no description away.
  w.panel->clear();
  QCOMPARE(line->text(QAccessible::Name), QString());
  QCOMPARE(Spoken(field)->text(QAccessible::Description), QString("Enter the client's name."));
}

void tst_Accessible::layoutFramesStaySilent() {
  Window w;
  w.inFrame->addWidget(w.menu.Add("Administer Test to Client", "Onscreen Presentation."));
  auto* stack = new QStackedWidget;
  w.layout->addWidget(stack);
  // The highlight panel inside a titled frame would otherwise be read as a frame of that title.
  for (QWidget* container : std::initializer_list<QWidget*>{w.menu.Panel(0), stack}) {
    QAccessibleInterface* spoken = Spoken(container);
    QCOMPARE(spoken->role(), QAccessible::Client);
    QCOMPARE(spoken->text(QAccessible::Name), QString());
  }
  // A frame given a name keeps it, and the titled frame itself is still read.
  auto* named = new QFrame;
  named->setAccessibleName("Sheet");
  w.layout->addWidget(named);
  QCOMPARE(Spoken(named)->text(QAccessible::Name), QString("Sheet"));
  QCOMPARE(Spoken(w.frame)->text(QAccessible::Name), QString("Select Client Data Entry Method"));
}

void tst_Accessible::listItemsWithoutPadding() {
  QListWidget list;
  list.addItems({"1-Ann Lee                  ", "2-Bob   Ray  "});
  SpeakItemsUnpadded(&list);
  QCOMPARE(list.item(0)->data(Qt::AccessibleTextRole).toString(), QString("1-Ann Lee"));
  QCOMPARE(list.item(1)->data(Qt::AccessibleTextRole).toString(), QString("2-Bob Ray"));
  QCOMPARE(list.item(0)->text(), QString("1-Ann Lee                  "));
}

QTEST_MAIN(tst_Accessible)
#include "tst_Accessible.moc"
