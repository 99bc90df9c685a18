#pragma once
// Options menu, Install Voice Files: speaks every instruction, statement and answer of the
// question bank into the sound folder, with a progress window whose Cancel stops the run
// (the files already made stay whole).
#include "widgets/UiContext.h"

class QWidget;

namespace voxa {

void InstallVoiceFiles(UiContext& ui, QWidget* parent);

}  // namespace voxa
