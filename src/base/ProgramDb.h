#pragma once
// The program database (question bank and answer-sheet layout): one SQLite file in the
// program folder, joined in an installed program's per-user folder with the user's own
// database of the tables that change (base/UserProgramDb.h). Offers exactly what the windows need of it: the table
// names in stored order, and a recordset that walks a table's rows in stored (rowid) order, reads fields by name and
// stores edits to the current row.
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <memory>
#include <optional>
#include <vector>

#include "base/Result.h"

namespace voxa {

class Recordset;

class ProgramDb {
 public:
  static constexpr const char* kFileName = "VOXA_32.MDB";
  static Result<std::unique_ptr<ProgramDb>> Open(const QString& path);
  ~ProgramDb();
  ProgramDb(const ProgramDb&) = delete;
  ProgramDb& operator=(const ProgramDb&) = delete;

  const QString& path() const { return path_; }
  // Every table's exact name, in the order the database lists them.
  QStringList TableNames() const;
  // The rows of `table` in stored order, positioned on the first row. The table name is
  // checked against the database's own list, never pasted into SQL unchecked.
  Result<std::unique_ptr<Recordset>> OpenRecordset(const QString& table);
  // Groups many row updates into one write that lands whole or not at all (the sheet reader
  // stores the positions of all its locations at once).
  Status BeginTransaction();
  Status Commit();
  void Rollback();

 private:
  ProgramDb(QString path, QString connection, bool joined);
  friend class Recordset;
  QSqlDatabase db() const;
  QString path_;
  QString connection_;
  bool joined_ = false;
};

class Recordset {
 public:
  bool BeforeFirst() const { return pos_ < 0 || rows_.empty(); }
  bool AfterLast() const { return pos_ >= static_cast<int>(rows_.size()) || rows_.empty(); }
  void MoveFirst() { pos_ = 0; }
  void MoveLast() { pos_ = static_cast<int>(rows_.size()) - 1; }
  void MoveNext() {
    if (pos_ < static_cast<int>(rows_.size())) ++pos_;
  }
  void MovePrevious() {
    if (pos_ >= 0) --pos_;
  }
  int RecordCount() const { return static_cast<int>(rows_.size()); }
  int Position() const { return pos_; }  // 0-based, -1 before first, RecordCount() after last

  const QStringList& FieldNames() const { return fields_; }
  // The current row's value of a field named without regard to case; null for an empty
  // field, an unknown name or no current row.
  QVariant Value(const QString& field) const;
  // The same by the field's column (from `FieldIndex`), for readers that walk many rows.
  QVariant Value(int column) const;
  // The column of a field named without regard to case; -1 when the table has none.
  int FieldIndex(const QString& field) const;
  // Changes fields of the current row and stores them at once.
  Status Update(const std::vector<std::pair<QString, QVariant>>& values);

 private:
  friend class ProgramDb;
  Recordset(ProgramDb* db, QString table) : db_(db), table_(std::move(table)) {}
  ProgramDb* db_;
  QString table_;
  QStringList fields_;
  std::vector<qint64> rowids_;
  std::vector<std::vector<QVariant>> rows_;
  int pos_ = 0;
  // The last update statement, kept prepared: a sheet read stores 127 rows in a row.
  QStringList updateFields_;
  std::optional<QSqlQuery> updateQuery_;
};

}  // namespace voxa
