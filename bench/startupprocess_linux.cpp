/*
 * Measures a child process from outside with POSIX calls. RunChild notes the shared clock, spawns
 * the program with its standard output on a pipe, takes its first output, then reaps it for the
 * exit status and peak memory.
 */
#include "startupprocess.h"

#include <cstdlib>
#include <ctime>
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

extern char **environ;

namespace {

double clockMs(clockid_t clock)
{
    timespec ts {};
    clock_gettime(clock, &ts);
    return ts.tv_sec * 1000.0 + ts.tv_nsec / 1e6;
}

} // namespace

double SharedClockMs()
{
    // Counts from one origin for the whole machine, so a time printed by the child can be set
    // against startedAt taken here.
    return clockMs(CLOCK_MONOTONIC);
}

double ProcessorMs()
{
    return clockMs(CLOCK_PROCESS_CPUTIME_ID);
}

ChildRun RunChild(const std::string &self, const char *kind)
{
    ChildRun run;
    int out[2];
    if (pipe(out) != 0)
        return run;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0); // Qt's notices
    char *args[] = {const_cast<char *>(self.c_str()), const_cast<char *>("--child"), const_cast<char *>(kind), nullptr};
    run.startedAt = SharedClockMs();
    pid_t pid = 0;
    const bool started = posix_spawn(&pid, self.c_str(), &actions, nullptr, args, environ) == 0;
    posix_spawn_file_actions_destroy(&actions);
    // Only the child may still hold the write end: with this copy open, read would wait for ever
    // on a child that ends without printing.
    close(out[1]);
    if (!started) {
        close(out[0]);
        return run;
    }
    char buffer[128] = {};
    const ssize_t n = read(out[0], buffer, sizeof buffer - 1);
    close(out[0]);
    int status = 0;
    rusage usage {};
    wait4(pid, &status, 0, &usage);
    run.ok = n > 0 && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    run.firstLine = std::string(buffer, n > 0 ? size_t(n) : 0);
    // Linux gives ru_maxrss in KiB, the unit of peakKb.
    run.peakKb = double(usage.ru_maxrss);
    return run;
}

double OwnPeakKbToReport()
{
    return 0;
}

void ChooseChildrenPlatform()
{
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
}
