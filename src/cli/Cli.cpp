/*
 * Keeps the registry of voxa-cli commands and the parsing, help and output helpers the commands
 * share. Parse fills Args from "--key value" pairs and bare words, and stops at the first error,
 * which it reports through `error`.
 */
#include "cli/Cli.h"

#include <algorithm>
#include <cstdio>

namespace voxa {

namespace Cli {

// A function-local static, so Register objects in other files can add commands during static
// initialisation whatever order those files initialise in.
std::vector<Command>& Commands() {
  static std::vector<Command> commands;
  return commands;
}

bool Parse(const QStringList& args, const QStringList& allowed, const QStringList& required, Args* out,
           QString* error) {
  for (qsizetype i = 0; i < args.size(); ++i) {
    const QString& a = args[i];
    if (a.startsWith("--")) {
      const QString key = a.mid(2);
      if (!allowed.contains(key)) {
        *error = "unknown option " + a;
        return false;
      }
      if (i + 1 >= args.size()) {
        *error = "option " + a + " needs a value";
        return false;
      }
      // The next argument is always taken as the value, even when it begins with "--", and a
      // repeated option keeps its last value.
      out->options[key] = args[++i];
    } else {
      out->positional << a;
    }
  }
  for (const QString& key : required) {
    if (!out->options.contains(key)) {
      *error = "missing option --" + key;
      return false;
    }
  }
  return true;
}

QString HelpText(const Command& command) {
  QString text = "usage: voxa-cli " + command.usage + "\n\n" + command.help.summary + "\n";
  if (!command.help.options.isEmpty()) {
    qsizetype width = 0;
    // Option labels are padded to the longest one, so their meanings line up in one column.
    for (const auto& option : command.help.options) width = std::max(width, option.first.size());
    text += "\noptions:\n";
    for (const auto& [option, meaning] : command.help.options)
      text += "  " + option.leftJustified(width) + "  " + meaning + "\n";
  }
  return text;
}

bool AsksForHelp(const QStringList& args) { return args.contains("--help") || args.contains("-h"); }

void Out(const QString& text) {
  const QByteArray bytes = text.toUtf8();
  std::fwrite(bytes.constData(), 1, bytes.size(), stdout);
}

int Error(const QString& message, int code) {
  std::fprintf(stderr, "voxa-cli: %s\n", qPrintable(message));
  return code;
}

}  // namespace Cli

}  // namespace voxa
