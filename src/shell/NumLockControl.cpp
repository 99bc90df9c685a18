#include "shell/NumLockControl.h"

#include <QGuiApplication>

// Xlib last: it defines macros (Status, Bool) that clash with Qt and our own names.
#include <X11/XKBlib.h>
#include <X11/keysym.h>

namespace voxa {

namespace {
Display* X11Display() {
  auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
  return x11 ? x11->display() : nullptr;
}
}  // namespace

bool NumLockControl::Available() { return X11Display() != nullptr; }

void NumLockControl::SetState(bool on) {
  Display* display = X11Display();
  if (!display || !on) return;
  const unsigned int mask = XkbKeysymToModifiers(display, XK_Num_Lock);
  if (mask == 0) return;
  XkbStateRec state;
  if (XkbGetState(display, XkbUseCoreKbd, &state) == Success && (state.locked_mods & mask)) return;
  XkbLockModifiers(display, XkbUseCoreKbd, mask, mask);
  XFlush(display);
}

}  // namespace voxa
