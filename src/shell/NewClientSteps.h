#pragma once
// The windows of a new client's road that other subsystems provide. Until each exists its
// step is empty, and the road ends where that window would open.
#include <QString>

#include "entry/ResponseEntry.h"
#include "widgets/UiContext.h"

class QWidget;

namespace voxa {

// The onscreen test in `language` (the name of its question table) for the current client.
// The entry-method window asks for the secret code after it, however the test ended.
void RunPresentation(UiContext& ui, QWidget* parent, const QString& language);
// The answer-entry grid for the current client in `mode`.
void RunAnswerEntry(UiContext& ui, EntryMode mode, QWidget* parent);
// The scan workflow: acquires and reads an answer sheet, confirms the client's details in the
// client information form (scan mode) and opens the answer-entry grid for review.
void RunScanWorkflow(UiContext& ui, QWidget* parent);

}  // namespace voxa
