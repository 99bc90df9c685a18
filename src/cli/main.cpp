// voxa-cli COMMAND [options]: the program's core for batch work and tests.
#include <QCoreApplication>
#include <QGuiApplication>
#include <algorithm>
#include <cstdio>

#include "cli/Cli.h"

using namespace voxa;

namespace {
int Usage() {
  QString text = "usage: voxa-cli COMMAND [options]\ncommands:\n";
  auto commands = Cli::Commands();
  std::sort(commands.begin(), commands.end(), [](const auto& a, const auto& b) { return a.name < b.name; });
  for (const auto& c : commands) text += "  voxa-cli " + c.usage + "\n";
  std::fputs(qPrintable(text), stderr);
  return Cli::kUsage;
}
}  // namespace

int main(int argc, char** argv) {
  // Image and PDF work needs the GUI library but no display.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  const QStringList args = app.arguments().mid(1);
  if (args.isEmpty()) return Usage();
  for (const auto& command : Cli::Commands())
    if (command.name == args.first()) return command.run(args.mid(1));
  Cli::Error("unknown command '" + args.first() + "'", Cli::kUsage);
  return Usage();
}
