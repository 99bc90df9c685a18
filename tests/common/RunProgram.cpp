/*
 * Starts an executable with a chosen environment, waits for it to start and then to finish, and
 * collects its exit code, whether it crashed, and both output streams decoded as UTF-8. RunCli
 * points this at voxa-cli in the built program folder.
 */
#include "common/RunProgram.h"

#include <QDir>
#include <QProcess>

#include "common/CoreFixtures.h"

namespace voxa {

ProgramRun RunProgram(const QString& executable, const QStringList& args, int timeoutMs,
                      const QProcessEnvironment& env) {
  QProcess p;
  p.setProcessEnvironment(env);
  p.start(executable, args);
  ProgramRun run;
  // The timeout applies separately to starting and to finishing; a program that never starts is
  // reported in err with exitCode left at -1.
  if (!p.waitForStarted(timeoutMs)) {
    run.err = "could not start " + executable;
    return run;
  }
  // Closing stdin lets a program that reads input see end of file instead of waiting.
  p.closeWriteChannel();
  // On timeout the process is killed and reaped, marked as crashed, and its output is not
  // collected.
  if (!p.waitForFinished(timeoutMs)) {
    p.kill();
    p.waitForFinished();
    run.err = "timed out: " + executable;
    run.crashed = true;
    return run;
  }
  run.crashed = p.exitStatus() != QProcess::NormalExit;
  run.exitCode = p.exitCode();
  run.out = QString::fromUtf8(p.readAllStandardOutput());
  run.err = QString::fromUtf8(p.readAllStandardError());
  return run;
}

ProgramRun RunCli(const QStringList& args, int timeoutMs) {
  return RunProgram(QDir(BuiltProgramDir()).filePath("voxa-cli"), args, timeoutMs);
}

}  // namespace voxa
