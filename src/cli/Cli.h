#pragma once
// The command table of voxa-cli and the small helpers every command shares.
#include <QMap>
#include <QString>
#include <QStringList>
#include <functional>

namespace voxa {

namespace Cli {

enum ExitCode { kOk = 0, kFailed = 1, kUsage = 2 };

struct Command {
  QString name;
  QString usage;  // e.g. "clients --data-dir D"
  std::function<int(const QStringList& args)> run;
  // Draws text (fonts) with these arguments: runs on a GUI application without a display.
  std::function<bool(const QStringList& args)> needsGui;
};

std::vector<Command>& Commands();

struct Register {
  Register(QString name, QString usage, std::function<int(const QStringList&)> run, bool needsGui = false) {
    Commands().push_back(
        {std::move(name), std::move(usage), std::move(run), [needsGui](const QStringList&) { return needsGui; }});
  }
  // For a command that draws only with some of its options.
  Register(QString name, QString usage, std::function<int(const QStringList&)> run,
           std::function<bool(const QStringList&)> needsGuiFor) {
    Commands().push_back({std::move(name), std::move(usage), std::move(run), std::move(needsGuiFor)});
  }
};

// "--key value" options and positional arguments. Unknown options, a missing value or
// a missing required option give an error naming it.
struct Args {
  QMap<QString, QString> options;
  QStringList positional;
  QString Value(const QString& key, const QString& fallback = {}) const { return options.value(key, fallback); }
  bool Has(const QString& key) const { return options.contains(key); }
};
bool Parse(const QStringList& args, const QStringList& allowed, const QStringList& required, Args* out, QString* error);

// Output helpers: UTF-8 text on standard output, messages on standard error.
void Out(const QString& text);
int Error(const QString& message, int code = kFailed);

}  // namespace Cli

}  // namespace voxa
