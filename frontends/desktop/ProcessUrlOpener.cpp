/*
 * Starts an outside program without waiting for it to finish, and still learns whether it started.
 * The first child only forks the second and exits, so the parent can reap it at once and the
 * program is left to another process. A pipe carries an errno back from whichever child fails; its
 * closing without data means success.
 */
#include "frontends/desktop/ProcessUrlOpener.h"

#include "engine/core/Log.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

namespace frontend {

bool ProcessUrlOpener::Open(const std::string& url) {
    return Spawn({kDesktopOpener, url});
}

bool ProcessUrlOpener::Spawn(const std::vector<std::string>& argv) {
    if (argv.empty() || argv[0].empty()) {
        engine::Log::Warning(engine::LogTag::Platform, "no program to start");
        return false;
    }
    // Built before forking: the child may only make async-signal-safe calls.
    std::vector<char*> args;
    args.reserve(argv.size() + 1);
    for (const std::string& arg : argv) {
        // The pointers borrow argv's strings, which outlive both forks; execvp takes char* but
        // does not modify them.
        args.push_back(const_cast<char*>(arg.c_str()));
    }
    args.push_back(nullptr);

    int report[2];
    if (pipe2(report, O_CLOEXEC) != 0) {
        engine::Log::Warning(engine::LogTag::Platform,
                             "could not start '" + argv[0] + "': " + std::strerror(errno));
        return false;
    }
    const pid_t child = fork();
    if (child < 0) {
        // Saved first, because close() may overwrite errno.
        const int error = errno;
        close(report[0]);
        close(report[1]);
        engine::Log::Warning(engine::LogTag::Platform,
                             "could not start '" + argv[0] + "': " + std::strerror(error));
        return false;
    }
    if (child == 0) {
        close(report[0]);
        const pid_t program = fork();
        if (program == 0) {
            // A new session detaches the program from the game's controlling terminal.
            setsid();
            const int devNull = open("/dev/null", O_RDWR);
            if (devNull >= 0) {
                dup2(devNull, STDIN_FILENO);
                dup2(devNull, STDOUT_FILENO);
            }
            execvp(args[0], args.data());
            const int error = errno;
            [[maybe_unused]] ssize_t written = write(report[1], &error, sizeof error);
            // _exit skips the exit handlers and stdio buffers copied from the game.
            _exit(127);
        }
        if (program < 0) {
            const int error = errno;
            [[maybe_unused]] ssize_t written = write(report[1], &error, sizeof error);
            _exit(1);
        }
        _exit(0);
    }
    // The parent's copy of the write end must go, or the read below would never see end of file.
    close(report[1]);
    int status = 0;
    // Waits only for the short-lived first child; a signal may interrupt the wait, hence the
    // retry.
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    // End of file once the program has exec'd (the pipe closes on exec); an errno when it failed.
    int error = 0;
    ssize_t got = 0;
    do {
        got = read(report[0], &error, sizeof error);
    } while (got < 0 && errno == EINTR);
    close(report[0]);
    if (got == static_cast<ssize_t>(sizeof error)) {
        engine::Log::Warning(engine::LogTag::Platform,
                             "could not start '" + argv[0] + "': " + std::strerror(error));
        return false;
    }
    return true;
}

} // namespace frontend
