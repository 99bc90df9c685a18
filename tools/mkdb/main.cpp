// voxa-mkdb OUT TABLE.tsv... : builds the program database, one table per source file, in the
// order given (the order the program lists the tables in). A source is UTF-8 text: lines
// starting with '#' are comments, the first other line names the fields as Name:TYPE
// separated by tabs, each following line is one row; an empty cell stores NULL.
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>
#include <QTextStream>
#include <cstdio>

namespace {
int Fail(const QString& message) {
  std::fprintf(stderr, "voxa-mkdb: %s\n", qPrintable(message));
  return 1;
}

// Wraps the name in double quotes and doubles any quote inside it, so a table or column name is
// always a single SQL identifier: a"b becomes "a""b".
QString Quoted(QString id) { return '"' + id.replace('"', "\"\"") + '"'; }

bool LoadTable(QSqlDatabase& db, const QString& source, QString* error) {
  QFile f(source);
  if (!f.open(QIODevice::ReadOnly | QIODevice::Text)) {
    *error = source + ": " + f.errorString();
    return false;
  }
  // completeBaseName drops only the last suffix, so items.tsv makes table items and items.v2.tsv
  // makes table items.v2.
  const QString table = QFileInfo(source).completeBaseName();
  QTextStream in(&f);
  in.setEncoding(QStringConverter::Utf8);
  QStringList names, types;
  QSqlQuery q(db);
  int lineNo = 0;
  while (!in.atEnd()) {
    const QString line = in.readLine();
    ++lineNo;
    // Skipped lines are still counted, so lineNo in error messages is the line number in the file
    // itself.
    if (line.startsWith('#') || line.trimmed().isEmpty()) continue;
    const QStringList cells = line.split('\t');
    // names stays empty until the first line that is neither a comment nor blank, so that line is
    // taken as the header.
    if (names.isEmpty()) {
      QStringList columns;
      for (const QString& c : cells) {
        names << c.section(':', 0, 0);
        // The type is the text after the colon, upper-cased. SectionSkipEmpty means Age::real
        // still gives REAL. A cell with no colon gets an empty type, and its column is declared
        // TEXT.
        types << c.section(':', 1, 1, QString::SectionSkipEmpty).toUpper();
        columns << Quoted(names.last()) + ' ' + (types.last().isEmpty() ? "TEXT" : types.last());
      }
      if (!q.exec(QStringLiteral("CREATE TABLE %1 (%2)").arg(Quoted(table), columns.join(", ")))) {
        *error = source + ": " + q.lastError().text();
        return false;
      }
      QStringList marks;
      for (int i = 0; i < names.size(); ++i) marks << "?";
      // The statement is prepared once, with one placeholder per header field, and is reused for
      // every row. Each exec consumes the values bound for that row.
      q.prepare(QStringLiteral("INSERT INTO %1 VALUES (%2)").arg(Quoted(table), marks.join(',')));
      continue;
    }
    if (cells.size() != names.size()) {
      *error = QStringLiteral("%1:%2: %3 fields, the header names %4")
                   .arg(source)
                   .arg(lineNo)
                   .arg(cells.size())
                   .arg(names.size());
      return false;
    }
    for (int i = 0; i < cells.size(); ++i) {
      // An empty cell binds NULL. Only the exact types INTEGER and REAL are converted to numbers,
      // so a column declared INT is bound as a string.
      if (cells[i].isEmpty())
        q.addBindValue(QVariant());
      else if (types[i] == "INTEGER")
        q.addBindValue(cells[i].toLongLong());
      else if (types[i] == "REAL")
        q.addBindValue(cells[i].toDouble());
      else
        q.addBindValue(cells[i]);
    }
    if (!q.exec()) {
      *error = QStringLiteral("%1:%2: %3").arg(source).arg(lineNo).arg(q.lastError().text());
      return false;
    }
  }
  return true;
}
}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  const QStringList args = app.arguments().mid(1);
  if (args.size() < 2) return Fail("usage: voxa-mkdb OUT TABLE.tsv...");
  const QString out = args[0];
  // All work goes to OUT.new, and OUT is replaced only after every table loads. A failed run
  // leaves any existing OUT as it was.
  const QString tmp = out + ".new";
  QFile::remove(tmp);
  QString error;
  {
    // The handle lives inside this block so it is destroyed before removeDatabase, which wants no
    // open handles on the connection.
    QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "mkdb");
    db.setDatabaseName(tmp);
    if (!db.open()) return Fail(tmp + ": " + db.lastError().text());
    // A single transaction covers every table. It is committed only when no load failed, and on
    // failure the file is deleted anyway.
    db.transaction();
    for (const QString& source : args.mid(1))
      if (!LoadTable(db, source, &error)) break;
    if (error.isEmpty()) db.commit();
    db.close();
  }
  QSqlDatabase::removeDatabase("mkdb");
  if (!error.isEmpty()) {
    QFile::remove(tmp);
    return Fail(error);
  }
  // QFile::rename does not overwrite an existing file, so the old OUT is removed first.
  QFile::remove(out);
  if (!QFile::rename(tmp, out)) return Fail("cannot write " + out);
  return 0;
}
