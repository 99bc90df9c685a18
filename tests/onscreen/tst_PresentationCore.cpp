// The widget-free rules of the onscreen test: instruction texts, sound paths and going back.
#include <QDir>
#include <QTest>

#include "base/ProgramDb.h"
#include "common/CoreFixtures.h"
#include "onscreen/PresentationModel.h"
#include "onscreen/QuestionBank.h"
#include "onscreen/SoundPaths.h"
#include "onscreen/TestInstructions.h"

using namespace voxa;

// Qt Test case that checks the presentation rules without widgets: the instruction texts per
// language, how sound folders and file paths are built, and how the presentation model moves
// forward and back through the question rows.
class tst_PresentationCore : public QObject {
  Q_OBJECT
 private slots:
  void sectionTexts_data();
  void sectionTexts();
  void introductions();
  void soundFolder_data();
  void soundFolder();
  void soundFileNames_data();
  void soundFileNames();
  void goingBackFollowsTheRows();
};

namespace {
// Loads the three instruction texts for `language` from the built program folder. Index 0 is the
// introduction and indexes 1 and 2 are the two section texts, as the tests below use them. A load
// error stops the whole run through qFatal instead of failing one test, because no check can go on
// without the texts.
std::array<QString, 3> Texts(const QString& language) {
  auto texts = LoadInstructionTexts(BuiltProgramDir(), language);
  if (!texts) qFatal("%s", qPrintable(texts.error().message));
  return *texts;
}

// Loads the English question bank from the database in the built program folder. A bank that
// cannot be loaded ends the run through qFatal.
std::vector<QuestionItem> SampleBank() {
  auto db = ProgramDb::Open(QDir(BuiltProgramDir()).filePath(ProgramDb::kFileName));
  auto bank = LoadQuestionBank(**db, "English");
  if (!bank) qFatal("%s", qPrintable(bank.error().message));
  return *bank;
}
}  // namespace

// Each row holds a language, a section index and the exact expected text. Line breaks are CRLF
// pairs. The last row spells the language in capitals, so the lookup must ignore case.
void tst_PresentationCore::sectionTexts_data() {
  QTest::addColumn<QString>("language");
  QTest::addColumn<int>("section");
  QTest::addColumn<QString>("text");
  QTest::newRow("English 1")
      << "English" << 1
      << "Section 1\r\n\r\nThe statements in this section must be answered TRUE or FALSE.\r\n\r\n"
         "If a statement is TRUE highlight \"True\" then press Enter.\r\n\r\nIf a statement is "
         "FALSE highlight \"False\" then press Enter.\r\n\r\n     Press Enter to begin.";
  QTest::newRow("English 2") << "English" << 2
                             << "The next series of questions have four choices or answers. Choose the answer for "
                                "each statement that best describes you and your situation. \r\n\r\nHighlight the "
                                "answer you select, then press Enter.\r\n\r\nPress Enter to begin.";
  QTest::newRow("Spanish 1") << "Spanish" << 1
                             << "Las oraciones de esta sección deben contestarse con «Cierto» o «Falso». Si la oración "
                                "es cierta, ilumine el área que dice «Cierto» y entonces apriete «Enter».\r\n\r\nSi la "
                                "oración es falsa, ilumine el  área que dice «Falso» y entonces apriete «Enter». "
                                "\r\n\r\nOprima la tecla «Enter» para comenzar.";
  QTest::newRow("Spanish 2, upper case name") << "SPANISH" << 2
                                              << "Las oraciones de esta sección deben describir su persona o "
                                                 "circunstancias. Ilumine el número de la contestación que usted "
                                                 "escoja y que más le acierte: 1, 2, 3 ó 4. Luego oprima la tecla "
                                                 "«Enter».\r\n\r\n";
}

void tst_PresentationCore::sectionTexts() {
  QFETCH(QString, language);
  QFETCH(int, section);
  QFETCH(QString, text);
  // Compares the whole text character for character, so any change in spacing or line breaks fails
  // the test.
  QCOMPARE(Texts(language)[section], text);
  // The help line is chosen only by IsSpanish: any language that passes it gets the Spanish line,
  // and every other language gets the English one.
  QCOMPARE(InstructionHelpLine(language, section), IsSpanish(language)
                                                       ? QString("Oprima la tecla «Enter» para comenzar.")
                                                       : QString("When ready press Enter to continue."));
}

void tst_PresentationCore::introductions() {
  // English: six paragraphs, one empty line between them, no indentation, no breaks inside.
  const QStringList english = Texts("English")[0].split("\r\n\r\n");
  QCOMPARE(english.size(), 6);
  for (const QString& paragraph : english) {
    QVERIFY(!paragraph.contains('\r') && !paragraph.contains('\n') && !paragraph.startsWith(' '));
  }
  QVERIFY(english[2].contains("Down Arrow") && english[2].contains("light blue"));
  QVERIFY(english[4].contains("alcohol") && english[4].contains("drugs") && english[4].contains("parents"));
  QVERIFY(english[5].endsWith("Press the Enter key to begin."));

  // Spanish: heading, five paragraphs of five leading blanks, an empty line, the last line.
  const QStringList spanish = Texts("Spanish")[0].split("\r\n");
  QCOMPARE(spanish.size(), 8);
  QCOMPARE(spanish[0], QString("Instrucciones"));
  for (int i = 1; i <= 5; ++i) {
    // Character 5 must not be a blank, so each paragraph starts with exactly five blanks and no
    // more.
    QVERIFY2(spanish[i].startsWith("     ") && spanish[i][5] != ' ', qPrintable(spanish[i]));
  }
  QCOMPARE(spanish[6], QString());
  QCOMPARE(spanish[7], QString("Oprima la tecla «Enter» para comenzar."));
}

// Drive-letter values such as "c:" or "D:\\", and an empty value, all fall back to the folder
// given as the second argument. Only a real folder path is kept as it stands.
void tst_PresentationCore::soundFolder_data() {
  QTest::addColumn<QString>("sndPath");
  QTest::addColumn<QString>("folder");
  QTest::newRow("old default") << "c:"
                               << "/opt/voxa";
  QTest::newRow("other drive") << "D:\\"
                               << "/opt/voxa";
  QTest::newRow("empty") << ""
                         << "/opt/voxa";
  QTest::newRow("a folder") << "/srv/sounds"
                            << "/srv/sounds";
}

void tst_PresentationCore::soundFolder() {
  QFETCH(QString, sndPath);
  QFETCH(QString, folder);
  QCOMPARE(ResolveSoundFolder(sndPath, "/opt/voxa"), folder);
  // SoundDir adds VOXA/sound/<language>/ with a trailing slash, so a file name can be appended
  // straight to it.
  QCOMPARE(SoundDir(folder, "Spanish"), folder + "/VOXA/sound/Spanish/");
}

// Blanks around a name are trimmed, so " Q001.wav " resolves to a file in the folder. Names that
// are blank, climb to a parent, are absolute or hold a backslash give no path at all.
void tst_PresentationCore::soundFileNames_data() {
  QTest::addColumn<QString>("name");
  QTest::addColumn<QString>("path");  // empty: never opened
  QTest::newRow("plain") << " Q001.wav "
                         << "/s/English/Q001.wav";
  QTest::newRow("empty") << "  "
                         << "";
  QTest::newRow("parent") << "..wav"
                          << "";
  QTest::newRow("up a folder") << "../Spanish/Q001.wav"
                               << "";
  QTest::newRow("absolute") << "/etc/passwd"
                            << "";
  QTest::newRow("backslash") << "x\\y.wav"
                             << "";
}

void tst_PresentationCore::soundFileNames() {
  QFETCH(QString, name);
  QFETCH(QString, path);
  // value_or turns a refused name (no value) into the empty string that those rows expect.
  QCOMPARE(SoundFilePath("/s/English/", name).value_or(QString()), path);
}

// Walks the English bank through both sections. Choice indexes are stored one higher: Choose(1) is
// recorded as 2 and Choose(3) as 4.
void tst_PresentationCore::goingBackFollowsTheRows() {
  PresentationModel model(SampleBank());
  QVERIFY(!model.GetNextQuestion().complete);
  QCOMPARE(model.CurrentId(), 1);
  // Going back from the first question is refused and leaves the position where it was.
  QVERIFY(!model.GoBack());
  QCOMPARE(model.CurrentId(), 1);
  // Items 1 to 97 form the first section. Only answering item 97 reports a section end, and only
  // the GetNextQuestion call after it asks for the next section's instructions.
  for (int item = 1; item <= 97; ++item) {
    QCOMPARE(model.Choose(1).sectionEnded, item == 97 ? 1 : 0);
    const PresentationModel::Next next = model.GetNextQuestion();
    QCOMPARE(next.sectionInstructions, item == 97);
  }
  QCOMPARE(model.CurrentId(), 98);
  QVERIFY(model.GoBack());
  QCOMPARE(model.CurrentId(), 97);
  QCOMPARE(model.ItemAnswer(97), qint16(2));  // kept until answered again
  // Answering item 97 again ends the section a second time and brings the instructions back.
  QCOMPARE(model.Choose(1).sectionEnded, 1);
  QVERIFY(model.GetNextQuestion().sectionInstructions);
  // Items 98 to 105 are the second section. lastItem is set only on item 105, and complete is
  // reported only by the GetNextQuestion call that follows it.
  for (int item = 98; item <= 105; ++item) {
    const PresentationModel::Choice choice = model.Choose(3);
    QCOMPARE(choice.lastItem, item == 105);
    if (item < 105) QVERIFY(!model.GetNextQuestion().complete);
  }
  QVERIFY(model.GetNextQuestion().complete);
  // Worked result: 97 answers of Choose(1) stored as '2', then 8 answers of Choose(3) stored as
  // '4', make a 105-character response string.
  QCOMPARE(model.ResponseString(), QString(97, '2') + QString(8, '4'));
}

QTEST_GUILESS_MAIN(tst_PresentationCore)
#include "tst_PresentationCore.moc"
