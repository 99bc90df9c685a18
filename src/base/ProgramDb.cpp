/*
 * Opens an SQLite program database under its own Qt connection, either alone or with the user's
 * database as main and the shipped file attached as "shipped". Whole tables are read into
 * Recordset objects that keep every row and its rowid in memory. Reads come from that copy; Update
 * writes one row through a prepared statement keyed by rowid, then copies the new values into it.
 * ProgramDb's transaction calls group such updates, and each Recordset keeps a raw pointer to its
 * ProgramDb for them.
 */
#include "base/ProgramDb.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <atomic>

#include "base/UserProgramDb.h"

namespace voxa {

namespace {
// Doubles each double quote and wraps the result in quotes, so any name is one SQL identifier: a"b
// becomes "a""b".
QString Quoted(const QString& identifier) {
  QString q = identifier;
  q.replace('"', "\"\"");
  return '"' + q + '"';
}
}  // namespace

ProgramDb::ProgramDb(QString path, QString connection, bool joined)
    : path_(std::move(path)), connection_(std::move(connection)), joined_(joined) {}

ProgramDb::~ProgramDb() {
  {
    // The handle lives only in this block so it is gone before removeDatabase, which Qt expects to
    // find no QSqlDatabase still referring to the connection.
    QSqlDatabase d = QSqlDatabase::database(connection_, false);
    if (d.isOpen()) d.close();
  }
  QSqlDatabase::removeDatabase(connection_);
}

QSqlDatabase ProgramDb::db() const { return QSqlDatabase::database(connection_, false); }

Result<std::unique_ptr<ProgramDb>> ProgramDb::Open(const QString& path) {
  if (!QFile::exists(path))
    return MakeError(QStringLiteral("The program database '%1' was not found").arg(path), ErrorKind::NotFound);
  // Each Open gets a fresh name (voxa-programdb-1, -2, ...), so two databases open at once never
  // share a connection or remove each other's.
  static std::atomic<int> serial{0};
  const QString connection = QStringLiteral("voxa-programdb-%1").arg(++serial);
  // Beside the shipped database of an installed program, the user's own holds the tables that
  // change; it is opened first so that their names find the user's copies.
  const QString userDb = QFileInfo(path).dir().filePath(kUserProgramDbFileName);
  const bool joined = QFileInfo(userDb).isFile();
  {
    QSqlDatabase d = QSqlDatabase::addDatabase("QSQLITE", connection);
    d.setDatabaseName(joined ? userDb : path);
    // The path is taken as a plain file name, never parsed as an SQLite URI.
    d.setConnectOptions("QSQLITE_OPEN_URI=0");
    if (!d.open()) {
      const QString why = d.lastError().text();
      // Dropped before removeDatabase, for the same reason as in the destructor.
      d = QSqlDatabase();
      QSqlDatabase::removeDatabase(connection);
      return MakeError(QStringLiteral("Cannot open the program database '%1': %2").arg(path, why));
    }
    // Reading the schema proves the file is a database and not just any file.
    QSqlQuery probe(d);
    if (joined) {
      probe.prepare("ATTACH DATABASE ? AS shipped");
      probe.addBindValue(path);
    }
    // When joined, the bare exec() runs the prepared ATTACH first; the count then reads the
    // shipped schema, so a failed attach and a file that is no database both end here.
    if ((joined && !probe.exec()) ||
        !probe.exec(joined ? "SELECT count(*) FROM shipped.sqlite_master" : "SELECT count(*) FROM sqlite_master")) {
      const QString why = probe.lastError().text();
      probe = QSqlQuery();
      d.close();
      d = QSqlDatabase();
      QSqlDatabase::removeDatabase(connection);
      return MakeError(QStringLiteral("'%1' is not a usable program database: %2").arg(path, why), ErrorKind::BadData);
    }
  }
  return std::unique_ptr<ProgramDb>(new ProgramDb(path, connection, joined));
}

QStringList ProgramDb::TableNames() const {
  QStringList names;
  QSqlQuery q(db());
  // The shipped database lists every table, in its order; the user's holds copies of a few.
  q.exec(
      QStringLiteral("SELECT name FROM %1sqlite_master WHERE type='table' AND name NOT LIKE 'sqlite_%' ORDER BY rowid")
          .arg(joined_ ? QStringLiteral("shipped.") : QString()));
  while (q.next()) names << q.value(0).toString();
  return names;
}

Result<std::unique_ptr<Recordset>> ProgramDb::OpenRecordset(const QString& table) {
  if (!TableNames().contains(table))
    return MakeError(QStringLiteral("The program database '%1' has no table \"%2\"").arg(path_, table),
                     ErrorKind::NotFound);
  std::unique_ptr<Recordset> rs(new Recordset(this, table));
  QSqlQuery q(db());
  // rowid comes first so column 0 identifies the row for Update; the other columns are the fields,
  // which is why each loop below starts at 1.
  if (!q.exec(QStringLiteral("SELECT rowid, * FROM %1 ORDER BY rowid").arg(Quoted(table))))
    return MakeError(QStringLiteral("Cannot read table \"%1\" of '%2': %3").arg(table, path_, q.lastError().text()));
  const QSqlRecord rec = q.record();
  for (int i = 1; i < rec.count(); ++i) rs->fields_ << rec.fieldName(i);
  while (q.next()) {
    rs->rowids_.push_back(q.value(0).toLongLong());
    std::vector<QVariant> row;
    row.reserve(rec.count() - 1);
    for (int i = 1; i < rec.count(); ++i) row.push_back(q.value(i));
    rs->rows_.push_back(std::move(row));
  }
  return rs;
}

Status ProgramDb::BeginTransaction() {
  QSqlDatabase d = db();
  if (!d.transaction())
    return MakeError(QStringLiteral("Cannot start a transaction on '%1': %2").arg(path_, d.lastError().text()));
  return {};
}

Status ProgramDb::Commit() {
  QSqlDatabase d = db();
  if (!d.commit()) {
    const QString why = d.lastError().text();
    // Rolled back after a failed commit so the connection is not left inside the transaction.
    d.rollback();
    return MakeError(QStringLiteral("Cannot write the changes to '%1': %2").arg(path_, why));
  }
  return {};
}

void ProgramDb::Rollback() { db().rollback(); }

int Recordset::FieldIndex(const QString& field) const {
  for (int i = 0; i < fields_.size(); ++i)
    if (fields_[i].compare(field, Qt::CaseInsensitive) == 0) return i;
  return -1;
}

QVariant Recordset::Value(const QString& field) const { return Value(FieldIndex(field)); }

QVariant Recordset::Value(int i) const {
  // Both an unknown field (-1) and a position outside the rows give a null value.
  if (i < 0 || i >= fields_.size() || BeforeFirst() || AfterLast()) return {};
  const QVariant& v = rows_[pos_][i];
  if (v.isNull() || (v.typeId() == QMetaType::QString && v.toString().isEmpty())) return {};
  return v;
}

Status Recordset::Update(const std::vector<std::pair<QString, QVariant>>& values) {
  if (BeforeFirst() || AfterLast())
    return MakeError(QStringLiteral("No current row in table \"%1\" to update").arg(table_));
  QStringList sets;
  std::vector<int> indexes;
  for (const auto& [name, value] : values) {
    const int i = FieldIndex(name);
    if (i < 0) return MakeError(QStringLiteral("Table \"%1\" has no field \"%2\"").arg(table_, name));
    indexes.push_back(i);
    sets << Quoted(fields_[i]) + "=?";
  }
  QStringList names;
  for (int i : indexes) names << fields_[i];
  // A new statement is prepared only when the field list differs from the last update's, so a run
  // of updates to the same fields reuses one. Binding is by position: the values in order, then
  // the rowid as the last placeholder.
  if (!updateQuery_ || names != updateFields_) {
    updateQuery_.emplace(db_->db());
    updateFields_ = names;
    if (!updateQuery_->prepare(QStringLiteral("UPDATE %1 SET %2 WHERE rowid=?").arg(Quoted(table_), sets.join(',')))) {
      const QString why = updateQuery_->lastError().text();
      updateQuery_.reset();
      return MakeError(QStringLiteral("Cannot update table \"%1\" of '%2': %3").arg(table_, db_->path(), why));
    }
  }
  QSqlQuery& q = *updateQuery_;
  int slot = 0;
  for (const auto& [name, value] : values) q.bindValue(slot++, value);
  q.bindValue(slot, rowids_[pos_]);
  if (!q.exec())
    return MakeError(
        QStringLiteral("Cannot update table \"%1\" of '%2': %3").arg(table_, db_->path(), q.lastError().text()));
  // The in-memory row changes only after exec succeeds, so Value keeps showing what the database
  // holds.
  for (size_t k = 0; k < values.size(); ++k) rows_[pos_][indexes[k]] = values[k].second;
  return {};
}

}  // namespace voxa
