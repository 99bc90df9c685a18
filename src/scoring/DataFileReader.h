#pragma once
// Reader of the sequential text format of the program's data files ("voxab.txt",
// "voxarpt.txt"): fields separated by commas or line ends; a string field may be enclosed in
// double quotes (then it may hold commas); a whole-line field takes the rest of a line as it
// stands. Blank lines between fields are skipped.
//
// The first failure sticks: later reads return empty values and the caller checks ok() once
// at the end. The error names the file, the line and the field of that line, and what was
// expected there.
#include <QString>
#include <array>
#include <initializer_list>

#include "base/Result.h"

namespace voxa {

// What a field should hold, for the error message: a pattern and the numbers for its %1, %2,
// ... A table reads some 1,500 fields; the text is made only for the one that fails.
class FieldWhat {
 public:
  FieldWhat(const char* text) : pattern_(text) {}  // NOLINT: a plain description reads naturally
  FieldWhat(const char* pattern, std::initializer_list<int> numbers);
  QString Text() const;

 private:
  const char* pattern_;
  std::array<int, 4> numbers_{};
  int count_ = 0;
};

class DataFileReader {
 public:
  // Reads the whole file (Windows-1252); a missing or unreadable file is an error.
  static Result<DataFileReader> Open(const QString& path);
  DataFileReader(QString path, QString text);

  // `what` describes the expected field for the error message.
  QString String(const FieldWhat& what);
  // A decimal whole number (an optional sign, then digits) from `low` to `high`.
  int Int(const FieldWhat& what, int low, int high);
  // The rest of the current line, or the next line when the last field ended its line.
  QString Line(const FieldWhat& what);

  // After the last field a table needs: anything but blank lines left in the file means the
  // file is damaged (a line added or shifted), and is an error naming where it starts.
  void ExpectEnd();

  bool ok() const { return !error_.has_value(); }
  const Error& error() const { return *error_; }

 private:
  struct Field {
    QString text;
    int line = 0;
    int column = 0;  // field number within its line
  };
  bool NextField(const FieldWhat& what, Field* out);
  void SkipBlanks();
  bool AtLineEnd() const;
  void ConsumeLineEnd();
  void Fail(const QString& message, ErrorKind kind = ErrorKind::BadData);
  QString Where(int line, int field) const;

  QString path_;
  QString text_;
  qsizetype pos_ = 0;
  int line_ = 1;
  int fieldInLine_ = 0;  // fields already read on the current line
  std::optional<Error> error_;
};

}  // namespace voxa
