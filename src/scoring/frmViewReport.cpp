#include "scoring/frmViewReport.h"

#include <QDir>
#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

#include "printing/ReportPainter.h"
#include "scoring/PrintReport.h"
#include "scoring/ProfileView.h"
#include "scoring/ReportMessages.h"
#include "scoring/ScoreAndPrint.h"
#include "widgets/Accessible.h"
#include "widgets/MonoFont.h"
#include "widgets/WindowRoutines.h"

namespace voxa {

namespace {
// The read-only report text shows no cursor, so it marks the keyboard's place itself, as the
// profile chart beside it does.
class ReportText : public QPlainTextEdit {
 protected:
  void paintEvent(QPaintEvent* e) override {
    QPlainTextEdit::paintEvent(e);
    if (!hasFocus()) return;
    QPainter painter(viewport());
    PaintFocusCue(painter, this, viewport()->rect());
  }
  void focusInEvent(QFocusEvent* e) override {
    QPlainTextEdit::focusInEvent(e);
    viewport()->update();
  }
  void focusOutEvent(QFocusEvent* e) override {
    QPlainTextEdit::focusOutEvent(e);
    viewport()->update();
  }
};
}  // namespace

frmViewReport::frmViewReport(UiContext& ui, QWidget* parent) : VoxaDialog(ui, parent) {
  setObjectName("frmViewReport");
  setWindowTitle("Client Report");

  fraAll_ = new QWidget;
  fraAll_->setObjectName("fraAll");
  auto* frameLayout = new QVBoxLayout(fraAll_);
  // The report text and, beside it, its profile chart: two views of one report.
  tabViews_ = new QTabWidget(fraAll_);
  tabViews_->setObjectName("tabViews");
  tabViews_->setAccessibleName("Report views");
  tabViews_->setAccessibleDescription("The report as text (Alt+R) or its profile chart (Alt+F).");
  Text1_ = new ReportText;
  Text1_->setObjectName("Text1");
  Text1_->setReadOnly(true);
  Text1_->setLineWrapMode(QPlainTextEdit::NoWrap);
  Text1_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  Text1_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  const QFont mono = MonoFont(10);
  Text1_->setFont(mono);
  Text1_->setMinimumSize(QFontMetrics(mono).horizontalAdvance(QString(82, 'M')) + 30, 420);
  SetSpokenText(Text1_, "Report text");
  picProfile_ = new ProfileView;
  tabViews_->addTab(Text1_, "&Report");
  tabViews_->addTab(picProfile_, "Pro&file");
  tabViews_->tabBar()->installEventFilter(this);
  frameLayout->addWidget(tabViews_, 1);

  auto* buttons = new QHBoxLayout;
  cmdPrintReport_ = new QPushButton("&Print Report", fraAll_);
  cmdPrintReport_->setObjectName("cmdPrintReport");
  cmdSavePdf_ = new QPushButton("Save as P&DF...", fraAll_);
  cmdSavePdf_->setObjectName("cmdSavePdf");
  cmdCancel_ = new QPushButton("&Close", fraAll_);
  cmdCancel_->setObjectName("cmdCancel");
  // No default button: Enter on the report text or a tab must not print. Enter on a focused
  // button presses it (the event filter below).
  for (QPushButton* b : {cmdPrintReport_, cmdSavePdf_, cmdCancel_}) {
    b->setAutoDefault(false);
    b->setMinimumWidth(140);
    buttons->addWidget(b);
    b->installEventFilter(this);
  }
  frameLayout->addLayout(buttons);

  auto* layout = new QVBoxLayout(this);
  area_ = new CenteringArea(fraAll_, 1000, this);
  layout->addWidget(area_, 1);
  connect(cmdPrintReport_, &QPushButton::clicked, this, &frmViewReport::PrintClicked);
  connect(cmdSavePdf_, &QPushButton::clicked, this, &frmViewReport::SavePdfClicked);
  connect(cmdCancel_, &QPushButton::clicked, this, &QDialog::reject);
  resize(sizeHint().expandedTo(QSize(820, 640)));
  Text1_->setFocus(Qt::OtherFocusReason);
}

void frmViewReport::Activate() {
  if (busy_ || !isVisible()) return;
  busy_ = true;
  area_->Recenter();
  MouseWait();
  const Status scored = ScoreAndPrintClient(state(), &profile_);
  MouseDefault();
  if (!scored) {
    // Nothing to show: say why and close rather than rescoring on the next activation.
    ShowReportError(ui_, this, scored.error());
    reject();
    busy_ = false;
    return;
  }
  LoadReportText();
  picProfile_->SetChart(profile_);
  busy_ = false;
}

void frmViewReport::LoadReportText() {
  auto text = ReadReportText(state().ProgramFile(kReportFileName));
  QString shown = text ? *text : QString();
  shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  // Rescoring on activation must not throw the reader back to the top.
  const int scroll = Text1_->verticalScrollBar()->value();
  Text1_->setPlainText(shown);
  Text1_->verticalScrollBar()->setValue(scroll);
}

void frmViewReport::PrintClicked() {
  // Disabling the focused button hands the focus on; it comes back when printing is done.
  const bool hadFocus = cmdPrintReport_->hasFocus();
  cmdPrintReport_->setEnabled(false);
  PrintReport(ui_, this, PrintProfileWithReports(ui_) ? &profile_ : nullptr);
  cmdPrintReport_->setEnabled(true);
  if (hadFocus) cmdPrintReport_->setFocus(Qt::OtherFocusReason);
}

void frmViewReport::SavePdfClicked() {
  const QString suggested =
      QDir::home().filePath(QStringLiteral("VOXA report %1.pdf").arg(state().clients.CurrentClient));
  const QString path = ui_.dialogs.ChooseSaveFile(this, "Save Report as PDF", suggested, "PDF files (*.pdf)");
  if (path.isEmpty()) return;
  auto text = ReadReportText(state().ProgramFile(kReportFileName));
  MouseWait();
  const Status saved = text ? SaveReportPdf(path, SplitReportPages(*text), &profile_) : Status(text.error());
  MouseDefault();
  if (!saved)
    dialogs().Critical(this, saved.error().message, "Save Report");
  else
    dialogs().Info(this, "The report was saved as\n" + path, "Save Report");
}

bool frmViewReport::eventFilter(QObject* watched, QEvent* e) {
  if (e->type() == QEvent::KeyPress && watched != Text1_ && watched != picProfile_) {
    switch (static_cast<QKeyEvent*>(e)->key()) {
      case Qt::Key_Return:
      case Qt::Key_Enter:
        if (auto* button = qobject_cast<QPushButton*>(watched)) {
          button->click();
          return true;
        }
        break;
      case Qt::Key_Up:
      case Qt::Key_Down:
      case Qt::Key_PageUp:
      case Qt::Key_PageDown:
        // To the view on show: the report text, or the profile chart in its place.
        tabViews_->currentWidget()->setFocus(Qt::OtherFocusReason);
        return true;
      default:
        break;
    }
  }
  return VoxaDialog::eventFilter(watched, e);
}

}  // namespace voxa
