#pragma once

namespace voxa {

// Keeps Num Lock on while asked to: switches it on through XKB when the program runs on an
// X11 display; elsewhere it does nothing and the setting is only kept.
class NumLockControl {
 public:
  // true switches Num Lock on when it is off; false leaves it as the user set it.
  void SetState(bool on);
  // Whether this display lets the program switch Num Lock.
  static bool Available();
};

}  // namespace voxa
