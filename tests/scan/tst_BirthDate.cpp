// The date of birth read from the sheet's two-digit year, and the age it gives on a given day.
#include <QTest>

#include "base/Clock.h"
#include "scan/BirthDate.h"

using namespace voxa;

// Checks how AssembleBirthDate picks the century from the two-digit year, and how AgeFromDOB
// counts age. Both are checked against a FixedClock so "today" is pinned.
class tst_BirthDate : public QObject {
  Q_OBJECT
 private slots:
  void century_data();
  void century();
  void age_data();
  void age();
};

// Columns are MMDDYY. A date that would fall after today moves back a century: on 2026-05-01,
// "050126" is 2026 but "050226" is 1926. Impossible days such as 02/31 are placed by the year
// alone. Unmarked 'N' digits stay as they are, with the century defaulting to 19.
void tst_BirthDate::century_data() {
  QTest::addColumn<QString>("columns");
  QTest::addColumn<QDate>("today");
  QTest::addColumn<QString>("dob");
  QTest::newRow("last century") << "041595" << QDate(2026, 5, 1) << "04/15/1995";
  QTest::newRow("this century") << "041511" << QDate(2026, 5, 1) << "04/15/2011";
  QTest::newRow("born today") << "050126" << QDate(2026, 5, 1) << "05/01/2026";
  QTest::newRow("tomorrow is a century back") << "050226" << QDate(2026, 5, 1) << "05/02/1926";
  QTest::newRow("year 2000") << "022900" << QDate(2026, 5, 1) << "02/29/2000";
  QTest::newRow("no such day, placed by the year") << "023112" << QDate(2026, 5, 1) << "02/31/2012";
  QTest::newRow("no such day, later year") << "023199" << QDate(2026, 5, 1) << "02/31/1999";
  QTest::newRow("unmarked") << "NNNNNN" << QDate(2026, 5, 1) << "NN/NN/19NN";
  QTest::newRow("unmarked year digit") << "04151N" << QDate(2026, 5, 1) << "04/15/191N";
}

void tst_BirthDate::century() {
  QFETCH(QString, columns);
  QFETCH(QDate, today);
  QFETCH(QString, dob);
  QCOMPARE(AssembleBirthDate(columns, FixedClock(today)), dob);
}

// Age is whole years and the birthday counts on its own day: 04/15/2011 gives 15 on 2026-04-15 and
// 14 a day earlier. Any text that is not a real date, including 02/31 and the empty string, gives
// "N".
void tst_BirthDate::age_data() {
  QTest::addColumn<QString>("dob");
  QTest::addColumn<QDate>("today");
  QTest::addColumn<QString>("age");
  QTest::newRow("birthday passed") << "04/15/1995" << QDate(2026, 5, 1) << "31";
  QTest::newRow("birthday today") << "04/15/2011" << QDate(2026, 4, 15) << "15";
  QTest::newRow("day before birthday") << "04/15/2011" << QDate(2026, 4, 14) << "14";
  QTest::newRow("month before birthday") << "04/15/2011" << QDate(2026, 3, 30) << "14";
  QTest::newRow("born this year") << "01/02/2026" << QDate(2026, 5, 1) << "0";
  QTest::newRow("not a date") << "NN/NN/19NN" << QDate(2026, 5, 1) << "N";
  QTest::newRow("no such day") << "02/31/2012" << QDate(2026, 5, 1) << "N";
  QTest::newRow("empty") << "" << QDate(2026, 5, 1) << "N";
}

void tst_BirthDate::age() {
  QFETCH(QString, dob);
  QFETCH(QDate, today);
  QFETCH(QString, age);
  QCOMPARE(AgeFromDOB(dob, FixedClock(today)), age);
}

QTEST_APPLESS_MAIN(tst_BirthDate)
#include "tst_BirthDate.moc"
