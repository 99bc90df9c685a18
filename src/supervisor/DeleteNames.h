#pragma once
// The supervisor's Delete Names: the warning, the scrambling of every client's name and ID
// number, and the closing message.
#include "shell/UiContext.h"

class QWidget;

void DeleteNames(UiContext& ui, QWidget* parent);
