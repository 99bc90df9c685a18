/*
 * Fixed pitch and the typewriter hint make a substitute font monospace too.
 */
#include "widgets/MonoFont.h"

namespace voxa {

QFont MonoFont(int pointSize) {
  QFont mono(QStringLiteral("Courier New"));
  mono.setStyleHint(QFont::TypeWriter);
  mono.setFixedPitch(true);
  // Zero or a negative size keeps the default.
  if (pointSize > 0) mono.setPointSize(pointSize);
  return mono;
}

}  // namespace voxa
