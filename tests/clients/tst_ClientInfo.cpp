// The client information form, driven by keys under the offscreen platform, on a real client
// file.
#include <sys/stat.h>
#include <QAbstractItemView>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "clients/frmClientInfo.h"
#include "common/Fixtures.h"
#include "common/UiFixture.h"

using namespace voxa;

namespace {
// The box shown for a refused age; tests compare the dialog texts against these strings exactly.
const QString kAgeMessage = "Enter age of client in number of years or N for Not Available. Press Enter to continue.";
const QString kDobMessage = "Enter Date of Birth (MM/DD/YYYY) or N for Not Available. Press Enter to continue.";

// Returns the object name of the widget that has keyboard focus, or an empty string when no widget
// has it, so it can still be compared after the form has closed.
QString Focused() { return QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString(); }

// Return is how the form leaves a field: it checks the entry and moves focus on, or shows a
// message and keeps focus.
void Enter(const QString& text) {
  TypeText(text);
  PressKey(Qt::Key_Return);
}

// Characters a keyboard or input method may deliver, beyond Latin-1.
void TypeUnicode(const QString& text) {
  // Each code point, including one above U+FFFF such as an emoji, is sent as a single key event
  // with Key_unknown and the character as its text. Sending UTF-16 units instead would split a
  // surrogate pair into two events.
  for (uint codePoint : text.toUcs4())
    QTest::sendKeyEvent(QTest::Click, QApplication::focusWidget(), Qt::Key_unknown,
                        QString::fromUcs4(reinterpret_cast<const char32_t*>(&codePoint), 1), Qt::NoModifier);
}

// From the OK button back through the fields with Shift+Tab to the one named.
void BackTo(const QString& field) {
  // The loop stops after ten presses, so it ends even when the named field is disabled and focus
  // never reaches it.
  for (int i = 0; i < 10 && Focused() != field; ++i) PressKey(Qt::Key_Backtab);
}

// The fields after the name of a new client, each followed by Enter; ends on Information OK.
void FillAfterName() {
  // There are six entries here; the caller types the name first and presses Return once more on
  // Information OK.
  Enter("123");       // ID
  Enter("15");        // age
  Enter("1");         // sex: Male
  Enter("04152011");  // date of birth
  Enter("1");         // race: Caucasian
  Enter("4");         // education: 9th Grade
}

// The counts are stored as text. For example, Client("Bob", "2") is a client already edited twice,
// one short of the count of 3 that editLimitAcrossOpenings reaches.
ClientRecord Client(const QString& name, const char* editCount = "0", const char* nameDeleted = "0") {
  ClientRecord r = SampleClient(name);
  r.Set(ClientField::EditCount, editCount);
  r.Set(ClientField::NameDeleted, nameDeleted);
  return r;
}

// Returns 0 when stat fails. An unchanged inode together with unchanged bytes shows that the file
// was neither rewritten in place nor replaced by a new file.
ino_t Inode(const QString& path) {
  struct stat st {};
  return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? st.st_ino : 0;
}

// "Today" for every form in these tests.
const QDate kToday(2026, 5, 1);

// Adds a beep counter, a fixed clock and the way the last form closed to the ui, state, dialogs
// and data folder of UiFixture.
struct FormFixture : UiFixture {
  int beeps = 0;
  bool accepted = false;  // how the last form closed: Information OK, or cancelled
  FormFixture() {
    // Beeps are counted rather than sounded, so a test can assert how many refusals a key sequence
    // caused.
    ui.beep = [this] { ++beeps; };
    // The fixed clock makes the "tomorrow" row of dateOfBirth and the record date of a new client
    // predictable.
    state.clock = std::make_shared<FixedClock>(kToday);
  }
  QString ClientFilePath() const { return ClientFile::PathIn(dataDir.path()); }
  QByteArray FileBytes() const { return ReadFileBytes(ClientFilePath()); }
  // Slots are numbered from 1, so slot n starts at byte (n-1)*kSize; slot 2 covers bytes kSize to
  // 2*kSize-1.
  QByteArray FileRecord(int slot) const {
    return FileBytes().mid((slot - 1) * ClientRecord::kSize, ClientRecord::kSize);
  }
  // Runs the form with `keys` pressed once it is up.
  void Run(const std::function<void(QWidget*)>& keys, ClientInfoMode mode = ClientInfoMode::New) {
    frmClientInfo form(ui, mode);
    // The keys are registered before exec(), because exec() blocks until the dialog closes and the
    // callback has to run while the form is up.
    WhenModal(keys);
    accepted = form.exec() == QDialog::Accepted;
  }
  void Edit(int slot, const std::function<void(QWidget*)>& keys) {
    // Edit mode opens the current client, so CurrentClient must be set before the form is built.
    state.clients.CurrentClient = static_cast<qint16>(slot);
    Run(keys, ClientInfoMode::Edit);
  }
  // This is the slot after the last counted client.
  const ClientRecord& NewSlot() { return state.clients.Slot(state.clients.ClientCount + 1); }
  // Escape on a form with typed fields: the question before discarding them, answered Yes.
  void EscapeDiscarding() {
    // Answers are consumed in order as questions are asked, so the Yes has to be queued before the
    // Escape that raises the question.
    dialogs.answers.push_back(MsgAnswer::Yes);
    PressKey(Qt::Key_Escape);
  }
};
}  // namespace

class tst_ClientInfo : public QObject {
  Q_OBJECT
 private slots:
  void ageOnEnter_data();
  void ageOnEnter();
  void ageKeys();
  void nameCharacters_data();
  void nameCharacters();
  void pastedNameIsFiltered();
  void lists();
  void dateOfBirth_data();
  void dateOfBirth();
  void newClientStaysInMemory();
  void editLimitAcrossOpenings();
  void undoneChangeCountsAgain();
  void noChangeWritesNothing_data();
  void noChangeWritesNothing();
  void deletedNameOpensLocked();
  void okAppliesAgeRule();
  void escapeCancels();
  void failedWriteKeepsFormOpen();
  void helpLinesAndBoldLabel();
  void escapeAsksOnlyWhenChanged_data();
  void escapeAsksOnlyWhenChanged();
  void fieldTextSelectedAfterError_data();
  void fieldTextSelectedAfterError();
  void refusedListKeyOpensTheList_data();
  void refusedListKeyOpensTheList();
};

void tst_ClientInfo::ageOnEnter_data() {
  QTest::addColumn<QString>("keys");
  QTest::addColumn<QString>("stored");  // empty: refused
  // Ages 5 to 99 are stored as typed. 4 and 0 are refused with the age message, and n is stored as
  // a capital N.
  QTest::newRow("4 refused") << "4"
                             << "";
  QTest::newRow("5 accepted") << "5"
                              << "5";
  QTest::newRow("99 accepted") << "99"
                               << "99";
  QTest::newRow("0 refused") << "0"
                             << "";
  QTest::newRow("n stores N") << "n"
                              << "N";
}

void tst_ClientInfo::ageOnEnter() {
  QFETCH(QString, keys);
  QFETCH(QString, stored);
  FormFixture f;
  f.LoadClients({Client("Ann")});
  QString focusAfter, textAfter;
  QStringList messages;
  f.Run([&](QWidget* w) {
    Enter("Bob");
    Enter("1");
    Enter(keys);

    focusAfter = Focused();
    textAfter = Find<QLineEdit>(w, "txtAge")->text();
    messages = f.dialogs.Texts();
    // After a refused age the callback escapes at once; the name and ID were typed, so the discard
    // question comes and is answered Yes.
    if (stored.isEmpty()) return f.EscapeDiscarding();
    Enter("1");
    Enter("04152011");
    Enter("1");
    Enter("4");
    // After education, focus is on Information OK, so this Return accepts the form.
    PressKey(Qt::Key_Return);
  });
  if (stored.isEmpty()) {
    QCOMPARE(focusAfter, QString("txtAge"));
    QCOMPARE(textAfter, QString());
    // A refused age is cleared and keeps focus, and exactly one message has been shown.
    QCOMPARE(messages, QStringList{kAgeMessage});
    QVERIFY(!f.accepted);
  } else {
    QCOMPARE(focusAfter, QString("cmbGender"));
    QVERIFY(messages.isEmpty());
    QVERIFY(f.accepted);
    // Trimmed drops the field's padding, so "5" compares with the stored value.
    QCOMPARE(f.state.clients.Current().Trimmed(ClientField::Age), stored);
  }
}

void tst_ClientInfo::ageKeys() {
  FormFixture f;
  f.LoadClients({});
  QString afterN, afterBackspace;
  QStringList messagesAfterN;
  int beepsBefore = 0;
  f.Run([&](QWidget* w) {
    auto* age = Find<QLineEdit>(w, "txtAge");
    Enter("Bob");
    Enter("1");
    // An n after a digit is not Not Available: the field is emptied and the age message shows.
    TypeText("5n");
    afterN = age->text();
    messagesAfterN = f.dialogs.Texts();
    f.dialogs.Clear();
    beepsBefore = f.beeps;
    // Across the 1 and the Backspace exactly one beep is counted, and the field ends empty.
    TypeText("1");
    PressKey(Qt::Key_Backspace);
    afterBackspace = age->text();
    f.EscapeDiscarding();
  });
  QCOMPARE(afterN, QString());
  QCOMPARE(messagesAfterN, QStringList{kAgeMessage});
  QCOMPARE(afterBackspace, QString());
  QCOMPARE(f.beeps, beepsBefore + 1);
  // The dialogs were cleared after the n, so only the discard question remains.
  QCOMPARE(f.dialogs.Texts(), QStringList{"Discard the answers you keyed for this client?"});
}

void tst_ClientInfo::nameCharacters_data() {
  QTest::addColumn<QString>("typed");
  QTest::addColumn<QByteArray>("stored");
  QTest::addColumn<int>("beeps");
  // Names are stored as Windows-1252 bytes; a character that code page lacks is dropped with one
  // beep, as in the rows for Ł and the emoji.
  QTest::newRow("a single n is N") << "n" << QByteArray("N") << 0;
  QTest::newRow("Windows-1252 letters") << QString::fromUtf8("Núñez")
                                        << QByteArray(
                                               "N\xFA\xF1"
                                               "ez")
                                        << 0;
  QTest::newRow("L with stroke refused") << QString::fromUtf8("AŁB") << QByteArray("AB") << 1;
  QTest::newRow("emoji refused") << QString::fromUtf8("A😀B") << QByteArray("AB") << 1;
}

void tst_ClientInfo::nameCharacters() {
  QFETCH(QString, typed);
  QFETCH(QByteArray, stored);
  QFETCH(int, beeps);
  FormFixture f;
  f.LoadClients({});
  f.Run([&](QWidget*) {
    TypeUnicode(typed);
    PressKey(Qt::Key_Return);
    FillAfterName();
    PressKey(Qt::Key_Return);
  });
  QVERIFY(f.accepted);
  // RawField keeps the padding, so the expected bytes are padded with spaces to 25.
  QCOMPARE(f.state.clients.Current().RawField(ClientField::Name), stored.leftJustified(25, ' '));
  QCOMPARE(f.beeps, beeps);
}

void tst_ClientInfo::pastedNameIsFiltered() {
  FormFixture f;
  f.LoadClients({});
  QString name;
  f.Run([&](QWidget* w) {
    // A paste goes through the same filter as typing: "OŁa😀f" loses its two refused characters but
    // beeps only once for the whole paste.
    QGuiApplication::clipboard()->setText(QString::fromUtf8("OŁa😀f"));
    PressKey(Qt::Key_V, Qt::ControlModifier);
    name = Find<QLineEdit>(w, "txtName")->text();
    f.EscapeDiscarding();
  });
  QCOMPARE(name, QString("Oaf"));
  QCOMPARE(f.beeps, 1);
}

void tst_ClientInfo::lists() {
  FormFixture f;
  f.LoadClients({});
  int afterH = 0, after7 = 0, raceAfterN = 0, raceAfter0 = 0, beepsAfterH = 0;
  bool dropDownAfterN = false;
  QString educationLeft, focusAtEnd;
  f.Run([&](QWidget* w) {
    auto* race = Find<QComboBox>(w, "cmbRace");
    auto* education = Find<QComboBox>(w, "cmbEducation");
    Enter("Bob");
    Enter("1");
    Enter("15");
    Enter("2");
    Enter("04152011");
    // N matches no race item, so the index becomes -1 and the drop-down opens; 0 then selects the
    // first item.
    TypeText("N");
    raceAfterN = race->currentIndex();
    dropDownAfterN = race->view()->isVisible();
    TypeText("0");
    raceAfter0 = race->currentIndex();
    PressKey(Qt::Key_Return);
    // H is refused in education with a beep and no choice; 7 selects index 2.
    TypeText("H");
    afterH = education->currentIndex();
    beepsAfterH = f.beeps;
    TypeText("7");
    after7 = education->currentIndex();
    // From index 2, four Down presses reach index 6, whose text is "11th Grade" and whose stored
    // code is "6".
    for (int i = 0; i < 4; ++i) PressKey(Qt::Key_Down);
    // Tab leaves the list and lands on Information OK, cmdMenuChoice_0.
    PressKey(Qt::Key_Tab);
    educationLeft = education->currentText();
    focusAtEnd = Focused();
    PressKey(Qt::Key_Return);
  });
  QCOMPARE(raceAfterN, -1);
  QVERIFY(dropDownAfterN);
  QCOMPARE(raceAfter0, 0);
  QCOMPARE(afterH, -1);
  QCOMPARE(beepsAfterH, 1);
  QCOMPARE(after7, 2);
  QCOMPARE(educationLeft, QString("11th Grade"));
  QCOMPARE(focusAtEnd, QString("cmdMenuChoice_0"));
  const ClientRecord& r = f.state.clients.Current();
  // Sex is stored as the code typed, 2, and race as 0 from the key 0.
  QCOMPARE(r.Trimmed(ClientField::Gender), QString("2"));
  QCOMPARE(r.Trimmed(ClientField::Race), QString("0"));
  QCOMPARE(r.Trimmed(ClientField::Education), QString("6"));
  QVERIFY(f.dialogs.shown.empty());
}

void tst_ClientInfo::dateOfBirth_data() {
  QTest::addColumn<QString>("keys");
  QTest::addColumn<QString>("stored");  // empty: refused
  QTest::newRow("no 30th of February") << "02302001"
                                       << "";
  // A date after kToday is refused, the same as an impossible date such as the 30th of February.
  QTest::newRow("tomorrow") << kToday.addDays(1).toString("MMddyyyy") << "";
  QTest::newRow("n stores N") << "n"
                              << "N";
  // Eight digits fill the mask as MM/DD/YYYY and are stored with the slashes.
  QTest::newRow("a real date") << "04152011"
                               << "04/15/2011";
}

void tst_ClientInfo::dateOfBirth() {
  QFETCH(QString, keys);
  QFETCH(QString, stored);
  FormFixture f;
  f.LoadClients({});
  QString focusAfter;
  QStringList messages;
  f.Run([&](QWidget*) {
    Enter("Bob");
    Enter("1");
    Enter("15");
    Enter("1");
    Enter(keys);
    focusAfter = Focused();
    messages = f.dialogs.Texts();
    if (stored.isEmpty()) return f.EscapeDiscarding();
    Enter("1");
    Enter("4");
    PressKey(Qt::Key_Return);
  });
  if (stored.isEmpty()) {
    QCOMPARE(focusAfter, QString("mskDOB"));
    QCOMPARE(messages, QStringList{kDobMessage});
  } else {
    QCOMPARE(focusAfter, QString("cmbRace"));
    QVERIFY(messages.isEmpty());
    QCOMPARE(f.state.clients.Current().Trimmed(ClientField::DOB), stored);
  }
}

void tst_ClientInfo::newClientStaysInMemory() {
  FormFixture f;
  f.LoadClients({Client("Ann"), Client("Cy")});
  // Accepting a new client changes only memory: the file keeps its bytes and ClientCount stays 2,
  // but CurrentClient points at slot 3, which holds Bob.
  const QByteArray before = f.FileBytes();
  f.Run([&](QWidget*) {
    Enter("Bob");
    FillAfterName();
    PressKey(Qt::Key_Return);
  });
  QVERIFY(f.accepted);
  QCOMPARE(f.FileBytes(), before);
  QCOMPARE(f.state.clients.ClientCount, qint16(2));
  QCOMPARE(f.state.clients.CurrentClient, qint16(3));
  const ClientRecord& r = f.state.clients.Slot(3);
  QCOMPARE(r.Trimmed(ClientField::Name), QString("Bob"));
  // A new record starts with 105 zero responses, both counts at 0, and kToday as its record date.
  QCOMPARE(r.Responses(), QString(105, '0'));
  QCOMPARE(r.Get(ClientField::EditCount), QString("0"));
  QCOMPARE(r.Get(ClientField::NameDeleted), QString("0"));
  QCOMPARE(r.Get(ClientField::RecordDate), QString("05/01/2026"));
}

void tst_ClientInfo::editLimitAcrossOpenings() {
  FormFixture f;
  f.LoadClients({Client("Ann"), Client("Bob", "2"), Client("Cy")});
  const QByteArray before = f.FileBytes();
  bool lockedAfterChange = false;
  QString focusAfterChange;
  QStringList messages;
  f.Edit(2, [&](QWidget* w) {
    BackTo("txtAge");
    Enter("16");
    // Polls the event loop until a message has been shown, and only then reads it.
    QTRY_VERIFY(!f.dialogs.shown.empty());
    messages = f.dialogs.Texts();
    // Reaching the limit locks the fields and moves focus to Information OK, whose Return then
    // saves the record with count 3.
    lockedAfterChange = !Find<QLineEdit>(w, "txtName")->isEnabled() && !Find<QComboBox>(w, "cmbGender")->isEnabled();
    focusAfterChange = Focused();
    PressKey(Qt::Key_Return);
  });
  QCOMPARE(messages, QStringList{"This client's information has been edited\r3 times already. Further editing of this\r"
                                 "information is no longer permitted."});
  QCOMPARE(f.dialogs.shown[0].title, QString("Edit Limit Reached"));
  QVERIFY(lockedAfterChange);
  QCOMPARE(focusAfterChange, QString("cmdMenuChoice_0"));
  QVERIFY(f.accepted);
  const ClientRecord saved = ClientRecord::FromBytes(f.FileRecord(2));
  QCOMPARE(saved.Trimmed(ClientField::Age), QString("16"));
  QCOMPARE(saved.Get(ClientField::EditCount), QString("3"));
  // Slots 1 and 3 match the file from before byte for byte, so the save changed only record 2.
  QCOMPARE(f.FileRecord(1), before.mid(0, ClientRecord::kSize));
  QCOMPARE(f.FileRecord(3), before.mid(2 * ClientRecord::kSize, ClientRecord::kSize));
  QCOMPARE(f.state.clients.Slot(2), saved);

  // Opened again: locked from the start, and Information OK saves nothing.
  f.dialogs.Clear();
  const QByteArray afterFirst = f.FileBytes();
  // The inode and bytes are taken before the second opening, to show that an accepted form with
  // the count already at 3 writes nothing.
  const ino_t inode = Inode(f.ClientFilePath());
  bool lockedOnOpen = false;
  f.Edit(2, [&](QWidget* w) {
    lockedOnOpen = !Find<QLineEdit>(w, "txtAge")->isEnabled();
    PressKey(Qt::Key_Return);
  });
  QVERIFY(lockedOnOpen);
  // A client opened at the limit gets a different message from the one shown on reaching it.
  QCOMPARE(f.dialogs.Texts(),
           QStringList{"This client's information has been changed 3 times.\rNo further editing is permitted. Press "
                       "Enter to continue."});
  QCOMPARE(f.dialogs.shown[0].title, QString("Edit Limit Reached"));
  QVERIFY(f.accepted);
  QCOMPARE(f.FileBytes(), afterFirst);
  QCOMPARE(Inode(f.ClientFilePath()), inode);
}

void tst_ClientInfo::undoneChangeCountsAgain() {
  FormFixture f;
  f.LoadClients({Client("Ann"), Client("Bob")});
  qint16 counted = -1;
  f.Edit(2, [&](QWidget* w) {
    BackTo("txtName");
    // The count goes up when a field is left with text that differs from what it held on entering
    // it: Bob to Rob counts 1, Rob left as Rob counts nothing, and Rob back to Bob counts 2.
    Enter("Rob");  // one change
    BackTo("txtName");
    Enter("Rob");  // left again unchanged: nothing
    BackTo("txtName");
    Enter("Bob");  // changed back: a second change
    counted = static_cast<frmClientInfo*>(w)->EditCount();
    BackTo("cmdMenuChoice_0");
    PressKey(Qt::Key_Return);
  });
  QVERIFY(f.dialogs.shown.empty());
  // A count of 2 is below the limit, so no message appears.
  QCOMPARE(counted, qint16(2));
  // The details equal the stored ones, so nothing is written and the count is not stored.
  const ClientRecord onDisk = ClientRecord::FromBytes(f.FileRecord(2));
  QCOMPARE(onDisk.Get(ClientField::EditCount), QString("0"));
  QCOMPARE(onDisk.Trimmed(ClientField::Name), QString("Bob"));
}

void tst_ClientInfo::noChangeWritesNothing_data() {
  QTest::addColumn<QString>("dob");
  QTest::newRow("date") << "04/15/2010";
  QTest::newRow("N") << "N";
  // Shown as "N" by the form; confirmed unchanged, it must not become "N".
  QTest::newRow("N and more") << "Nxx/yy/zzz";
}

// Accepting an unchanged client must leave both the bytes and the inode alone, whatever the stored
// date of birth holds.
void tst_ClientInfo::noChangeWritesNothing() {
  QFETCH(QString, dob);
  FormFixture f;
  ClientRecord client = Client("Ann");
  client.Set(ClientField::DOB, dob);
  f.LoadClients({client});
  const QByteArray before = f.FileBytes();
  const ino_t inode = Inode(f.ClientFilePath());
  f.Edit(1, [&](QWidget*) { PressKey(Qt::Key_Return); });
  QVERIFY(f.accepted);
  QCOMPARE(f.FileBytes(), before);
  QCOMPARE(Inode(f.ClientFilePath()), inode);
  QVERIFY(f.dialogs.shown.empty());
}

void tst_ClientInfo::deletedNameOpensLocked() {
  FormFixture f;
  // NameDeleted "1" locks all seven fields when the form opens, shows the Name Deleted box, and
  // still lets Return accept.
  f.LoadClients({Client("Xq#zz", "1", "1")});
  bool allLocked = true;
  QString help;
  f.Edit(1, [&](QWidget* w) {
    for (const char* name : {"txtName", "txtSSN", "txtAge", "cmbGender", "mskDOB", "cmbRace", "cmbEducation"})
      allLocked = allLocked && !Find<QWidget>(w, name)->isEnabled();
    help = Find<QLabel>(w, "MsgPanel")->text();
    PressKey(Qt::Key_Return);
  });
  QVERIFY(allLocked);
  QCOMPARE(f.dialogs.Texts(),
           QStringList{"This client's name has been deleted.\rEditting this information is no longer permitted."});
  QCOMPARE(f.dialogs.shown[0].title, QString("Name Deleted"));
  QCOMPARE(help, QString("Client name has been deleted. Editing is not permitted. Press Enter to continue or select "
                         "Cancel to return to the main menu."));
  QVERIFY(f.accepted);
}

void tst_ClientInfo::okAppliesAgeRule() {
  FormFixture f;
  ClientRecord young = Client("Ann");
  // A stored age of 3 is below the accepted range of 5 to 99.
  young.Set(ClientField::Age, "3");
  f.LoadClients({young});
  const QByteArray before = f.FileBytes();
  QString focusAfter;
  f.Edit(1, [&](QWidget*) {
    // Information OK applies the same age rule as Enter: the age is refused and emptied, and focus
    // goes back to txtAge.
    PressKey(Qt::Key_Return);
    focusAfter = Focused();
    f.EscapeDiscarding();  // the refused age was emptied: a changed field
  });
  QCOMPARE(f.dialogs.Texts(), (QStringList{kAgeMessage, "Discard the answers you keyed for this client?"}));
  QCOMPARE(focusAfter, QString("txtAge"));
  QVERIFY(!f.accepted);
  // The refused age is never saved, so the file is unchanged.
  QCOMPARE(f.FileBytes(), before);
}

void tst_ClientInfo::escapeCancels() {
  FormFixture f;
  f.LoadClients({Client("Ann")});
  const QByteArray before = f.FileBytes();
  // After Escape with Yes, the in-memory slot must still equal this copy, even though a name was
  // typed.
  const ClientRecord inMemory = f.state.clients.Slot(1);
  f.Edit(1, [&](QWidget*) {
    BackTo("txtName");
    Enter("Zed");
    f.EscapeDiscarding();
  });
  QVERIFY(!f.accepted);
  QCOMPARE(f.FileBytes(), before);
  QCOMPARE(f.state.clients.Slot(1), inMemory);
}

void tst_ClientInfo::failedWriteKeepsFormOpen() {
  FormFixture f;
  f.LoadClients({Client("Ann")});
  const ClientRecord inMemory = f.state.clients.Slot(1);
  // A data folder that does not exist makes the save fail. The form shows a Critical box
  // containing the path, stays open, and keeps the in-memory record.
  f.state.clients.SetDataFolder(f.dataDir.path() + "/gone");
  bool stillOpen = false;
  f.Edit(1, [&](QWidget* w) {
    BackTo("txtName");
    Enter("Zed");
    BackTo("cmdMenuChoice_0");
    PressKey(Qt::Key_Return);
    stillOpen = w->isVisible();
    f.EscapeDiscarding();
  });
  QVERIFY(stillOpen);
  QCOMPARE(f.dialogs.shown.size(), size_t(2));  // the failure, then the question before discarding
  QCOMPARE(f.dialogs.shown[0].icon, MsgIcon::Critical);
  QVERIFY(f.dialogs.shown[0].text.contains("gone"));
  QVERIFY(!f.accepted);
  QCOMPARE(f.state.clients.Slot(1), inMemory);
}

void tst_ClientInfo::helpLinesAndBoldLabel() {
  FormFixture f;
  f.LoadClients({});
  QString nameHelp, dobHelp, okHelp;
  bool nameBold = false, dobBold = false, nameBoldAfter = true;
  QString selected;
  f.Run([&](QWidget* w) {
    auto* panel = Find<QLabel>(w, "MsgPanel");
    nameHelp = panel->text();
    // The label of the field that has focus is bold: lblInfo_0 while on the name, lblInfo_6 on the
    // date of birth.
    nameBold = Find<QLabel>(w, "lblInfo_0")->font().bold();
    Enter("Bob");
    nameBoldAfter = Find<QLabel>(w, "lblInfo_0")->font().bold();
    Enter("1");
    Enter("15");
    Enter("1");
    dobHelp = panel->text();
    dobBold = Find<QLabel>(w, "lblInfo_6")->font().bold();
    Enter("04152011");
    Enter("1");
    Enter("4");
    okHelp = panel->text();
    // Returning to a filled field selects all of its text.
    BackTo("txtName");
    selected = Find<QLineEdit>(w, "txtName")->selectedText();
    f.EscapeDiscarding();
  });
  QCOMPARE(nameHelp, QString("Type client's name (up to 25 characters) or N for Not Available, then press Enter."));
  QVERIFY(nameBold);
  QVERIFY(!nameBoldAfter);
  QCOMPARE(dobHelp, QString("Type date of birth (MM/DD/YYYY) or N for Not Available, then press Enter."));
  QVERIFY(dobBold);
  QCOMPARE(okHelp, QString("If information is correct press Enter or press Tab to change an entry."));
  QCOMPARE(selected, QString("Bob"));
}

void tst_ClientInfo::escapeAsksOnlyWhenChanged_data() {
  QTest::addColumn<bool>("edit");
  QTest::addColumn<QString>("typed");  // into the name field
  QTest::addColumn<QString>("how");    // "escape", "cancel" or "close"
  QTest::addColumn<QString>("answer");
  QTest::addColumn<int>("questions");
  QTest::addColumn<bool>("staysOpen");
  QTest::newRow("new, untouched") << false << ""
                                  << "escape"
                                  << "" << 0 << false;
  // questions counts discard questions from the row's own action. When the form stays open, the
  // Escape used to finish the test asks one more.
  QTest::newRow("new, name typed, No") << false << "Bob"
                                       << "escape"
                                       << "No" << 1 << true;
  // No answer is queued here, and the form stays open, as with the default No button.
  QTest::newRow("new, name typed, Enter") << false << "Bob"
                                          << "escape"
                                          << "" << 1 << true;
  QTest::newRow("new, name typed, Cancel Input, Yes") << false << "Bob"
                                                      << "cancel"
                                                      << "Yes" << 1 << false;
  QTest::newRow("new, name typed, closed, Yes") << false << "Bob"
                                                << "close"
                                                << "Yes" << 1 << false;
  QTest::newRow("edit, untouched") << true << ""
                                   << "escape"
                                   << "" << 0 << false;
  QTest::newRow("edit, name changed, No") << true << "Zed"
                                          << "escape"
                                          << "No" << 1 << true;
}

void tst_ClientInfo::escapeAsksOnlyWhenChanged() {
  QFETCH(bool, edit);
  QFETCH(QString, typed);
  QFETCH(QString, how);
  QFETCH(QString, answer);
  QFETCH(int, questions);
  QFETCH(bool, staysOpen);
  FormFixture f;
  f.LoadClients({Client("Ann")});
  const QByteArray before = f.FileBytes();
  // An empty answer queues nothing.
  if (!answer.isEmpty()) f.dialogs.answers.push_back(answer == "Yes" ? MsgAnswer::Yes : MsgAnswer::No);
  bool open = false;
  QString nameAfter;
  const auto keys = [&](QWidget* w) {
    if (!typed.isEmpty()) {
      if (edit) BackTo("txtName");
      TypeText(typed);
    }
    if (how == "escape") {
      PressKey(Qt::Key_Escape);
    } else if (how == "cancel") {
      // Cancel Input is cmdMenuChoice_1; focusing it and pressing Return presses it.
      Find<QPushButton>(w, "cmdMenuChoice_1")->setFocus();
      PressKey(Qt::Key_Return);
    } else {
      // Closing the window asks the same question as Escape.
      w->close();
    }
    open = w->isVisible();
    nameAfter = Find<QLineEdit>(w, "txtName")->text();
    if (open) f.EscapeDiscarding();
  };
  if (edit)
    f.Edit(1, keys);
  else
    f.Run(keys);
  // Every message shown must be the discard question with No as default.
  QCOMPARE(int(f.dialogs.shown.size()), questions + (staysOpen ? 1 : 0));
  for (const ShownMessage& m : f.dialogs.shown) {
    QCOMPARE(m.text, QString("Discard the answers you keyed for this client?"));
    QCOMPARE(m.buttons, MsgButtons::YesNoDefaultNo);
  }
  QCOMPARE(open, staysOpen);
  // After a No, the typed name is still in the field.
  if (staysOpen) QVERIFY2(nameAfter.contains(typed), qPrintable(nameAfter));
  QVERIFY(!f.accepted);
  // No row writes: a new client is never saved and an edit is discarded.
  QCOMPARE(f.FileBytes(), before);
}

void tst_ClientInfo::fieldTextSelectedAfterError_data() {
  QTest::addColumn<int>("fieldsBefore");  // Enter presses with valid entries before the field
  QTest::addColumn<QString>("field");
  QTest::addColumn<QString>("refused");
  QTest::addColumn<QString>("selected");
  // fieldsBefore is 4 to reach the date of birth after name, ID, age and sex; a blank name uses 0.
  QTest::newRow("date of birth") << 4 << "mskDOB"
                                 << "02302010"
                                 << "02/30/2010";
  // A name of three spaces is refused, and the spaces are kept and selected.
  QTest::newRow("name, blank") << 0 << "txtName"
                               << "   "
                               << "   ";
}

// After the error box the whole refused text is selected: the digits typed next replace it.
void tst_ClientInfo::fieldTextSelectedAfterError() {
  QFETCH(int, fieldsBefore);
  QFETCH(QString, field);
  QFETCH(QString, refused);
  QFETCH(QString, selected);
  FormFixture f;
  f.LoadClients({});
  QString selectedAfter, focusAfter, retyped;
  f.Run([&](QWidget* w) {
    const QStringList valid{"Bob", "1", "15", "1"};
    for (int i = 0; i < fieldsBefore; ++i) Enter(valid[i]);
    Enter(refused);
    auto* edit = Find<QLineEdit>(w, field);
    selectedAfter = edit->selectedText();
    focusAfter = Focused();
    // Because the refused text is selected, the new digits replace it, and the mask shows
    // 04/15/2011 rather than digits appended.
    if (field == "mskDOB") {
      TypeText("04152011");
      retyped = edit->text();
    }
    f.EscapeDiscarding();
  });
  QCOMPARE(focusAfter, field);
  QCOMPARE(selectedAfter, selected);
  if (field == "mskDOB") QCOMPARE(retyped, QString("04/15/2011"));
}

void tst_ClientInfo::refusedListKeyOpensTheList_data() {
  QTest::addColumn<int>("fieldsBefore");
  QTest::addColumn<QString>("list");
  QTest::addColumn<QString>("key");
  // 3 valid entries reach sex, 5 reach race and 6 reach education.
  QTest::newRow("sex, a refused key") << 3 << "cmbGender"
                                      << "x";
  QTest::newRow("race, a key that matches nothing") << 5 << "cmbRace"
                                                    << "N";
  QTest::newRow("education, a refused key") << 6 << "cmbEducation"
                                            << "H";
}

// A key that leaves the list without a choice opens its drop-down, in every list.
void tst_ClientInfo::refusedListKeyOpensTheList() {
  QFETCH(int, fieldsBefore);
  QFETCH(QString, list);
  QFETCH(QString, key);
  FormFixture f;
  f.LoadClients({});
  int index = 0;
  bool dropDown = false;
  f.Run([&](QWidget* w) {
    const QStringList valid{"Bob", "1", "15", "1", "04152011", "1"};
    for (int i = 0; i < fieldsBefore; ++i) Enter(valid[i]);
    auto* combo = Find<QComboBox>(w, list);
    TypeText(key);
    index = combo->currentIndex();
    dropDown = combo->view()->isVisible();
    // The drop-down is closed first, so the following Escape reaches the form instead of only
    // closing the list.
    combo->hidePopup();
    f.EscapeDiscarding();
  });
  QCOMPARE(index, -1);
  QVERIFY(dropDown);
}

QTEST_MAIN(tst_ClientInfo)
#include "tst_ClientInfo.moc"
