// voxa-cli COMMAND [options]: the program's core for batch work and tests.
#include <QCoreApplication>
#include <QGuiApplication>
#include <algorithm>
#include <cstdio>
#include <memory>

#include "cli/Cli.h"

using namespace voxa;

namespace {
// The command list: on standard output when asked for, on standard error after a mistake.
int Usage(bool asked) {
  QString text = "usage: voxa-cli COMMAND [options]   (voxa-cli COMMAND --help describes one)\ncommands:\n";
  auto commands = Cli::Commands();
  std::sort(commands.begin(), commands.end(), [](const auto& a, const auto& b) { return a.name < b.name; });
  for (const auto& c : commands) text += "  voxa-cli " + c.usage + "\n";
  if (asked) {
    Cli::Out(text);
    return Cli::kOk;
  }
  std::fputs(qPrintable(text), stderr);
  return Cli::kUsage;
}
}  // namespace

int main(int argc, char** argv) {
  const QString name = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString();
  const auto& commands = Cli::Commands();
  const auto command =
      std::find_if(commands.begin(), commands.end(), [&](const Cli::Command& c) { return c.name == name; });
  // Most commands draw nothing and start light; drawing text needs the GUI library (fonts),
  // though no display.
  std::unique_ptr<QCoreApplication> app;
  QStringList commandArgs;
  for (int i = 2; i < argc; ++i) commandArgs << QString::fromLocal8Bit(argv[i]);
  if (command != commands.end() && command->needsGui(commandArgs)) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    app = std::make_unique<QGuiApplication>(argc, argv);
  } else {
    app = std::make_unique<QCoreApplication>(argc, argv);
  }
  const QStringList args = app->arguments().mid(1);
  if (args.isEmpty()) return Usage(false);
  if (args.first() == "--help" || args.first() == "-h" || args.first() == "help") return Usage(true);
  if (command != commands.end()) {
    if (Cli::AsksForHelp(args.mid(1))) {
      Cli::Out(Cli::HelpText(*command));
      return Cli::kOk;
    }
    return command->run(args.mid(1));
  }
  Cli::Error("unknown command '" + args.first() + "'", Cli::kUsage);
  return Usage(false);
}
