#pragma once
// The report file as pages of lines, as the viewer shows it and the printer prints it.
#include <QList>
#include <QString>
#include <QStringList>

#include "base/Result.h"

namespace voxa {

// One entry per report page; each page is its lines without line ends or form feeds.
using ReportPages = QList<QStringList>;

// The report text: the whole file but its last character (the LF of the last line end).
Result<QString> ReadReportText(const QString& path);

// Splits at every form feed: the text before it ends a page, the text after it (less the rest
// of the form feed's own line) begins the next. A text without form feeds is one page.
ReportPages SplitReportPages(const QString& text);

}  // namespace voxa
