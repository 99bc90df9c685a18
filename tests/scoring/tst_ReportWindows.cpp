// The report viewer and the print-selected window, driven by keys under the offscreen
// platform, with the real client file and program data and a recording printer.
#include <QApplication>
#include <QFile>
#include <QGroupBox>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QScrollBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include "base/Cp1252.h"
#include "common/Fixtures.h"
#include "common/UiFixture.h"
#include "printing/ReportPages.h"
#include "scoring/PrintBatch.h"
#include "scoring/ProfileView.h"
#include "scoring/ScoreAndPrint.h"
#include "scoring/frmPrintSelected.h"
#include "scoring/frmViewReport.h"
#include "widgets/MenuButtons.h"
#include "widgets/WindowRoutines.h"

using namespace voxa;

namespace {
// Five clients in a client file on disk, loaded as the program loads them.
struct World : UiFixture {
  // Each client i answers its first 10·i items with 1 and the rest, up to 105, with 2, so each
  // client's answers differ.
  World() {
    std::vector<ClientRecord> records;
    for (int i = 1; i <= 5; ++i)
      records.push_back(
          SampleClient(QStringLiteral("Client Number %1").arg(i), QString(i * 10, '1').leftJustified(105, '2')));
    LoadClients(records);
    // Slot 1 is current unless a test sets another.
    state.clients.CurrentClient = 1;
  }
  // Scores one slot straight from the program data with the current report option. It expects
  // scoring to succeed, and tests compare files written through the windows against these bytes.
  QByteArray ReportOf(int slot) const {
    return *ScoreClientReport(program.path(), state.clients.Slot(slot), static_cast<qint16>(slot), state.ReportOption);
  }
  // The first line of the first printed page that names a client.
  QString PrintedName(size_t job) const {
    // Only the first page of the given job is searched. Simplified collapses runs of blanks, so
    // callers can use contains without column padding.
    for (const QString& line : printer->printed.at(job).first())
      if (line.contains("NAME")) return line.simplified();
    return {};
  }
};

// The dialog is shown and made active, and the test waits for that, so the PressKey calls reach
// it.
void Show(QDialog& w) {
  w.show();
  QApplication::setActiveWindow(&w);
  QVERIFY(QTest::qWaitForWindowActive(&w));
}
}  // namespace

class tst_ReportWindows : public QObject {
  Q_OBJECT
 private slots:
  void viewerShowsAndPrintsCurrentClient();
  void viewerMovesFocusToTextWithArrows();
  void viewerPrintsOnEnterOnlyOnItsButton();
  void viewerTextShowsTheKeyboard();
  void viewerSavesPdf();
  void viewerProfileView();
  void viewerPrintsProfileOnlyWhenChosen_data();
  void viewerPrintsProfileOnlyWhenChosen();
  void batchPrintsProfileOfEachRunWhenChosen_data();
  void batchPrintsProfileOfEachRunWhenChosen();
  void viewerWithBadDataSaysSoAndCloses();
  void printSelectedLayout();
  void printThreeSelected();
  void printSelectedByKeyboard();
  void selectAllPrintsEveryone();
  void nothingSelectedPrintsNothing();
  void returnPrintsNothing();
  void batchWithoutPrinterSaysSoOnce();
  void printAllNumbersCopiesBySlot();
};

// Slot 3 with report option 2: the viewer must write REPORT.PRN for the current client, matching
// what ReportOf(3) scores directly.
void tst_ReportWindows::viewerShowsAndPrintsCurrentClient() {
  World w;
  w.state.clients.CurrentClient = 3;
  w.state.ReportOption = 2;
  frmViewReport viewer(w.ui);
  Show(viewer);
  QCOMPARE(viewer.windowTitle(), QString("Client Report"));
  const QByteArray file = ReadFileBytes(w.program.File("REPORT.PRN"));
  QCOMPARE(file, w.ReportOf(3));
  // The text shown is the file without its last byte, decoded from Windows-1252, with CR LF and
  // any lone CR turned into line feeds.
  QString shown = Cp1252::Decode(file.left(file.size() - 1));
  shown.replace("\r\n", "\n");
  QCOMPARE(viewer.text()->toPlainText(), shown.replace('\r', '\n'));
  QVERIFY(viewer.text()->isReadOnly());

  // Space on the focused Print Report button prints exactly once, through the recording printer.
  auto* print = Find<QPushButton>(&viewer, "cmdPrintReport");
  QCOMPARE(print->text(), QString("&Print Report"));
  print->setFocus();
  PressKey(Qt::Key_Space);
  QCOMPARE(w.printer->printed.size(), size_t(1));
  // The printed job holds the file's text split into pages, one more page than there are form
  // feeds.
  QCOMPARE(w.printer->printed[0], SplitReportPages(*ReadReportText(w.program.File("REPORT.PRN"))));
  QCOMPARE(w.printer->printed[0].size(), file.count('\f') + 1);
  // The button stays enabled and no message box appears after a good print.
  QVERIFY(print->isEnabled());
  QVERIFY(w.dialogs.shown.empty());

  auto* close = Find<QPushButton>(&viewer, "cmdCancel");
  close->setFocus();
  // Space on Cancel closes the viewer.
  PressKey(Qt::Key_Space);
  QVERIFY(!viewer.isVisible());
}

void tst_ReportWindows::viewerMovesFocusToTextWithArrows() {
  World w;
  frmViewReport viewer(w.ui);
  Show(viewer);
  // From the Cancel button, each of these four keys moves the keyboard into the report text.
  for (int key : {Qt::Key_Up, Qt::Key_Down, Qt::Key_PageUp, Qt::Key_PageDown}) {
    Find<QPushButton>(&viewer, "cmdCancel")->setFocus();
    PressKey(key);
    QCOMPARE(QApplication::focusWidget(), viewer.text());
  }
}

// Enter on the report text or on a tab prints nothing; Enter on Print Report prints once and
// leaves the keyboard on that button, where the next key expects it.
void tst_ReportWindows::viewerPrintsOnEnterOnlyOnItsButton() {
  World w;
  frmViewReport viewer(w.ui);
  Show(viewer);
  // Return on the text and on the tab bar must neither close the viewer nor print.
  for (QWidget* place : {static_cast<QWidget*>(viewer.text()), static_cast<QWidget*>(viewer.views()->tabBar())}) {
    place->setFocus();
    PressKey(Qt::Key_Return);
    QVERIFY(viewer.isVisible());
    QVERIFY2(w.printer->printed.empty(), qPrintable(place->metaObject()->className()));
  }
  auto* print = Find<QPushButton>(&viewer, "cmdPrintReport");
  // Print Report is not the default button, so Return elsewhere does not trigger it.
  QVERIFY(!print->isDefault());
  print->setFocus();
  PressKey(Qt::Key_Return);
  QCOMPARE(w.printer->printed.size(), size_t(1));
  QCOMPARE(QApplication::focusWidget(), print);
  Find<QPushButton>(&viewer, "cmdCancel")->setFocus();
  // Keypad Enter on Cancel closes the viewer without a second print.
  PressKey(Qt::Key_Enter);
  QVERIFY(!viewer.isVisible());
  QCOMPARE(w.printer->printed.size(), size_t(1));
}

// The read-only text has no cursor: it marks itself while it has the keyboard.
void tst_ReportWindows::viewerTextShowsTheKeyboard() {
  World w;
  frmViewReport viewer(w.ui);
  Show(viewer);
  // The viewport is grabbed with and without focus. A pixel in highlight colour on row 1 is the
  // mark that shows the text has the keyboard.
  QWidget* page = viewer.text()->viewport();
  viewer.text()->setFocus();
  QApplication::processEvents();
  const QImage focused = page->grab().toImage();
  Find<QPushButton>(&viewer, "cmdCancel")->setFocus();
  QApplication::processEvents();
  const QImage unfocused = page->grab().toImage();
  QVERIFY(focused != unfocused);
  const QRgb highlight = page->palette().color(QPalette::Highlight).rgb();
  auto marked = [&](const QImage& image) {
    for (int x = 0; x < image.width(); ++x)
      if (image.pixel(x, 1) == highlight) return true;
    return false;
  };
  QVERIFY(marked(focused));
  QVERIFY(!marked(unfocused));
}

void tst_ReportWindows::viewerSavesPdf() {
  World w;
  QTemporaryDir out;
  // The recording dialogs return this path for the save dialog instead of asking.
  w.dialogs.saveFiles = {out.filePath("client.pdf")};
  frmViewReport viewer(w.ui);
  Show(viewer);
  QTest::mouseClick(Find<QPushButton>(&viewer, "cmdSavePdf"), Qt::LeftButton);
  QVERIFY(w.dialogs.suggestedSaveFile.endsWith(".pdf"));
  // The saved file begins with the PDF header, one information message is shown, and nothing goes
  // to the printer.
  QVERIFY(ReadFileBytes(out.filePath("client.pdf")).startsWith("%PDF"));
  QCOMPARE(w.dialogs.shown.size(), size_t(1));
  QCOMPARE(w.dialogs.shown[0].icon, MsgIcon::Information);
  QVERIFY(w.printer->printed.empty());
  // The report's pages, then the profile chart's page; a file for its owner only.
  QProcess info;
  // Page counts come from the external pdfinfo tool, which must be installed. It should report the
  // text pages plus one page for the profile chart.
  info.start("pdfinfo", {out.filePath("client.pdf")});
  QVERIFY(info.waitForFinished(30000));
  const int textPages = int(ReadFileBytes(w.program.File("REPORT.PRN")).count('\f')) + 1;
  QVERIFY(QString::fromUtf8(info.readAllStandardOutput())
              .contains(QRegularExpression(QStringLiteral("Pages:\\s+%1\\n").arg(textPages + 1))));
  // Owner, group and others: read and write for the owner alone.
  QCOMPARE(QFile::permissions(out.filePath("client.pdf")) & 0x7077, QFile::ReadOwner | QFile::WriteOwner);
}

// Client 2 is viewed so the profile can be checked against that client's own scores.
void tst_ReportWindows::viewerProfileView() {
  World w;
  w.state.clients.CurrentClient = 2;
  frmViewReport viewer(w.ui);
  Show(viewer);
  // The text is shown first, as before.
  QCOMPARE(viewer.views()->currentWidget(), viewer.text());
  QCOMPARE(QApplication::focusWidget(), viewer.text());

  // Alt+F shows the profile of the run that wrote the report shown.
  PressKey(Qt::Key_F, Qt::AltModifier);
  // Alt+F makes the profile view the current tab.
  ProfileView* view = viewer.profileView();
  QCOMPARE(viewer.views()->currentWidget(), view);
  ProfileChart expected;
  ScoreState scores;
  // Rescoring slot 2 with the same option gives the same bytes as REPORT.PRN. That ties the scores
  // and the expected chart to the report on screen.
  QCOMPARE(*ScoreClientReport(w.program.path(), w.state.clients.Slot(2), 2, w.state.ReportOption, &scores, &expected),
           ReadFileBytes(w.program.File("REPORT.PRN")));
  QVERIFY(view->chart().has_value());
  for (int s = 1; s <= 5; ++s) {
    // Chart rows 0 to 4 hold scales 1 to 5.
    QCOMPARE(view->chart()->rows[size_t(s - 1)].percentile, scores.Percentile[s]);
    QCOMPARE(view->chart()->rows[size_t(s - 1)].rawScore, scores.RawScore[s]);
  }
  // For screen readers: a name and the five rows as text.
  QCOMPARE(view->accessibleName(), QString("Profile chart"));
  // The accessible description must contain every text row of the chart.
  for (const QString& row : ProfileTextRows(expected))
    QVERIFY2(view->accessibleDescription().contains(row), qPrintable(row));
  QVERIFY(view->focusPolicy() & Qt::TabFocus);

  // The arrow keys from another control go to the view on show; Alt+R brings the text back.
  Find<QPushButton>(&viewer, "cmdCancel")->setFocus();
  // While the profile tab is current, Down from Cancel goes to the view. After Alt+R brings the
  // text back, PageDown goes to the text.
  PressKey(Qt::Key_Down);
  QCOMPARE(QApplication::focusWidget(), view);
  PressKey(Qt::Key_R, Qt::AltModifier);
  QCOMPARE(viewer.views()->currentWidget(), viewer.text());
  Find<QPushButton>(&viewer, "cmdCancel")->setFocus();
  PressKey(Qt::Key_PageDown);
  QCOMPARE(QApplication::focusWidget(), viewer.text());
}

void tst_ReportWindows::viewerPrintsProfileOnlyWhenChosen_data() {
  QTest::addColumn<bool>("chosen");
  QTest::newRow("option off: the report's pages alone") << false;
  QTest::newRow("option on: and the profile page") << true;
}

void tst_ReportWindows::viewerPrintsProfileOnlyWhenChosen() {
  QFETCH(bool, chosen);
  World w;
  // The setting is saved before the viewer is built, and it decides whether the job carries a
  // profile.
  QVERIFY(w.state.settings.SavePrintProfileSetting(chosen).ok());
  frmViewReport viewer(w.ui);
  Show(viewer);
  Find<QPushButton>(&viewer, "cmdPrintReport")->setFocus();
  PressKey(Qt::Key_Space);
  QCOMPARE(w.printer->printed.size(), size_t(1));
  // The text pages are the same either way; the profile is recorded per job, apart from the pages.
  QCOMPARE(w.printer->printed[0], SplitReportPages(*ReadReportText(w.program.File("REPORT.PRN"))));
  QCOMPARE(w.printer->profiles[0].has_value(), chosen);
  // The profile carries the current client's name, and World makes slot 1 current.
  if (chosen) QCOMPARE(w.printer->profiles[0]->name, QString("Client Number 1"));
}

void tst_ReportWindows::batchPrintsProfileOfEachRunWhenChosen_data() {
  QTest::addColumn<bool>("chosen");
  QTest::newRow("option off") << false;
  QTest::newRow("option on") << true;
}

void tst_ReportWindows::batchPrintsProfileOfEachRunWhenChosen() {
  QFETCH(bool, chosen);
  World w;
  QVERIFY(w.state.settings.SavePrintProfileSetting(chosen).ok());
  // The jobs go in list order, 4, 1, 3, with no parent widget. The call returns true when the
  // batch succeeds.
  QVERIFY(PrintReportBatch(w.ui, nullptr, NumberInListOrder({4, 1, 3})));
  QCOMPARE(w.printer->printed.size(), size_t(3));
  const int order[3] = {4, 1, 3};
  for (size_t job = 0; job < 3; ++job) {
    // As in the viewer, the last byte is dropped before decoding and splitting into pages.
    QCOMPARE(w.printer->printed[job], SplitReportPages(Cp1252::Decode(w.ReportOf(order[job]).chopped(1))));
    QCOMPARE(w.printer->profiles[job].has_value(), chosen);
    if (!chosen) continue;
    ScoreState scores;
    ProfileChart expected;
    // The rescore uses report option 0 to get the scores each profile must match.
    QVERIFY(
        ScoreClientReport(w.program.path(), w.state.clients.Slot(order[job]), qint16(order[job]), 0, &scores, &expected)
            .ok());
    QCOMPARE(w.printer->profiles[job]->name, QStringLiteral("Client Number %1").arg(order[job]));
    for (int s = 1; s <= 5; ++s)
      QCOMPARE(w.printer->profiles[job]->rows[size_t(s - 1)].percentile, scores.Percentile[s]);
  }
}

void tst_ReportWindows::viewerWithBadDataSaysSoAndCloses() {
  World w;
  // With voxab.txt removed, scoring fails. The viewer must show one critical message naming that
  // file and close as Rejected.
  QFile::remove(w.program.File("voxab.txt"));
  frmViewReport viewer(w.ui);
  // If the viewer stays open, this ends it after three seconds with 99, which fails the comparison
  // below instead of hanging.
  QTimer::singleShot(3000, &viewer, [&viewer] { viewer.done(99); });  // no hang if it stays open
  QCOMPARE(viewer.exec(), int(QDialog::Rejected));
  QCOMPARE(w.dialogs.shown.size(), size_t(1));
  QVERIFY(w.dialogs.shown[0].text.contains("voxab.txt"));
  QCOMPARE(w.dialogs.shown[0].icon, MsgIcon::Critical);
  // A failed scoring run leaves no REPORT.PRN behind.
  QVERIFY(!QFile::exists(w.program.File("REPORT.PRN")));
}

void tst_ReportWindows::printSelectedLayout() {
  World w;
  frmPrintSelected form(w.ui);
  Show(form);
  QCOMPARE(form.windowTitle(), QString("Print Selected Reports"));
  // Each list item reads slot number, a dash, and the client name.
  QListWidget* list = form.nameList();
  QCOMPARE(list->count(), 5);
  QCOMPARE(list->item(1)->text(), "2-" + w.state.clients.Slot(2).Name());
  // The first row is current but nothing is selected when the form opens.
  QCOMPARE(list->currentRow(), 0);
  QVERIFY(list->selectedItems().isEmpty());
  QVERIFY(form.menu().Button(0)->isEnabled());
  QStringList captions, helps;
  // Focusing each menu button puts its help text in the message panel.
  for (int i = 0; i <= form.menu().LastIndex(); ++i) {
    captions << form.menu().Button(i)->text();
    form.menu().Button(i)->setFocus();
    helps << Find<QLabel>(&form, "MsgPanel")->text();
  }
  QCOMPARE(captions, (QStringList{"Print Selected", "Select All", "Return to Main Menu"}));
  QCOMPARE(helps, (QStringList{"Print selected client reports", "Select all client reports for printing",
                               "Cancel selections and printing."}));
  list->setFocus();
  QCOMPARE(Find<QLabel>(&form, "MsgPanel")->text(), QString("Use up or down arrow keys or mouse to select client."));
  auto* frame = Find<QGroupBox>(&form, "fraClient");
  // While the list has the keyboard, its frame turns cyan with a bold font. When focus leaves, it
  // goes back to panel blue and the panel's help text changes.
  QCOMPARE(frame->palette().color(QPalette::Window), kFocusCyan);
  QVERIFY(frame->font().bold());
  form.menu().Button(2)->setFocus();
  QCOMPARE(frame->palette().color(QPalette::Window), kPanelBlue);
  QVERIFY(Find<QLabel>(&form, "MsgPanel")->text() != "Use up or down arrow keys or mouse to select client.");
}

// The instructions are whole on screen (the box takes no focus, so keys cannot scroll it) and
// say how the keyboard selects; arrows and Space select, Enter on Print Selected prints.
void tst_ReportWindows::printSelectedByKeyboard() {
  World w;
  frmPrintSelected form(w.ui);
  Show(form);
  // The instructions box has no scroll range, so all of its text is on screen.
  auto* instructions = Find<QPlainTextEdit>(&form, "txtInstructions");
  QVERIFY(instructions->toPlainText().contains("arrow keys and press Space"));
  QCOMPARE(instructions->verticalScrollBar()->maximum(), 0);
  QListWidget* list = form.nameList();
  list->setFocus();
  // Down moves to row 1 and Space selects client 2; End moves to row 4 and Space selects client 5.
  for (int key : {Qt::Key_Down, Qt::Key_Space, Qt::Key_End, Qt::Key_Space}) PressKey(key);
  QCOMPARE(list->selectedItems().size(), 2);
  form.menu().Button(0)->setFocus();
  PressKey(Qt::Key_Return);
  QCOMPARE(w.printer->printed.size(), size_t(2));
  // Jobs print in list order.
  QVERIFY(w.PrintedName(0).contains("Client Number 2"));
  QVERIFY(w.PrintedName(1).contains("Client Number 5"));
}

void tst_ReportWindows::printThreeSelected() {
  World w;
  // A temp4 left from an earlier batch must stay untouched. Three selections write only temp1 to
  // temp3, numbered in list order.
  QFile stale(w.program.File("temp4"));  // a copy of an earlier, longer batch stays alone
  QVERIFY(stale.open(QIODevice::WriteOnly));
  stale.write("old");
  stale.close();
  frmPrintSelected form(w.ui);
  Show(form);
  // Select clients 2, 4 and 5 from the keyboard: arrows move, Space selects.
  form.nameList()->setFocus();
  // Space on rows 1, 3 and 4 selects clients 2, 4 and 5.
  for (int key : {Qt::Key_Down, Qt::Key_Space, Qt::Key_Down, Qt::Key_Down, Qt::Key_Space, Qt::Key_Down, Qt::Key_Space})
    PressKey(key);
  QCOMPARE(form.nameList()->selectedItems().size(), 3);
  form.menu().Button(0)->setFocus();
  PressKey(Qt::Key_Return);

  QVERIFY(!form.isVisible());
  QCOMPARE(form.result(), int(QDialog::Accepted));
  // Each numbered copy holds the bytes of the client printed in that position.
  QCOMPARE(ReadFileBytes(w.program.File("temp1")), w.ReportOf(2));
  QCOMPARE(ReadFileBytes(w.program.File("temp2")), w.ReportOf(4));
  QCOMPARE(ReadFileBytes(w.program.File("temp3")), w.ReportOf(5));
  QCOMPARE(ReadFileBytes(w.program.File("temp4")), QByteArray("old"));
  // REPORT.PRN ends with the last client printed, and that client, slot 5, becomes the current
  // client.
  QCOMPARE(ReadFileBytes(w.program.File("REPORT.PRN")), w.ReportOf(5));
  QCOMPARE(w.printer->printed.size(), size_t(3));
  QVERIFY(w.PrintedName(0).contains("Client Number 2"));
  QVERIFY(w.PrintedName(1).contains("Client Number 4"));
  QVERIFY(w.PrintedName(2).contains("Client Number 5"));
  QCOMPARE(w.state.clients.CurrentClient, qint16(5));
  QVERIFY(w.dialogs.shown.empty());
}

void tst_ReportWindows::selectAllPrintsEveryone() {
  World w;
  frmPrintSelected form(w.ui);
  Show(form);
  // Select All selects all five and leaves the form open. Space on Print Selected then prints all
  // five.
  form.menu().Button(1)->setFocus();
  PressKey(Qt::Key_Return);
  QCOMPARE(form.nameList()->selectedItems().size(), 5);
  QVERIFY(form.isVisible());
  form.menu().Button(0)->setFocus();
  PressKey(Qt::Key_Space);
  QCOMPARE(w.printer->printed.size(), size_t(5));
  // Every slot's copy, temp1 to temp5, matches its direct scoring.
  for (int k = 1; k <= 5; ++k) QCOMPARE(ReadFileBytes(w.program.File(QStringLiteral("temp%1").arg(k))), w.ReportOf(k));
}

void tst_ReportWindows::nothingSelectedPrintsNothing() {
  World w;
  frmPrintSelected form(w.ui);
  Show(form);
  // Print Selected with nothing selected closes the form with no job, no copy file and no message.
  form.menu().Button(0)->setFocus();
  PressKey(Qt::Key_Return);
  QVERIFY(!form.isVisible());
  QVERIFY(w.printer->printed.empty());
  QVERIFY(!QFile::exists(w.program.File("temp1")));
  QVERIFY(w.dialogs.shown.empty());
}

void tst_ReportWindows::returnPrintsNothing() {
  World w;
  frmPrintSelected form(w.ui);
  Show(form);
  // Select All first, then Return on Return to Main Menu: the form is rejected and nothing prints
  // despite the selection.
  form.menu().Button(1)->setFocus();
  PressKey(Qt::Key_Return);
  form.menu().Button(2)->setFocus();
  PressKey(Qt::Key_A);  // other keys do nothing
  QVERIFY(form.isVisible());
  PressKey(Qt::Key_Return);
  QVERIFY(!form.isVisible());
  // The form ends as Rejected, while printing ends it as Accepted.
  QCOMPARE(form.result(), int(QDialog::Rejected));
  QVERIFY(w.printer->printed.empty());
  QVERIFY(!QFile::exists(w.program.File("temp1")));
}

void tst_ReportWindows::batchWithoutPrinterSaysSoOnce() {
  World w;
  // An empty printer name means no printer. The batch returns false after one message, even with
  // three clients asked for.
  w.printer->name.clear();
  QVERIFY(!PrintReportBatch(w.ui, nullptr, NumberInListOrder({1, 2, 3})));
  QCOMPARE(w.dialogs.shown.size(), size_t(1));
  QVERIFY(w.dialogs.shown[0].text.startsWith("No printer is set up"));
  QVERIFY(w.printer->printed.empty());
}

void tst_ReportWindows::printAllNumbersCopiesBySlot() {
  // The supervisor's print-all: every slot, copies named by slot.
  World w;
  // With slot numbering, each copy is named by its slot, temp1 to temp5 for the five clients.
  QVERIFY(PrintReportBatch(w.ui, nullptr, NumberBySlot(w.state.clients.ClientCount)));
  for (int slot = 1; slot <= 5; ++slot)
    QCOMPARE(ReadFileBytes(w.program.File(QStringLiteral("temp%1").arg(slot))), w.ReportOf(slot));
  QCOMPARE(w.printer->printed.size(), size_t(5));
  QVERIFY(w.PrintedName(4).contains("Client Number 5"));

  // A scoring failure prints nothing.
  QFile::remove(w.program.File("voxarpt.txt"));
  QVERIFY(!PrintReportBatch(w.ui, nullptr, NumberBySlot(2)));
  QCOMPARE(w.printer->printed.size(), size_t(5));
  // The printed count stays at five, and the last message names the missing file.
  QVERIFY(w.dialogs.Texts().last().contains("voxarpt.txt"));
}

QTEST_MAIN(tst_ReportWindows)
#include "tst_ReportWindows.moc"
