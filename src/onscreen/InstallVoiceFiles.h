#pragma once
// Options menu, Install Voice Files: speaks every instruction, statement and answer of the
// question bank into the sound folder, with a progress window whose Cancel stops the run
// (the files already made stay whole).
#include "widgets/UiContext.h"

class QWidget;

namespace voxa {

// `languages` empty: every language of the question bank.
void InstallVoiceFiles(UiContext& ui, QWidget* parent, const QStringList& languages = {});

// Before the onscreen test in `language`: when voice files are missing, says so (the test
// would be silent) and offers to make them now with the window above.
void OfferMissingVoiceFiles(UiContext& ui, QWidget* parent, const QString& language);

}  // namespace voxa
