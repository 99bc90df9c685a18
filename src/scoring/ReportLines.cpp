#include "scoring/ReportLines.h"

#include "base/Cp1252.h"

namespace voxa {

ReportLines& ReportLines::Blanks(int n) {
  if (n > 0) line_ += QString(n, ' ');
  return *this;
}

ReportLines& ReportLines::Column(int n) {
  if (line_.size() >= n) End();
  return Blanks(n - 1 - static_cast<int>(line_.size()));
}

ReportLines& ReportLines::Text(const QString& text) {
  // Control characters (a scrambled name can hold bytes 0 to 6) would act on the printer: a
  // report shows them as blanks. Page breaks come from FormFeed() alone.
  for (QChar c : text) line_ += (c.unicode() < 0x20 || c.unicode() == 0x7F) ? QChar(' ') : c;
  return *this;
}

ReportLines& ReportLines::Number(int value) {
  line_ += (value < 0 ? QString::number(value) : ' ' + QString::number(value)) + ' ';
  return *this;
}

ReportLines& ReportLines::End() {
  text_ += line_;
  text_ += QStringLiteral("\r\n");
  line_.clear();
  return *this;
}

ReportLines& ReportLines::FormFeed() {
  if (!line_.isEmpty()) End();
  line_ = QChar('\f');
  return End();
}

QByteArray ReportLines::Bytes() const { return Cp1252::Encode(text_); }

}  // namespace voxa
