#pragma once
// The monospace font of client lists and report views: "Courier New", or a metric-compatible
// monospace font where it is absent, so that fixed-width columns line up.
#include <QFont>

namespace voxa {

// pointSize 0 keeps the application's default size.
QFont MonoFont(int pointSize = 0);

}  // namespace voxa
