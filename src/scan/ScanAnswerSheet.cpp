#include "scan/ScanAnswerSheet.h"

#include <QDir>
#include <QWidget>

#include "base/ProgramDb.h"
#include "scan/SaneScanner.h"
#include "scan/ScanMessages.h"
#include "scan/ScannedSheet.h"
#include "scan/SheetImage.h"
#include "scan/frmScanProgress.h"
#include "widgets/UiContext.h"

namespace voxa {
namespace {
namespace M = ScanMessages;

enum SheetPromptButton { kOk = 0, kCancel = 1, kReadImageFile = 2 };

class ScanWorkflow {
 public:
  ScanWorkflow(UiContext& ui, QWidget* parent, const ScanRoads& roads) : ui_(ui), parent_(parent), roads_(roads) {}

  void Run() {
    const std::optional<QString> name = roads_.askClientName(parent_);
    if (!name) return;
    std::optional<QImage> page = SheetPage(*name);
    if (!page) return;
    ReadAndReview(*name, *page);
  }

 private:
  enum class Next { Page, Prompt, End };

  // The sheet as a page at 100 dpi, from the scanner or from an image file; nothing when the
  // user gave up or the scanner failed (which has been told).
  std::optional<QImage> SheetPage(const QString& name) {
    for (;;) {
      const int choice = ui_.dialogs.Choose(parent_, M::InsertSheet(name), {"OK", "Cancel", M::kReadImageFileButton},
                                            kCancel, MsgIcon::None, M::kTitle);
      Next next = Next::End;
      if (choice == kOk)
        next = FromScanner();
      else if (choice == kReadImageFile)
        next = FromImageFile(true);
      if (next == Next::Page) return page_;
      if (next == Next::End) return std::nullopt;
    }
  }

  std::shared_ptr<Scanner> TheScanner() {
    if (!ui_.scanner) ui_.scanner = MakeSystemScanner();
    return ui_.scanner;
  }

  Next FromScanner() {
    // Work left behind by a Cancel still holds the scanner.
    std::shared_ptr<Scanner> scanner = TheScanner();
    // Discovery cannot be broken off inside the library: Cancel leaves it to end on its own.
    auto devices = RunWithProgress<Result<std::vector<ScannerDevice>>>(
        ui_, parent_, M::LookingForScanners(), [scanner](std::stop_token stop) { return scanner->Devices(stop); },
        OnCancel::LeaveWork);
    if (!devices) return Next::Prompt;
    if (!*devices) return TwainError(devices->error());
    if ((*devices)->empty()) return FromImageFile(false);

    const ScannerDevice device = (*devices)->front();
    auto acquired = RunWithProgress<Result<ScannedPage>>(
        ui_, parent_, M::Scanning(device.model.isEmpty() ? device.name : device.vendor + " " + device.model),
        [scanner, name = device.name](std::stop_token stop) { return scanner->Acquire(name, stop); },
        OnCancel::WaitForWork);
    if (!*acquired) return TwainError(acquired->error());
    ScannedPage& scanned = **acquired;
    if (!scanned.sheetFits) ui_.dialogs.Critical(parent_, M::SheetDidNotFit(), M::kTitle);
    page_ = ResampleTo100Dpi(scanned.image, {scanned.dpiX, scanned.dpiY});
    if (page_.isNull()) return TwainError(ScanError(ScanStatus::NoMem, {}));
    return Next::Page;
  }

  Next TwainError(const Error& failure) {
    MouseDefault();
    ui_.dialogs.Message(parent_, M::TwainError(failure), MsgButtons::Ok, MsgIcon::None, M::kTwainErrorTitle);
    return Next::End;
  }

  // A file the user picks; a file that cannot be read or is no answer sheet page is told and
  // the sheet prompt comes back, as it does when the chooser is cancelled.
  Next FromImageFile(bool scannerFound) {
    const QString path =
        ui_.dialogs.ChooseOpenFile(parent_, M::ChooseImageCaption(scannerFound), QDir::homePath(), kSheetImageFilter);
    if (path.isEmpty()) return Next::Prompt;
    MouseWait();
    auto image = LoadSheetImageFile(path);
    MouseDefault();
    if (!image) {
      ui_.dialogs.Critical(parent_, image.error().message, M::kTitle);
      return Next::Prompt;
    }
    page_ = std::move(*image);
    return Next::Page;
  }

  void ReadAndReview(const QString& name, const QImage& page) {
    MouseWait();
    auto db = ProgramDb::Open(ui_.state.DatabasePath);
    if (!db) return RunTimeError(db.error());
    QWidget* parent = parent_;
    auto read = ReadScannedPage(page, ui_.state.ProgramFolder, **db, *ui_.state.clock, [parent] {
      if (parent) parent->repaint();
    });
    db->reset();
    if (!read) return RunTimeError(read.error());
    if (read->location != SheetLocation::Found) {
      MouseDefault();
      const bool anchor = read->location == SheetLocation::NoAnchorBox;
      ui_.dialogs.Critical(parent_, M::BoxNotFound(anchor ? "Anchor Box" : "Reference Box"), M::kScanErrorTitle);
      return;
    }
    const SheetResult& sheet = read->result;
    if (const auto review = MultiMarkReview(read->marks))
      ui_.dialogs.Message(parent_, review->text, MsgButtons::Ok, MsgIcon::None, review->title);

    AppState& state = ui_.state;
    MouseDefault();
    if (roads_.confirmClient(parent_, {name, sheet.id, sheet.age, sheet.sex, sheet.race, sheet.education, sheet.dob})) {
      state.clients.Current().Set(ClientField::Responses, sheet.responses);
      roads_.reviewAnswers(parent_);
    }
    if (roads_.restoreMainWindow) roads_.restoreMainWindow();
  }

  // A failure the workflow did not expect (the program database, for one): told, and the
  // workflow ends with nothing stored.
  void RunTimeError(const Error& error) {
    MouseDefault();
    ui_.dialogs.Critical(parent_, error.message);
  }

  UiContext& ui_;
  QWidget* parent_;
  const ScanRoads& roads_;
  QImage page_;
};

}  // namespace

void ScanAnswerSheet(UiContext& ui, QWidget* parent, const ScanRoads& roads) { ScanWorkflow(ui, parent, roads).Run(); }

}  // namespace voxa
