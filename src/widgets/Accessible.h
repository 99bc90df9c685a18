#pragma once
// What a screen reader says about a window is what a sighted user reads on it: a control's
// accessible name is its visible text, its accessible description the help line the window
// shows for it. The help line itself has a status role, and frames that only arrange or
// highlight controls stay silent, so the reader never repeats a frame's title before each
// button or announces an unnamed frame or layered pane.
#include <QString>

class QListWidget;
class QWidget;

namespace voxa {

// The name a screen reader gives the control and, when `help` is not empty, its description.
void SetSpokenText(QWidget* control, const QString& name, const QString& help = QString());
// Only the description: the help line of the control.
void SetSpokenHelp(QWidget* control, const QString& help);
// The list's items are read without the blanks that pad them into columns.
void SpeakItemsUnpadded(QListWidget* list);
// After a modal window closed: `control`'s window becomes the active one again and `control`
// takes the focus, so the keyboard and a screen reader go on where the user was. Without a
// window manager the focus would otherwise fall to the desktop.
void ReturnFocusTo(QWidget* control);
// Installs, once, the accessibility of the shared pieces (the help line's status role, silent
// layout frames). Every window's base calls it; a program may call it early.
void InstallSpokenConventions();

}  // namespace voxa
