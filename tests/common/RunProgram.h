#pragma once
// Runs a built executable of the program folder (voxa-cli, voxa) and collects its output.
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

namespace voxa {

struct ProgramRun {
  int exitCode = -1;
  bool crashed = false;
  QString out;
  QString err;
};

ProgramRun RunCli(const QStringList& args, int timeoutMs = 60000);
ProgramRun RunProgram(const QString& executable, const QStringList& args, int timeoutMs = 60000,
                      const QProcessEnvironment& env = QProcessEnvironment::systemEnvironment());

}  // namespace voxa
