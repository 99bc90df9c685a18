// A new client's whole onscreen road from the main menu, through the real windows, by keys.
#include <QListWidget>
#include <QPushButton>
#include <QTimer>

#include "AudioEnvironment.h"
#include "PresentFixture.h"
#include "shell/frmMainMenu.h"
#include "supervisor/SecretCode.h"

using namespace voxa;

namespace {
using Step = std::pair<QString, std::function<void(QWidget*)>>;

// Each step acts on the window it names once that window is the modal one on top, in order
// (a window that closes uncovers the one beneath, which must not take the next step).
void Script(std::vector<Step> steps, QStringList* met) {
  if (steps.empty()) return;
  auto* timer = new QTimer;
  QObject::connect(timer, &QTimer::timeout, [timer, steps, met]() mutable {
    QWidget* modal = QApplication::activeModalWidget();
    if (!modal || !modal->isVisible() || modal->objectName() != steps.front().first) return;
    timer->stop();
    timer->deleteLater();
    auto action = steps.front().second;
    steps.erase(steps.begin());
    Script(steps, met);
    *met << modal->objectName();
    QApplication::setActiveWindow(modal);
    action(modal);
  });
  timer->start(10);
}

void Enter(const QString& text) {
  TypeText(text);
  PressKey(Qt::Key_Return);
}
}  // namespace

class tst_OnscreenRoad : public QObject {
  Q_OBJECT
 private slots:
  void newClientTakesTheTest();
};

void tst_OnscreenRoad::newClientTakesTheTest() {
  UiFixture f;
  f.LoadClients({SampleClient("ALPHA ONE"), SampleClient("BETA TWO")});
  const QByteArray before = ReadFileBytes(f.dataDir.filePath("DATA401.VOX"));
  frmMainMenu menu(f.ui);
  menu.show();
  QApplication::setActiveWindow(&menu);
  QVERIFY(QTest::qWaitForWindowActive(&menu));
  menu.Activate();

  f.dialogs.answers = {MsgAnswer::No};  // no voice files now
  QStringList met;
  QString expected;
  Script({{"frmSelectEntryMethod", [](QWidget*) { PressKey(Qt::Key_Return); }},  // Administer Test to Client
          {"frmClientInfo",
           [](QWidget*) {
             for (const char* field : {"Casey New", "1", "15", "2", "04152011", "3", "4"}) Enter(field);
             PressKey(Qt::Key_Return);
           }},
          {"frmSelectLanguage", [](QWidget*) { PressKey(Qt::Key_Return); }},  // English
          {"frmPresentQA",
           [&](QWidget*) {
             Settle();
             LeaveInstructions();
             LeaveInstructions();
             for (int item = 1; item <= kItemCount; ++item) {
               if (item == kLastTrueFalseItem + 1) LeaveInstructions();
               Answer(RowFor(item));
               expected += QChar('1' + RowFor(item));
             }
           }},
          {"frmMyInputBox",
           [](QWidget*) {
             Enter(QString(QChar(SecretCode::kDefaultLetter)).toLower());
             PressKey(Qt::Key_Return);
           }}},
         &met);
  menu.menu().Button(1)->setFocus();
  PressKey(Qt::Key_Return);  // Add New Client
  Settle();
  menu.Activate();

  QCOMPARE(met, (QStringList{"frmSelectEntryMethod", "frmClientInfo", "frmSelectLanguage", "frmPresentQA",
                             "frmMyInputBox"}));
  // The fixture's program folder has no voice files: that is said once the language is chosen,
  // before the test begins, and the test goes on silent when they are not made now.
  QVERIFY2(f.dialogs.Texts().value(0).contains("voice files of the English test are missing from " + f.program.path() +
                                               "/VOXA/sound/English"),
           qPrintable(f.dialogs.Texts().join(" // ")));
  QCOMPARE(f.dialogs.shown[0].buttons, MsgButtons::YesNo);
  QCOMPARE(f.dialogs.Texts().mid(1),
           (QStringList{"The test will begin as soon as you press the Enter key.",
                        "You have completed this part of the test. Press Enter to continue.",
                        "You have completed the test. Thank you for your participation.\n\nPress Enter to continue."}));
  const ClientStore& clients = f.state.clients;
  QCOMPARE(clients.ClientCount, qint16(3));
  QCOMPARE(clients.Slot(3).Trimmed(ClientField::Name), QString("Casey New"));
  QCOMPARE(clients.Slot(3).Responses(), expected);
  const QByteArray after = ReadFileBytes(f.dataDir.filePath("DATA401.VOX"));
  QCOMPARE(after.size(), before.size() + ClientRecord::kSize);
  QCOMPARE(after.left(before.size()), before);
  QCOMPARE(ClientRecord::FromBytes(after.mid(before.size())), clients.Slot(3));
  auto* list = Find<QListWidget>(&menu, "lbNameDisplay");
  QCOMPARE(list->count(), 3);
  QVERIFY2(list->item(2)->text().startsWith("3-Casey New"), qPrintable(list->item(2)->text()));
}

VOXA_AUDIO_TEST_MAIN(tst_OnscreenRoad, UseNoAudioDevice())
#include "tst_OnscreenRoad.moc"
