/*
 * Builds the user's own SQLite database holding the changeable tables of the installed program
 * database. PrepareUserProgramDb opens it on a uniquely named connection and attaches the shipped
 * database and any former copy. For each changeable table it compares the SHA-256 fingerprint of
 * the shipped table with the one recorded in VoxaCopiedFrom at that table's last copy. Tables that
 * are missing or outdated are copied, and their fingerprints recorded, in one transaction that
 * rolls back on any failure.
 */
#include "base/UserProgramDb.h"

#include <sys/stat.h>

#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <atomic>

#include "base/FileIO.h"

namespace voxa {

namespace {

// Remembers what each changeable table looked like in the release it was copied from.
const QString kCopiedFromTable = QStringLiteral("VoxaCopiedFrom");

// Makes an SQL identifier by doubling embedded double quotes, so a"b becomes "a""b".
QString Quoted(const QString& identifier) {
  QString q = identifier;
  q.replace('"', "\"\"");
  return '"' + q + '"';
}

// Owns one named Qt SQL connection for its lifetime; the atomic serial keeps each instance's name
// distinct in Qt's process-wide connection registry.
class Connection {
 public:
  explicit Connection(const QString& path) {
    static std::atomic<int> serial{0};
    name_ = QStringLiteral("voxa-userdb-%1").arg(++serial);
    QSqlDatabase d = QSqlDatabase::addDatabase("QSQLITE", name_);
    d.setDatabaseName(path);
    d.setConnectOptions("QSQLITE_OPEN_URI=0");
    opened_ = d.open();
    if (!opened_) why_ = d.lastError().text();
  }
  ~Connection() {
    {
      // Scoped so this handle is destroyed before removeDatabase, which expects no handle to the
      // connection to remain.
      QSqlDatabase d = QSqlDatabase::database(name_, false);
      if (d.isOpen()) d.close();
    }
    QSqlDatabase::removeDatabase(name_);
  }
  Connection(const Connection&) = delete;
  Connection& operator=(const Connection&) = delete;
  bool opened() const { return opened_; }
  const QString& why() const { return why_; }
  QSqlDatabase db() const { return QSqlDatabase::database(name_, false); }

 private:
  QString name_;
  bool opened_ = false;
  QString why_;
};

class Failure {
 public:
  explicit Failure(QString userDb) : userDb_(std::move(userDb)) {}
  Error operator()(const QSqlQuery& q) const {
    return MakeError(
        QStringLiteral("Cannot prepare the user's program database '%1': %2").arg(userDb_, q.lastError().text()));
  }

 private:
  QString userDb_;
};

// The schema and every row of `schema`.`table`, in stored order, as one hash.
QString Fingerprint(QSqlDatabase db, const QString& schema, const QString& table) {
  QCryptographicHash hash(QCryptographicHash::Sha256);
  QSqlQuery q(db);
  q.prepare(QStringLiteral("SELECT sql FROM %1.sqlite_master WHERE type='table' AND name=?").arg(schema));
  q.addBindValue(table);
  // The CREATE statement is hashed too, so a schema change alters the fingerprint even when the
  // rows are equal.
  if (q.exec() && q.next()) hash.addData(q.value(0).toString().toUtf8());
  if (q.exec(QStringLiteral("SELECT * FROM %1.%2 ORDER BY rowid").arg(schema, Quoted(table)))) {
    const int columns = q.record().count();
    while (q.next()) {
      for (int i = 0; i < columns; ++i) {
        // NULL hashes as a byte that an empty string never produces. Separator bytes follow each
        // column and each row, so columns "ab","c" do not hash like "a","bc".
        hash.addData(q.value(i).isNull() ? QByteArray("\x01") : q.value(i).toString().toUtf8());
        hash.addData(QByteArray("\x1f"));
      }
      hash.addData(QByteArray("\x1e"));
    }
  }
  return QString::fromLatin1(hash.result().toHex());
}

bool HasTable(QSqlDatabase db, const QString& schema, const QString& table) {
  QSqlQuery q(db);
  q.prepare(QStringLiteral("SELECT count(*) FROM %1.sqlite_master WHERE type='table' AND name=?").arg(schema));
  q.addBindValue(table);
  return q.exec() && q.next() && q.value(0).toInt() > 0;
}

// Column names and row count: enough to tell whether a former copy is of the same sheet.
QString Shape(QSqlDatabase db, const QString& schema, const QString& table) {
  QSqlQuery q(db);
  // LIMIT 0 returns no rows but still fills the record with column names; columns a,b with 3 rows
  // give "a,b/3", and any failure gives an empty string.
  if (!q.exec(QStringLiteral("SELECT * FROM %1.%2 LIMIT 0").arg(schema, Quoted(table)))) return {};
  QStringList names;
  for (int i = 0; i < q.record().count(); ++i) names << q.record().fieldName(i);
  if (!q.exec(QStringLiteral("SELECT count(*) FROM %1.%2").arg(schema, Quoted(table))) || !q.next()) return {};
  return names.join(',') + '/' + q.value(0).toString();
}

Status CopyTable(QSqlDatabase db, const QString& from, const QString& table, const Failure& failed) {
  QSqlQuery q(db);
  // The table is always recreated from the shipped CREATE statement, even when its rows come from
  // the former copy, so its schema is the shipped one.
  if (!q.exec(QStringLiteral("DROP TABLE IF EXISTS main.%1").arg(Quoted(table)))) return failed(q);
  q.prepare(QStringLiteral("SELECT sql FROM shipped.sqlite_master WHERE type='table' AND name=?"));
  q.addBindValue(table);
  if (!q.exec() || !q.next()) return failed(q);
  // The shipped statement names the table without a schema, so it creates it in main.
  const QString create = q.value(0).toString();
  if (!q.exec(create)) return failed(q);
  // SELECT * fills columns by position, so the source must list the shipped columns in the same
  // order, which is what Shape compares.
  if (!q.exec(QStringLiteral("INSERT INTO main.%1 SELECT * FROM %2.%1 ORDER BY rowid").arg(Quoted(table), from)))
    return failed(q);
  return {};
}

}  // namespace

Status PrepareUserProgramDb(const QString& shippedDb, const QString& userDb, const QString& formerCopy,
                            QStringList* notes) {
  if (!QFileInfo(shippedDb).isFile())
    return MakeError(QStringLiteral("The program database '%1' was not found").arg(shippedDb), ErrorKind::NotFound);
  // Made private before SQLite writes to it (SQLite would make it with the umask's mode): a first
  // attempt that fails on a full disk, or is killed, leaves no file others may read. SQLite takes
  // the empty file for a new database.
  if (!QFileInfo::exists(userDb)) {
    if (Status s = CreatePrivateFile(userDb, QStringLiteral("the user's program database")); !s) return s;
  } else {
    // An older release made it private only after a successful first start.
    struct stat st {};
    const QByteArray native = QFile::encodeName(userDb);
    // lstat leaves a symlink alone; only a regular file with any group or other permission bit set
    // is narrowed to kPrivateFileMode.
    if (::lstat(native.constData(), &st) == 0 && S_ISREG(st.st_mode) && (st.st_mode & 077) != 0)
      ::chmod(native.constData(), kPrivateFileMode);
  }
  Connection c(userDb);
  if (!c.opened())
    return MakeError(QStringLiteral("Cannot open the user's program database '%1': %2").arg(userDb, c.why()));
  QSqlDatabase db = c.db();
  const Failure failed(userDb);
  QSqlQuery q(db);
  q.prepare(QStringLiteral("ATTACH DATABASE ? AS shipped"));
  q.addBindValue(shippedDb);
  if (!q.exec()) return failed(q);
  const bool former = !formerCopy.isEmpty() && QFileInfo(formerCopy).isFile();
  if (former) {
    q.prepare(QStringLiteral("ATTACH DATABASE ? AS former"));
    q.addBindValue(formerCopy);
    if (!q.exec()) return failed(q);
  }
  // Created outside the transaction, so it remains even when the copying below rolls back.
  if (!q.exec(QStringLiteral("CREATE TABLE IF NOT EXISTS main.%1 (name TEXT PRIMARY KEY, fingerprint TEXT)")
                  .arg(kCopiedFromTable)))
    return failed(q);

  // Copies and their fingerprint records commit together, so a failure never leaves a fingerprint
  // for a copy that was not made.
  if (!db.transaction()) return MakeError(QStringLiteral("Cannot write '%1': %2").arg(userDb, db.lastError().text()));
  for (const QString& table : kChangeableTables) {
    if (!HasTable(db, "shipped", table)) continue;
    const QString shippedPrint = Fingerprint(db, "shipped", table);
    QSqlQuery stored(db);
    stored.prepare(QStringLiteral("SELECT fingerprint FROM main.%1 WHERE name=?").arg(kCopiedFromTable));
    stored.addBindValue(table);
    const bool known = stored.exec() && stored.next();
    const QString copiedFrom = known ? stored.value(0).toString() : QString();
    stored.finish();
    const bool have = HasTable(db, "main", table);
    // Skipped only when the table exists and its recorded fingerprint equals the shipped one; an
    // existing table with no record is copied again.
    if (have && known && copiedFrom == shippedPrint) continue;
    QString from = QStringLiteral("shipped");
    // The former copy serves only tables the user lacks, so an outdated existing table is always
    // reset from the shipped database.
    if (!have && former && HasTable(db, "former", table) && Shape(db, "former", table) == Shape(db, "shipped", table))
      from = QStringLiteral("former");
    if (Status s = CopyTable(db, from, table, failed); !s) {
      db.rollback();
      return s;
    }
    if (have)
      notes->append(QStringLiteral("This release changed the table \"%1\": the user's copy was replaced by the "
                                   "shipped one.")
                        .arg(table));
    QSqlQuery record(db);
    record.prepare(
        QStringLiteral("INSERT OR REPLACE INTO main.%1 (name, fingerprint) VALUES (?, ?)").arg(kCopiedFromTable));
    record.addBindValue(table);
    record.addBindValue(shippedPrint);
    if (!record.exec()) {
      db.rollback();
      return failed(record);
    }
  }
  if (!db.commit()) {
    const QString why = db.lastError().text();
    db.rollback();
    return MakeError(QStringLiteral("Cannot write '%1': %2").arg(userDb, why));
  }
  return {};
}

}  // namespace voxa
