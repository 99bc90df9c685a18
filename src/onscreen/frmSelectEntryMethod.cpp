/*
 * Offers the ways of entering a new client and runs the chosen one through the roads_ callbacks.
 * MenuChoice sets running_ while a road runs, so further choices and rejects are ignored, and
 * accepts the window when the road returns. Cancel rejects at once. After an onscreen
 * presentation, the window stays until the secret code is given.
 */
#include "onscreen/frmSelectEntryMethod.h"

#include <QGroupBox>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace voxa {

frmSelectEntryMethod::frmSelectEntryMethod(UiContext& ui, NewClientRoads roads, QWidget* parent)
    : MenuWindow(ui, parent), roads_(std::move(roads)) {
  setObjectName("frmSelectEntryMethod");
  setWindowTitle("Entry Method");
  ActivateWhenShown();
  auto* outer = new QVBoxLayout(this);

  auto* frame = new QGroupBox("Select Client Data Entry Method");
  frame->setObjectName("fraSelectMethod");
  auto* buttons = new QVBoxLayout(frame);
  buttons->addWidget(
      menu().Add("Administer Test to Client",
                 "Onscreen Presentation. Enter client information then present the test on the computer."));
  buttons->addWidget(
      menu().Add("Enter Test Data from Answer Sheet",
                 "Paper-Pencil Presentation. Manually enter test information from completed answer sheet."));
  buttons->addWidget(menu().Add("Scan Answer Sheet", "Optical Scanner Presentation. Scan completed answer sheet."));
  buttons->addWidget(menu().Add("Review Scanned Answer Sheets", QString()));
  buttons->addWidget(menu().Add("Cancel New Client Entry", "Cancel. Do not enter a new client. Return to Main Menu."));
  // Never offered.
  menu().Panel(kReviewScanned)->hide();
  menu().Button(kReviewScanned)->setEnabled(false);

  // frBlank is what stays in the frame's place once a road has begun.
  auto* frBlank = new QFrame;
  frBlank->setObjectName("frBlank");
  stack_ = new QStackedWidget;
  stack_->addWidget(frame);
  stack_->addWidget(frBlank);

  area_ = new CenteringArea(stack_, 1000, this);
  outer->addWidget(area_, 1);
  outer->addWidget(msgPanel());
  menu().Button(kOnscreen)->setFocus();
  resize(600, 440);
}

void frmSelectEntryMethod::Activate() {
  area_->Recenter();
  menu().ClearMenuHighlightUnlessFocused();
}

void frmSelectEntryMethod::HideSelectMethod() { stack_->setCurrentIndex(1); }

void frmSelectEntryMethod::MenuChoice(int index) {
  // A choice that arrives while a road is running is ignored.
  if (running_) return;
  switch (index) {
    case kOnscreen:
      running_ = true;
      OnscreenRoad();
      break;
    case kPaper:
      running_ = true;
      PaperRoad();
      break;
    case kScan:
      running_ = true;
      ScannerRoad();
      break;
    // Cancel, and the hidden review row if it were ever chosen, rejects at once without running a
    // road.
    default:
      reject();
      return;
  }
  // Every road ends with accept, whether it was finished or given up early.
  running_ = false;
  codeRequired_ = false;
  accept();
}

void frmSelectEntryMethod::OnscreenRoad() {
  // Backing out of the client information or the language choice returns before the menu is
  // hidden.
  if (!roads_.ClientInformation(this)) return;
  const std::optional<QString> language = roads_.ChooseLanguage(this);
  if (!language) return;
  HideSelectMethod();
  msgPanel()->setText("Press Enter to continue.");
  dialogs().Message(this, "The test will begin as soon as you press the Enter key.", MsgButtons::Ok, MsgIcon::None,
                    "Presentation Note");
  roads_.Presentation(this, *language);
  // Completed or broken off, the client must not reach the main menu: only the secret code
  // leads out.
  codeRequired_ = true;
  msgPanel()->setText("Enter the secret code to continue.");
  // The secret code is asked for again until it is given; the loop has no other exit.
  while (!roads_.CheckSecretCode(this)) {
  }
}

void frmSelectEntryMethod::PaperRoad() {
  // Answer entry runs only when the client information was completed.
  if (roads_.ClientInformation(this)) roads_.AnswerEntry(this);
}

void frmSelectEntryMethod::ScannerRoad() {
  HideSelectMethod();
  roads_.ScanAnswerSheet(this);
}

void frmSelectEntryMethod::reject() {
  // While a road runs, the window closes when the road ends, never before.
  if (running_ || codeRequired_) return;
  MenuWindow::reject();
}

}  // namespace voxa
