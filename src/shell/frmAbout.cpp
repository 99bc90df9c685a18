/*
 * Builds the About window, whose content lies under six dark strips that shrink on a 10 ms timer
 * until the content shows. Each Tick takes kStepTwips off the strip height and lays the strips out
 * again. Once the height falls under kDoneBelowTwips, Tick hides the strips, stops the timer, sets
 * fadeDone_ and emits FadeFinished, which start-up waits on. With Splash set before showing, the
 * OK row is hidden and the title changed.
 */
#include "shell/frmAbout.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include "widgets/Twips.h"
#include "widgets/WindowRoutines.h"

namespace voxa {

namespace {
// From 1000 down by 50 per tick (950, 900, … 50): 50 is the first value under 61, so the fade ends
// on the 19th tick, about 190 ms of timer plus event handling.
constexpr int kStripStartTwips = 1000;
constexpr int kStepTwips = 50;
constexpr int kDoneBelowTwips = 61;

// A sunken, centred text panel with a fixed minimum height.
QLabel* Panel(const QString& name, const QString& text, QWidget* parent) {
  auto* l = new QLabel(text, parent);
  l->setObjectName(name);
  l->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  l->setAlignment(Qt::AlignCenter);
  l->setMinimumHeight(26);
  return l;
}

// The logo is painted at run time, so no image file is needed.
QPixmap Logo() {
  QPixmap pm(96, 96);
  pm.fill(Qt::transparent);
  QPainter p(&pm);
  p.setRenderHint(QPainter::Antialiasing);
  p.setBrush(QColor(0, 0, 160));
  p.setPen(Qt::NoPen);
  p.drawEllipse(4, 4, 88, 88);
  p.setPen(Qt::white);
  QFont f("Liberation Sans", 26, QFont::Bold);
  p.setFont(f);
  p.drawText(pm.rect(), Qt::AlignCenter, "V");
  return pm;
}
}  // namespace

frmAbout::frmAbout(UiContext& ui, QWidget* parent) : VoxaDialog(ui, parent) {
  setObjectName("frmAbout");
  setWindowTitle("About VOXA");

  auto* layout = new QVBoxLayout(this);
  auto* top = new QHBoxLayout;
  auto* logo = new QLabel(this);
  logo->setObjectName("imgQORLogo");
  logo->setPixmap(Logo());
  top->addWidget(logo);
  auto* texts = new QVBoxLayout;
  texts->addWidget(Panel("SSPanel6", "VOXA  v4.01", this));
  texts->addWidget(Panel("SSPanel1", "Published by the VOXA project", this));
  texts->addWidget(Panel("SSPanel4", "https://voxa.invalid", this));
  texts->addWidget(Panel("SSPanel5", "support@voxa.invalid", this));
  top->addLayout(texts, 1);
  layout->addLayout(top);

  sspMenuChoice_ = new QFrame(this);
  sspMenuChoice_->setObjectName("sspMenuChoice");
  auto* okLayout = new QHBoxLayout(sspMenuChoice_);
  okLayout->setContentsMargins(4, 4, 4, 4);
  cmdOK_ = new QPushButton("OK", sspMenuChoice_);
  cmdOK_->setObjectName("cmdOK");
  cmdOK_->setDefault(true);
  okLayout->addWidget(cmdOK_);
  layout->addWidget(sspMenuChoice_, 0, Qt::AlignHCenter);
  connect(cmdOK_, &QPushButton::clicked, this, &QDialog::accept);

  for (size_t i = 0; i < strips_.size(); ++i) {
    auto* strip = new QWidget(this);
    strip->setObjectName(QStringLiteral("Picture2_%1").arg(i));
    SetPanelColors(strip, QColor(0, 0, 128));
    strips_[i] = strip;
  }
  stripTwips_ = kStripStartTwips;

  timer_ = new QTimer(this);
  timer_->setObjectName("Timer1");
  timer_->setInterval(10);
  connect(timer_, &QTimer::timeout, this, &frmAbout::Tick);
  setMinimumSize(440, TwipsToPixels(kStripStartTwips * 6, this) / 2);
}

void frmAbout::showEvent(QShowEvent* e) {
  if (Splash) {
    cmdOK_->hide();
    sspMenuChoice_->hide();
    setWindowTitle("Initializing...");
  }
  SetPanelColors(sspMenuChoice_, kFocusCyan);
  VoxaDialog::showEvent(e);
  LayoutStrips();
  // The timer starts only while the fade is unfinished, so showing the window again does not
  // replay it.
  if (!fadeDone_) timer_->start();
  if (!Splash) cmdOK_->setFocus();
}

void frmAbout::ShowModeless() {
  setModal(false);
  show();
}

void frmAbout::resizeEvent(QResizeEvent* e) {
  VoxaDialog::resizeEvent(e);
  LayoutStrips();
}

void frmAbout::LayoutStrips() {
  // The strips are spread over the whole height in bands of height/6 + 1: 51 px for a 300 px
  // window, at 0, 51, 102 and so on. Each strip is as tall as the current twips allow, never
  // taller than its band, so the gaps widen as the strips shrink. raise keeps them above the
  // content.
  const int band = height() / static_cast<int>(strips_.size()) + 1;
  const int h = std::min(band, TwipsToPixels(stripTwips_, this));
  for (size_t i = 0; i < strips_.size(); ++i) {
    strips_[i]->setGeometry(0, static_cast<int>(i) * band, width(), h);
    strips_[i]->raise();
  }
}

void frmAbout::Tick() {
  // Lets pending events such as painting run between steps.
  QCoreApplication::processEvents();
  stripTwips_ -= kStepTwips;
  LayoutStrips();
  if (stripTwips_ < kDoneBelowTwips) {
    for (QWidget* s : strips_) s->hide();
    timer_->stop();
    fadeDone_ = true;
    emit FadeFinished();
  }
}

}  // namespace voxa
