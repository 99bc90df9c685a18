/*
 * Runs MakeVoiceFiles under a modal progress window and then reports written, cancelled or failed,
 * with any skipped entries. It also offers that run before a test when files are missing. The
 * progress callback updates the window and pumps events so Cancel can be clicked. It returns false
 * once Cancel has been pressed, which stops the run. An empty language list falls back to the
 * voice languages of the program database in the program folder.
 */
#include "onscreen/InstallVoiceFiles.h"

#include <QCoreApplication>
#include <QDir>
#include <QProgressDialog>

#include "base/ProgramDb.h"
#include "onscreen/MissingVoiceFiles.h"
#include "onscreen/SoundPaths.h"
#include "onscreen/VoiceFiles.h"

namespace voxa {

namespace {
const QString kTitle = QStringLiteral("Install Voice Files");

QStringList Languages(const QString& programFolder) {
  auto db = ProgramDb::Open(QDir(programFolder).filePath(ProgramDb::kFileName));
  // A program database that cannot be opened gives an empty list, not an error.
  return db ? VoiceLanguages(**db) : QStringList{};
}
}  // namespace

void InstallVoiceFiles(UiContext& ui, QWidget* parent, const QStringList& languages) {
  const AppState& state = ui.state;
  const QString soundFolder = ResolveSoundFolder(state.SoundFolder, state.ProgramFolder);
  // The range is 0 to 1 until the first callback sets the real total.
  QProgressDialog progress(QStringLiteral("Preparing the voice files..."), QStringLiteral("Cancel"), 0, 1, parent);
  progress.setObjectName("frmInstallVoice");
  progress.setWindowTitle(kTitle);
  progress.setWindowModality(Qt::ApplicationModal);
  progress.setMinimumDuration(0);
  // Auto close and auto reset are off, so reaching the maximum neither hides nor resets the
  // window; it is hidden explicitly once the run returns.
  progress.setAutoClose(false);
  progress.setAutoReset(false);
  progress.setMinimumWidth(420);
  progress.show();
  // Lets the window paint before MakeVoiceFiles starts its work.
  QCoreApplication::processEvents();

  auto run = MakeVoiceFiles(
      state.ProgramFolder, soundFolder, languages.isEmpty() ? Languages(state.ProgramFolder) : languages,
      [&](const VoiceProgress& p) {
        // std::max keeps the maximum at least 1, so a total of 0 never leaves the range empty.
        progress.setMaximum(std::max(p.total, 1));
        progress.setValue(p.done);
        progress.setLabelText(QStringLiteral("Speaking the %1 texts: %2 of %3 files")
                                  .arg(p.language)
                                  .arg(p.languageDone)
                                  .arg(p.languageTotal));
        QCoreApplication::processEvents();
        // Returning false asks MakeVoiceFiles to stop; run->cancelled then reports it.
        return !progress.wasCanceled();
      });
  progress.hide();
  if (!run) {
    ui.dialogs.Critical(parent, run.error().message, kTitle);
  } else if (run->cancelled) {
    ui.dialogs.Info(parent,
                    QStringLiteral("Installation cancelled. %1 voice files were made; install again to make them all.")
                        .arg(run->written),
                    kTitle);
  } else {
    QString text = QStringLiteral("%1 voice files were installed in %2.")
                       .arg(run->written)
                       .arg(QDir::toNativeSeparators(QDir(soundFolder).filePath("VOXA/sound")));
    // The skipped entries are appended one per line after the count.
    if (!run->skipped.isEmpty()) text += QStringLiteral("\n\n") + run->skipped.join(QLatin1Char('\n'));
    ui.dialogs.Info(parent, text, kTitle);
  }
}

void OfferMissingVoiceFiles(UiContext& ui, QWidget* parent, const QString& language) {
  const AppState& state = ui.state;
  const QString soundFolder = ResolveSoundFolder(state.SoundFolder, state.ProgramFolder);
  // The bank the test will present.
  auto missing = MissingVoiceFiles(state.DatabasePath, state.ProgramFolder, soundFolder, language);
  // A bank that cannot be read is reported by the test window itself.
  if (!missing || missing->isEmpty()) return;
  const QString text = QStringLiteral(
                           "%1 voice files of the %2 test are missing from %3, so the test would be silent.\n\n"
                           "Make them now? (This takes a few minutes.)")
                           .arg(missing->size())
                           .arg(language, QDir(SoundDir(soundFolder, language)).path());
  // Yes runs the installer for this language only; No lets the test go on with the files missing.
  if (ui.dialogs.Message(parent, text, MsgButtons::YesNo, MsgIcon::Question, kTitle) == MsgAnswer::Yes)
    InstallVoiceFiles(ui, parent, {language});
}

}  // namespace voxa
