#include "cli/Cli.h"

#include <cstdio>

namespace voxa {

namespace Cli {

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
