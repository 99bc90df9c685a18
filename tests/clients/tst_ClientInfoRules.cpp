// The widget-free rules of the client information form: list keys, field checks, the count of
// changes.
#include <QTest>

#include "clients/ClientInfoChecks.h"
#include "clients/ClientInfoEdits.h"
#include "clients/ListKeys.h"

using namespace voxa;

class tst_ClientInfoRules : public QObject {
  Q_OBJECT
 private slots:
  void selectByTypedText_data();
  void selectByTypedText();
  void everyItemTextSelectsItself();
  void listKeys();
  void age_data();
  void age();
  void dateOfBirth_data();
  void dateOfBirth();
  void clientFileCharacters();
  void changesCountOncePerChange();
};

// Each row gives a list, the typed text and the index expected to be selected, -1 for no match.
void tst_ClientInfoRules::selectByTypedText_data() {
  QTest::addColumn<int>("list");
  QTest::addColumn<QString>("text");
  QTest::addColumn<int>("selected");
  const int gender = int(InfoList::Gender), race = int(InfoList::Race), education = int(InfoList::Education);
  // "7" selects index 2, which the row names 7th Grade, and not another item.
  QTest::newRow("education 7 is 7th Grade, by its key before code 7") << education << "7" << 2;
  QTest::newRow("education 8 is 8th Grade") << education << "8" << 3;
  QTest::newRow("education 0 is N/A") << education << "0" << 0;
  // "H" selects index 7 here even though ListKeyAllowed refuses 'H' for Education, so selecting by
  // text and allowing a key are separate rules.
  QTest::newRow("education H is a key, not typeable") << education << "H" << 7;
  // In Race, "N" alone matches nothing, yet "n/" selects index 0; in Gender a lone "n" does select
  // index 0.
  QTest::newRow("race N matches neither N/ nor NA") << race << "N" << -1;
  QTest::newRow("race 0 is N/A") << race << "0" << 0;
  QTest::newRow("race n/ in lower case") << race << "n/" << 0;
  QTest::newRow("sex n is N/A") << gender << "n" << 0;
  QTest::newRow("sex F") << gender << "F" << 2;
  QTest::newRow("empty text matches nothing") << gender << "" << -1;
}

void tst_ClientInfoRules::selectByTypedText() {
  QFETCH(int, list);
  QFETCH(QString, text);
  QFETCH(int, selected);
  QCOMPARE(SelectByTypedText(InfoList(list), text), selected);
}

void tst_ClientInfoRules::everyItemTextSelectsItself() {
  for (InfoList list : {InfoList::Gender, InfoList::Race, InfoList::Education}) {
    const QStringList& items = ListItems(list);
    // Each item's own text must select its own index in all three lists.
    for (int i = 0; i < items.size(); ++i) QCOMPARE(SelectByTypedText(list, items[i]), i);
  }
  // Pins Education item 6 as "11th Grade", so a change to the list order breaks this test.
  QCOMPARE(ListItems(InfoList::Education).at(6), QString("11th Grade"));
}

void tst_ClientInfoRules::listKeys() {
  // Digit keys are bounded per list: Gender takes '2' but not '3', Race '6' but not '7'.
  QVERIFY(ListKeyAllowed(InfoList::Gender, '2'));
  QVERIFY(!ListKeyAllowed(InfoList::Gender, '3'));
  QVERIFY(ListKeyAllowed(InfoList::Race, '6'));
  QVERIFY(!ListKeyAllowed(InfoList::Race, '7'));
  QVERIFY(ListKeyAllowed(InfoList::Education, '8'));
  QVERIFY(!ListKeyAllowed(InfoList::Education, 'H'));
  QVERIFY(ListKeyAllowed(InfoList::Education, 'n'));
}

void tst_ClientInfoRules::age_data() {
  QTest::addColumn<QString>("text");
  QTest::addColumn<bool>("accepted");
  // The row tag is the text itself: 5 to 99, with surrounding blanks, a leading zero or N in
  // either case, is accepted; below 5, empty, 100, "NN" and "5N" are refused.
  for (const char* t : {"5", "99", "N", "n", " 15 ", "05"}) QTest::newRow(t) << QString(t) << true;
  for (const char* t : {"4", "0", "3", "", "100", "NN", "5N"}) QTest::newRow(t) << QString(t) << false;
}

void tst_ClientInfoRules::age() {
  QFETCH(QString, text);
  QFETCH(bool, accepted);
  QCOMPARE(AgeAccepted(text), accepted);
}

// "display" is the masked field text and "value" is what DobValue makes of it before DobAccepted
// judges it.
void tst_ClientInfoRules::dateOfBirth_data() {
  const QDate today(2026, 3, 10);
  QTest::addColumn<QString>("display");
  QTest::addColumn<QString>("value");
  QTest::addColumn<bool>("accepted");
  QTest::newRow("a real date") << "04/15/2011"
                               << "04/15/2011" << true;
  QTest::newRow("today") << today.toString("MM/dd/yyyy") << today.toString("MM/dd/yyyy") << true;
  QTest::newRow("tomorrow") << today.addDays(1).toString("MM/dd/yyyy") << today.addDays(1).toString("MM/dd/yyyy")
                            << false;
  QTest::newRow("no 30th of February") << "02/30/2001"
                                       << "02/30/2001" << false;
  // "N" with mask blanks reduces to "N" and all blanks reduce to "", while a partial date or a
  // letter in a digit place is kept as typed and refused.
  QTest::newRow("N with blanks") << "N_/__/____"
                                 << "N" << true;
  QTest::newRow("nothing typed") << "__/__/____"
                                 << "" << false;
  QTest::newRow("half a date") << "04/1_/____"
                               << "04/1_/____" << false;
  QTest::newRow("another letter") << "B1/23/1999"
                                  << "B1/23/1999" << false;
}

void tst_ClientInfoRules::dateOfBirth() {
  QFETCH(QString, display);
  QFETCH(QString, value);
  QFETCH(bool, accepted);
  QCOMPARE(DobValue(display), value);
  QCOMPARE(DobAccepted(value, QDate(2026, 3, 10)), accepted);
}

void tst_ClientInfoRules::clientFileCharacters() {
  // Accented Latin letters, apostrophe, hyphen and € fit; Ł, an emoji and a tab do not, and
  // KeepClientFileCharacters drops those that do not fit.
  QVERIFY(FitsClientFile(QString::fromUtf8("Núñez-O'Brien €")));
  QVERIFY(!FitsClientFile(QString::fromUtf8("Łukasz")));
  QVERIFY(!FitsClientFile(QString::fromUtf8("😀")));
  QVERIFY(!FitsClientFile(QString("a\tb")));
  QCOMPARE(KeepClientFileCharacters(QString::fromUtf8("Ła😀b")), QString("ab"));
}

void tst_ClientInfoRules::changesCountOncePerChange() {
  ClientInfoValues v;
  v.name = "Ann";
  EditBaselines baselines;
  baselines.SetAll(v, 1);
  qint16 count = 1;
  // The count starts at 1; retyping the baseline "Ann" is Unchanged, while the first change to
  // "Bob" is Counted and raises the count to 2.
  QCOMPARE(baselines.CountFieldEdit(InfoField::Name, "Ann", true, count), EditOutcome::Unchanged);
  QCOMPARE(baselines.CountFieldEdit(InfoField::Name, "Bob", true, count), EditOutcome::Counted);
  QCOMPARE(count, qint16(2));
  // Repeating "Bob" counts nothing more; going back to "Ann" gives LimitReached, yet the count
  // still rises to 3.
  QCOMPARE(baselines.CountFieldEdit(InfoField::Name, "Bob", true, count), EditOutcome::Unchanged);
  QCOMPARE(baselines.CountFieldEdit(InfoField::Name, "Ann", true, count), EditOutcome::LimitReached);
  QCOMPARE(count, qint16(3));
  // With the flag false, an Age edit is Unchanged and leaves the count at 3, and SavedEditCount
  // keeps the 1 given to SetAll.
  QCOMPARE(baselines.CountFieldEdit(InfoField::Age, "9", false, count), EditOutcome::Unchanged);
  QCOMPARE(count, qint16(3));
  QCOMPARE(baselines.SavedEditCount(), 1);
}

QTEST_GUILESS_MAIN(tst_ClientInfoRules)
#include "tst_ClientInfoRules.moc"
