#pragma once
// Runs a program as a child process and gives what it cost: the benchmarks of whole program
// runs (start-up, command-line tool) count the child's own CPU time, not the caller's.
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <QtGlobal>
#include <string>
#include <vector>

extern char** environ;

namespace voxa::bench {

// What the child cost (getrusage of the child alone, through wait4); ends the benchmark program
// on a failure. With `quiet`, what the child prints goes nowhere. Its maximum resident set
// includes this process's at the start.
inline rusage RunChildUsage(const std::vector<std::string>& arguments, bool quiet = false) {
  std::vector<char*> argv;
  for (const std::string& a : arguments) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  if (quiet) posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  pid_t pid = 0;
  const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) qFatal("cannot start %s", argv[0]);
  int status = 0;
  rusage usage{};
  if (wait4(pid, &status, 0, &usage) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
    qFatal("%s failed", argv[0]);
  return usage;
}

// The child's user and system CPU time in seconds; ends the benchmark program on a failure.
inline double RunChildCpuSeconds(const std::vector<std::string>& arguments) {
  const rusage usage = RunChildUsage(arguments);
  const auto seconds = [](const timeval& t) { return double(t.tv_sec) + double(t.tv_usec) / 1e6; };
  return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

}  // namespace voxa::bench
