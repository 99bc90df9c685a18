#pragma once
// The command table of voxa-cli and the small helpers every command shares.
#include <QMap>
#include <QString>
#include <QStringList>
#include <functional>

namespace voxa {

namespace Cli {

enum ExitCode { kOk = 0, kFailed = 1, kUsage = 2 };

// What `voxa-cli COMMAND --help` prints: one line on the command, one line per option.
struct Help {
  QString summary;
  QList<std::pair<QString, QString>> options;  // "--out FILE", what it is for
};

struct Command {
  QString name;
  QString usage;  // e.g. "clients --data-dir D"
  std::function<int(const QStringList& args)> run;
  // Draws text (fonts) with these arguments: runs on a GUI application without a display.
  std::function<bool(const QStringList& args)> needsGui;
  Help help;
};

std::vector<Command>& Commands();

struct Register {
  Register(QString name, QString usage, Help help, std::function<int(const QStringList&)> run,
           bool needsGui = false) {
    Commands().push_back({std::move(name), std::move(usage), std::move(run),
                          [needsGui](const QStringList&) { return needsGui; }, std::move(help)});
  }
  // For a command that draws only with some of its options.
  Register(QString name, QString usage, Help help, std::function<int(const QStringList&)> run,
           std::function<bool(const QStringList&)> needsGuiFor) {
    Commands().push_back(
        {std::move(name), std::move(usage), std::move(run), std::move(needsGuiFor), std::move(help)});
  }
};

// The text `--help` prints for a command.
QString HelpText(const Command& command);
// Whether the arguments after the command ask for its help.
bool AsksForHelp(const QStringList& args);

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
