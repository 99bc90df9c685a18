/*
 * Reads a comma-separated data file, decoded from CP-1252, one field at a time in the order the
 * caller asks for them. Every read goes through NextField, which skips blank lines, takes a quoted
 * or bare field and then consumes its separator, keeping the line and field numbers that messages
 * quote. The first failure is kept in error_, and after it every read returns an empty string or
 * zero at once, so the message names the first problem. FieldWhat describes the expected field in
 * those messages.
 */
#include "scoring/DataFileReader.h"

#include <QFileInfo>

#include "base/Cp1252.h"
#include "base/FileIO.h"

namespace voxa {

FieldWhat::FieldWhat(const char* pattern, std::initializer_list<int> numbers) : pattern_(pattern) {
  // Numbers beyond the capacity of numbers_ are dropped.
  for (int n : numbers)
    if (count_ < static_cast<int>(numbers_.size())) numbers_[count_++] = n;
}

QString FieldWhat::Text() const {
  QString text = QString::fromUtf8(pattern_);
  // Numbers only: no argument can hold a marker of the next.
  for (int i = 0; i < count_; ++i) text = text.arg(numbers_[i]);
  return text;
}

Result<DataFileReader> DataFileReader::Open(const QString& path) {
  auto bytes = ReadWholeFile(path, QStringLiteral("the data file"));
  if (!bytes) return bytes.error();
  return DataFileReader(path, Cp1252::Decode(*bytes));
}

DataFileReader::DataFileReader(QString path, QString text) : path_(std::move(path)), text_(std::move(text)) {}

QString DataFileReader::Where(int line, int field) const {
  return QStringLiteral("'%1', line %2, field %3")
      .arg(QFileInfo(path_).fileName(), QString::number(line), QString::number(field));
}

void DataFileReader::Fail(const QString& message, ErrorKind kind) {
  // Later failures are ignored, so the earliest one is the one reported.
  if (!error_) error_ = MakeError(message + QStringLiteral(" (file '%1')").arg(path_), kind);
}

bool DataFileReader::AtLineEnd() const { return pos_ < text_.size() && (text_[pos_] == '\r' || text_[pos_] == '\n'); }

void DataFileReader::ConsumeLineEnd() {
  // CR LF, a lone CR or a lone LF each count as one line end; the line count goes up and field
  // numbering starts again.
  if (pos_ < text_.size() && text_[pos_] == '\r') ++pos_;
  if (pos_ < text_.size() && text_[pos_] == '\n') ++pos_;
  ++line_;
  fieldInLine_ = 0;
}

void DataFileReader::SkipBlanks() {
  while (pos_ < text_.size() && (text_[pos_] == ' ' || text_[pos_] == '\t')) ++pos_;
}

bool DataFileReader::NextField(const FieldWhat& what, Field* out) {
  if (error_) return false;
  // Blank lines before a field are no fields.
  for (;;) {
    SkipBlanks();
    if (AtLineEnd())
      ConsumeLineEnd();
    else
      break;
  }
  if (pos_ >= text_.size()) {
    Fail(QStringLiteral("%1: the file ends before %2.").arg(Where(line_, fieldInLine_ + 1), what.Text()));
    return false;
  }
  out->line = line_;
  out->column = ++fieldInLine_;
  if (text_[pos_] == '"') {
    // The closing quote must lie on the same line, and quotes cannot be escaped: in "a""b" the
    // field ends after a, and the next quote is reported as unexpected text.
    const qsizetype close = text_.indexOf('"', pos_ + 1);
    qsizetype lineEnd = pos_ + 1;
    while (lineEnd < text_.size() && text_[lineEnd] != '\r' && text_[lineEnd] != '\n') ++lineEnd;
    if (close < 0 || close > lineEnd) {
      Fail(QStringLiteral("%1: the quoted text of %2 has no closing quote.")
               .arg(Where(out->line, out->column), what.Text()));
      return false;
    }
    out->text = text_.mid(pos_ + 1, close - pos_ - 1);
    pos_ = close + 1;
    SkipBlanks();
    if (pos_ < text_.size() && text_[pos_] != ',' && !AtLineEnd()) {
      Fail(QStringLiteral("%1: unexpected text after the quoted text of %2.")
               .arg(Where(out->line, out->column), what.Text()));
      return false;
    }
  } else {
    const qsizetype start = pos_;
    while (pos_ < text_.size() && text_[pos_] != ',' && !AtLineEnd()) ++pos_;
    // Bare fields are trimmed; quoted text keeps its inner spaces as written.
    out->text = text_.mid(start, pos_ - start).trimmed();
  }
  // The separator: a comma (with a line end right after it, that line end too) or a line end.
  if (pos_ < text_.size() && text_[pos_] == ',') {
    ++pos_;
    SkipBlanks();
    if (AtLineEnd()) ConsumeLineEnd();
  } else if (AtLineEnd()) {
    ConsumeLineEnd();
  }
  return true;
}

void DataFileReader::ExpectEnd() {
  // Trailing blank lines are allowed; anything else left over is reported as extra data.
  if (error_) return;
  for (;;) {
    SkipBlanks();
    if (!AtLineEnd()) break;
    ConsumeLineEnd();
  }
  if (pos_ < text_.size())
    Fail(QStringLiteral("%1: data after the last field the file should hold; a line may have been added or "
                        "shifted.")
             .arg(Where(line_, fieldInLine_ + 1)));
}

QString DataFileReader::String(const FieldWhat& what) {
  Field f;
  return NextField(what, &f) ? f.text : QString();
}

int DataFileReader::Int(const FieldWhat& what, int low, int high) {
  Field f;
  if (!NextField(what, &f)) return 0;
  bool ok = false;
  // Zero is also the value returned on any failure, even when 0 lies inside low to high, so a
  // caller cannot tell failure from the value alone. The range check includes both ends.
  const int value = f.text.trimmed().toInt(&ok, 10);  // a number in quotes is still a number
  if (!ok || f.text.isEmpty()) {
    // A damaged field can be long: quote enough of it to recognise.
    constexpr qsizetype kQuoted = 40;
    const QString shown = f.text.size() > kQuoted ? f.text.left(kQuoted) + QStringLiteral("...") : f.text;
    Fail(QStringLiteral("%1: found \"%2\" where a whole number was expected (%3).")
             .arg(Where(f.line, f.column), shown, what.Text()));
    return 0;
  }
  if (value < low || value > high) {
    Fail(QStringLiteral("%1: %2 is outside %3 to %4 (%5).")
             .arg(Where(f.line, f.column), QString::number(value), QString::number(low), QString::number(high),
                  what.Text()));
    return 0;
  }
  return value;
}

// Takes the raw rest of the current line from pos_, untrimmed. After NextField has stopped partway
// through a line, this is only what is left of that line.
QString DataFileReader::Line(const FieldWhat& what) {
  if (error_) return {};
  if (pos_ >= text_.size()) {
    Fail(QStringLiteral("'%1', line %2: the file ends before %3.")
             .arg(QFileInfo(path_).fileName(), QString::number(line_), what.Text()));
    return {};
  }
  const qsizetype start = pos_;
  while (pos_ < text_.size() && !AtLineEnd()) ++pos_;
  const QString line = text_.mid(start, pos_ - start);
  if (AtLineEnd())
    ConsumeLineEnd();
  else {
    // A last line without a line end still advances the line count, so any later message points
    // past it.
    ++line_;
    fieldInLine_ = 0;
  }
  return line;
}

}  // namespace voxa
