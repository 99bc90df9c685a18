// What a key does in a field of the client information form, without the window: Enter and
// Tab checking a field, the keys a list or a text field takes, the text left on leaving.
#include <QTest>

#include "clients/ClientInfoKeys.h"

using namespace voxa;

// Registering std::optional<QString> as a metatype lets it serve as a data column and be read back
// with QFETCH in the "shown" columns.
Q_DECLARE_METATYPE(std::optional<QString>)

class tst_ClientInfoKeys : public QObject {
  Q_OBJECT
 private slots:
  void enter_data();
  void enter();
  void listKeys_data();
  void listKeys();
  void textKeys_data();
  void textKeys();
  void pastedText();
  void leaving_data();
  void leaving();
};

namespace {
// A fixed "today" keeps the date rows independent of when the test runs; 05/21/2026 is one day
// after it, so that row is refused.
const QDate kToday(2026, 5, 20);
// An empty optional means the check is expected to leave the field's text as typed rather than
// replace it.
const std::optional<QString> kAsIs;
}  // namespace

// Each row gives a field, the text in it, the selected list index (-1 for none), the text the
// field should then show (kAsIs for unchanged) and whether Enter is accepted.
void tst_ClientInfoKeys::enter_data() {
  QTest::addColumn<int>("field");
  QTest::addColumn<QString>("text");
  QTest::addColumn<int>("listIndex");
  QTest::addColumn<std::optional<QString>>("shown");
  QTest::addColumn<bool>("accepted");
  // Fields are named through Index() so the rows hold plain ints that the test body uses to index
  // kInfoFields.
  const int name = Index(InfoField::Name), ssn = Index(InfoField::SSN), age = Index(InfoField::Age),
            dob = Index(InfoField::DOB), race = Index(InfoField::Race);
  QTest::newRow("name of blanks refused") << name << "   " << -1 << kAsIs << false;
  QTest::newRow("name kept as typed") << name << " Kim " << -1 << kAsIs << true;
  // ID text is trimmed and a lone "n" becomes "N", while a name is kept as typed, blanks included.
  QTest::newRow("ID trimmed") << ssn << " 12-A " << -1 << std::optional<QString>("12-A") << true;
  QTest::newRow("ID n is N") << ssn << "n " << -1 << std::optional<QString>("N") << true;
  QTest::newRow("ID of blanks refused and emptied") << ssn << "  " << -1 << std::optional<QString>("") << false;
  QTest::newRow("age n is N") << age << " n" << -1 << std::optional<QString>("N") << true;
  QTest::newRow("age 14") << age << "14" << -1 << std::optional<QString>("14") << true;
  // A refused age or ID is also emptied, whereas a refused date keeps its text (kAsIs).
  QTest::newRow("age 4 refused and emptied") << age << "4" << -1 << std::optional<QString>("") << false;
  QTest::newRow("date n__ shows N") << dob << "n_/__/____" << -1 << std::optional<QString>("N") << true;
  QTest::newRow("date kept as typed") << dob << "02/29/2012" << -1 << kAsIs << true;
  QTest::newRow("date not in the calendar") << dob << "02/30/2012" << -1 << kAsIs << false;
  QTest::newRow("date after today") << dob << "05/21/2026" << -1 << kAsIs << false;
  // A list is judged by its selected index alone: "x" with index -1 is refused, empty text with
  // index 2 is accepted.
  QTest::newRow("list with no item refused") << race << "x" << -1 << kAsIs << false;
  QTest::newRow("list with an item") << race << "" << 2 << kAsIs << true;
}

void tst_ClientInfoKeys::enter() {
  QFETCH(int, field);
  QFETCH(QString, text);
  QFETCH(int, listIndex);
  QFETCH(std::optional<QString>, shown);
  QFETCH(bool, accepted);
  // CheckOnEnter gets the fixed kToday so the after-today row is judged against 05/20/2026.
  const EnterCheck check = CheckOnEnter(kInfoFields[field], text, listIndex, kToday);
  QCOMPARE(check.shown, shown);
  QCOMPARE(check.accepted, accepted);
}

// Each row gives a key code, the text it types and the expected ListKeyAction, all for the Race
// list.
void tst_ClientInfoKeys::listKeys_data() {
  QTest::addColumn<int>("key");
  QTest::addColumn<QString>("typed");
  QTest::addColumn<int>("action");
  const int pass = int(ListKeyAction::PassOn), select = int(ListKeyAction::Select), refuse = int(ListKeyAction::Refuse);
  QTest::newRow("Down moves in the list") << int(Qt::Key_Down) << "" << pass;
  QTest::newRow("F4 opens it") << int(Qt::Key_F4) << "" << pass;
  // Escape types "\x1b" yet is passed on, so the key code and not only the typed text decides.
  QTest::newRow("Escape leaves") << int(Qt::Key_Escape) << "\x1b" << pass;
  QTest::newRow("Shift types nothing") << int(Qt::Key_Shift) << "" << pass;
  QTest::newRow("a code digit") << int(Qt::Key_2) << "2" << select;
  QTest::newRow("n in lower case") << int(Qt::Key_N) << "n" << select;
  // "q" is refused while "n" and "2" select, matching the keys the Race list allows.
  QTest::newRow("a letter that is no key") << int(Qt::Key_Q) << "q" << refuse;
  QTest::newRow("Backspace empties") << int(Qt::Key_Backspace) << "\b" << refuse;
  QTest::newRow("Delete empties") << int(Qt::Key_Delete) << "" << refuse;
}

void tst_ClientInfoKeys::listKeys() {
  QFETCH(int, key);
  QFETCH(QString, typed);
  QFETCH(int, action);
  QCOMPARE(int(ListKeyActionFor(InfoList::Race, key, typed)), action);
}

// Each row gives a field, a key, the text it types, whether it is a paste, the field's current
// text and the expected TextKeyAction.
void tst_ClientInfoKeys::textKeys_data() {
  QTest::addColumn<int>("field");
  QTest::addColumn<int>("key");
  QTest::addColumn<QString>("typed");
  QTest::addColumn<bool>("isPaste");
  QTest::addColumn<QString>("current");
  QTest::addColumn<int>("action");
  const int name = Index(InfoField::Name), ssn = Index(InfoField::SSN), age = Index(InfoField::Age),
            dob = Index(InfoField::DOB);
  const int pass = int(TextKeyAction::PassOn), refuse = int(TextKeyAction::Refuse), paste = int(TextKeyAction::Paste),
            beep = int(TextKeyAction::EmptyWithBeep), message = int(TextKeyAction::EmptyWithMessage);
  QTest::newRow("name letter") << name << int(Qt::Key_A) << "a" << false << "" << pass;
  // Key code 0 with a character the client file cannot hold is refused for the name.
  QTest::newRow("name character the file cannot hold") << name << 0 << QString(QChar(0x0416)) << false << "" << refuse;
  QTest::newRow("name control key passes") << name << int(Qt::Key_Backspace) << "\b" << false << "" << pass;
  QTest::newRow("ID paste") << ssn << int(Qt::Key_V) << "\x16" << true << "" << paste;
  // A paste into the ID field yields Paste, but in the date field it is passed on to the field
  // itself.
  QTest::newRow("date paste is the field's own") << dob << int(Qt::Key_V) << "\x16" << true << "" << pass;
  QTest::newRow("age digit") << age << int(Qt::Key_1) << "1" << false << "" << pass;
  QTest::newRow("age N in an empty field") << age << int(Qt::Key_N) << "n" << false << "" << pass;
  // Age "N" passes only when the field is empty; after "1" it empties the field with a message,
  // while another letter or Backspace over "12" empties it with a beep.
  QTest::newRow("age N after a digit") << age << int(Qt::Key_N) << "N" << false << "1" << message;
  QTest::newRow("age letter") << age << int(Qt::Key_X) << "x" << false << "1" << beep;
  QTest::newRow("age Backspace") << age << int(Qt::Key_Backspace) << "\b" << false << "12" << beep;
  // Cursor keys and Escape pass on even over existing age text.
  QTest::newRow("age cursor key") << age << int(Qt::Key_Left) << "" << false << "12" << pass;
  QTest::newRow("age Escape leaves") << age << int(Qt::Key_Escape) << "\x1b" << false << "12" << pass;
}

void tst_ClientInfoKeys::textKeys() {
  QFETCH(int, field);
  QFETCH(int, key);
  QFETCH(QString, typed);
  QFETCH(bool, isPaste);
  QFETCH(QString, current);
  QFETCH(int, action);
  QCOMPARE(int(TextKeyActionFor(kInfoFields[field], key, typed, isPaste, current)), action);
}

void tst_ClientInfoKeys::pastedText() {
  // The CR LF break is dropped so "Kim\r\nLee" joins to "KimLee", and the character 0x0416 is
  // removed from "A…B".
  QCOMPARE(PastedText(QStringLiteral("Kim\r\nLee")), QStringLiteral("KimLee"));
  QCOMPARE(PastedText(QStringLiteral("A") + QChar(0x0416) + QStringLiteral("B")), QStringLiteral("AB"));
}

void tst_ClientInfoKeys::leaving_data() {
  QTest::addColumn<int>("field");
  QTest::addColumn<QString>("text");
  QTest::addColumn<std::optional<QString>>("shown");
  const int name = Index(InfoField::Name), age = Index(InfoField::Age), dob = Index(InfoField::DOB),
            gender = Index(InfoField::Gender);
  QTest::newRow("name n is N") << name << "n" << std::optional<QString>("N");
  // Only a lone "n" becomes "N" on leaving; "nn" is kept as typed.
  QTest::newRow("name nn as typed") << name << "nn" << kAsIs;
  QTest::newRow("age n is N") << age << "n" << std::optional<QString>("N");
  // In the date mask only the letter is capitalised; the blank placeholders stay.
  QTest::newRow("date n in capitals") << dob << "n_/__/____" << std::optional<QString>("N_/__/____");
  QTest::newRow("date as typed") << dob << "01/__/____" << kAsIs;
  // A list field's text is not touched on leaving, even when it is "n".
  QTest::newRow("list is selected by the window") << gender << "n" << kAsIs;
}

void tst_ClientInfoKeys::leaving() {
  QFETCH(int, field);
  QFETCH(QString, text);
  QFETCH(std::optional<QString>, shown);
  // TextOnLeaving returns the replacement text, or an empty optional (kAsIs) to keep the text as
  // typed.
  QCOMPARE(TextOnLeaving(kInfoFields[field], text), shown);
}

QTEST_GUILESS_MAIN(tst_ClientInfoKeys)
#include "tst_ClientInfoKeys.moc"
