#include "scoring/frmViewReport.h"

#include <QDir>
#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QVBoxLayout>

#include "printing/ReportPainter.h"
#include "scoring/PrintReport.h"
#include "scoring/ReportMessages.h"
#include "scoring/ScoreAndPrint.h"
#include "widgets/Accessible.h"
#include "widgets/MonoFont.h"
#include "widgets/WindowRoutines.h"

namespace voxa {

frmViewReport::frmViewReport(UiContext& ui, QWidget* parent) : VoxaDialog(ui, parent) {
  setObjectName("frmViewReport");
  setWindowTitle("Client Report");

  fraAll_ = new QWidget;
  fraAll_->setObjectName("fraAll");
  auto* frameLayout = new QVBoxLayout(fraAll_);
  Text1_ = new QPlainTextEdit(fraAll_);
  Text1_->setObjectName("Text1");
  Text1_->setReadOnly(true);
  Text1_->setLineWrapMode(QPlainTextEdit::NoWrap);
  Text1_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  Text1_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  const QFont mono = MonoFont(10);
  Text1_->setFont(mono);
  Text1_->setMinimumSize(QFontMetrics(mono).horizontalAdvance(QString(82, 'M')) + 30, 420);
  frameLayout->addWidget(Text1_, 1);
  SetSpokenText(Text1_, windowTitle());  // the report, read under the window's title

  auto* buttons = new QHBoxLayout;
  cmdPrintReport_ = new QPushButton("&Print Report", fraAll_);
  cmdPrintReport_->setObjectName("cmdPrintReport");
  cmdSavePdf_ = new QPushButton("Save as P&DF...", fraAll_);
  cmdSavePdf_->setObjectName("cmdSavePdf");
  cmdCancel_ = new QPushButton("&Close", fraAll_);
  cmdCancel_->setObjectName("cmdCancel");
  for (QPushButton* b : {cmdPrintReport_, cmdSavePdf_, cmdCancel_}) {
    b->setAutoDefault(true);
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
}

void frmViewReport::Activate() {
  if (busy_ || !isVisible()) return;
  busy_ = true;
  area_->Recenter();
  MouseWait();
  const Status scored = ScoreAndPrintClient(state());
  MouseDefault();
  if (!scored) {
    // Nothing to show: say why and close rather than rescoring on the next activation.
    ShowReportError(ui_, this, scored.error());
    reject();
    busy_ = false;
    return;
  }
  LoadReportText();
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
  cmdPrintReport_->setEnabled(false);
  PrintReport(ui_, this);
  cmdPrintReport_->setEnabled(true);
}

void frmViewReport::SavePdfClicked() {
  const QString suggested =
      QDir::home().filePath(QStringLiteral("VOXA report %1.pdf").arg(state().clients.CurrentClient));
  const QString path = ui_.dialogs.ChooseSaveFile(this, "Save Report as PDF", suggested, "PDF files (*.pdf)");
  if (path.isEmpty()) return;
  auto text = ReadReportText(state().ProgramFile(kReportFileName));
  MouseWait();
  const Status saved = text ? SaveReportPdf(path, SplitReportPages(*text)) : Status(text.error());
  MouseDefault();
  if (!saved)
    dialogs().Critical(this, saved.error().message, "Save Report");
  else
    dialogs().Info(this, "The report was saved as\n" + path, "Save Report");
}

bool frmViewReport::eventFilter(QObject* watched, QEvent* e) {
  if (e->type() == QEvent::KeyPress && watched != Text1_) {
    switch (static_cast<QKeyEvent*>(e)->key()) {
      case Qt::Key_Up:
      case Qt::Key_Down:
      case Qt::Key_PageUp:
      case Qt::Key_PageDown:
        Text1_->setFocus(Qt::OtherFocusReason);
        return true;
      default:
        break;
    }
  }
  return VoxaDialog::eventFilter(watched, e);
}

}  // namespace voxa
