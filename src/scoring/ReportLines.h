#pragma once
// Composes the report's fixed-width lines: blanks, column stops, texts and numbers, each line
// ended by CR LF, in Windows-1252.
#include <QByteArray>
#include <QString>

namespace voxa {

class ReportLines {
 public:
  // n spaces at the current position.
  ReportLines& Blanks(int n);
  // Spaces up to column n (counted from 1); a line already past it is ended first.
  ReportLines& Column(int n);
  // The text unchanged, trailing blanks included.
  ReportLines& Text(const QString& text);
  // The number between one blank (the place of its sign) and one blank after it.
  ReportLines& Number(int value);
  // Ends the current line (an empty one makes a blank line).
  ReportLines& End();
  // A line holding only the form-feed character.
  ReportLines& FormFeed();

  // Everything written so far; a line not yet ended is left out.
  QByteArray Bytes() const;

 private:
  QString text_;
  QString line_;
};

}  // namespace voxa
