/*
 * Checks a web address and hands it to an external program without waiting for that program to
 * finish. OpenURL filters the address first, then passes a two-element argument vector to the
 * installed opener, which Current creates on demand. The process-based Spawn forks twice and
 * learns of a failed exec through a pipe that closes by itself when exec succeeds. In an
 * Emscripten build Spawn only logs a warning and returns false.
 */
#include "ui/buttons/UrlOpener.h"

#include "engine/core/Log.h"

#include <cctype>
#include <cerrno>
#include <cstring>

#ifndef __EMSCRIPTEN__
#include <fcntl.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

namespace Driftwood::UI {
namespace {

// The function-local static is built on the first call, so it is ready even if another static
// initializer asks for the opener.
std::shared_ptr<UrlOpener>& Installed() {
    static std::shared_ptr<UrlOpener> opener;
    return opener;
}

// For log lines: control characters would garble the log.
std::string Printable(std::string_view text) {
    std::string out(text);
    for (char& c : out) {
        const auto u = static_cast<unsigned char>(c);
        if (u < 0x20 || u == 0x7f) {
            c = '?';
        }
    }
    return out;
}

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) {
        return false;
    }
    for (std::size_t i = 0; i < prefix.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) {
            return false;
        }
    }
    return true;
}

} // namespace

UrlOpener& UrlOpener::Current() {
    std::shared_ptr<UrlOpener>& opener = Installed();
    // Also reached after SetCurrent(nullptr), which is how the default comes back on the next
    // call.
    if (opener == nullptr) {
        opener = std::make_shared<ProcessUrlOpener>();
    }
    return *opener;
}

void UrlOpener::SetCurrent(std::shared_ptr<UrlOpener> opener) {
    Installed() = std::move(opener);
}

bool IsOpenableUrl(std::string_view url) {
    for (char c : url) {
        // Without the cast, bytes above 0x7f would be negative where char is signed, and UTF-8
        // text would be refused as control characters.
        const auto u = static_cast<unsigned char>(c);
        if (u <= 0x20 || u == 0x7f) {
            return false;
        }
    }
    std::size_t rest = 0;
    if (StartsWithNoCase(url, "https://")) {
        rest = 8;
    } else if (StartsWithNoCase(url, "http://")) {
        rest = 7;
    } else {
        return false;
    }
    // A host must follow: "https://" alone or "https:///path" opens nothing meaningful.
    return rest < url.size() && url[rest] != '/' && url[rest] != '?' && url[rest] != '#';
}

bool OpenURL(std::string_view url) {
    if (!IsOpenableUrl(url)) {
        engine::Log::Warning("OpenURL -> refused to open '" + Printable(url) +
                             "': only http and https addresses with a host are opened");
        return false;
    }
    return UrlOpener::Current().Spawn({kDesktopOpener, std::string(url)});
}

#ifdef __EMSCRIPTEN__

bool ProcessUrlOpener::Spawn(const std::vector<std::string>& argv) {
    engine::Log::Warning("UrlOpener -> this build cannot start '" + (argv.empty() ? std::string() : argv[0]) +
                         "'; the front end must install its own opener");
    return false;
}

#else

bool ProcessUrlOpener::Spawn(const std::vector<std::string>& argv) {
    if (argv.empty() || argv[0].empty()) {
        engine::Log::Warning("UrlOpener -> no program to start");
        return false;
    }
    // Built before forking: the child may only make async-signal-safe calls.
    std::vector<char*> args;
    // One slot more than the arguments, for the null pointer that must end the vector given to
    // execvp. The other entries point into `argv`, which outlives their use here.
    args.reserve(argv.size() + 1);
    for (const std::string& arg : argv) {
        args.push_back(const_cast<char*>(arg.c_str()));
    }
    args.push_back(nullptr);

    int report[2];
    // Both ends close on exec, so a program that starts leaves no writer behind and the parent
    // reads end of file.
    if (pipe2(report, O_CLOEXEC) != 0) {
        engine::Log::Warning("UrlOpener -> could not start '" + argv[0] + "': " + std::strerror(errno));
        return false;
    }
    const pid_t child = fork();
    if (child < 0) {
        // Saved at once, because close and the logging may overwrite errno.
        const int error = errno;
        close(report[0]);
        close(report[1]);
        engine::Log::Warning("UrlOpener -> could not start '" + argv[0] + "': " + std::strerror(error));
        return false;
    }
    if (child == 0) {
        close(report[0]);
        const pid_t program = fork();
        if (program == 0) {
            // A new session separates the program from the game's controlling terminal and process
            // group.
            setsid();
            const int devNull = open("/dev/null", O_RDWR);
            if (devNull >= 0) {
                dup2(devNull, STDIN_FILENO);
                dup2(devNull, STDOUT_FILENO);
            }
            execvp(args[0], args.data());
            // Reached only when execvp fails, since a successful call does not return.
            const int error = errno;
            [[maybe_unused]] ssize_t written = write(report[1], &error, sizeof error);
            // _exit skips the exit handlers and stdio buffers copied from the game, which must not
            // run or be flushed a second time here.
            _exit(127);
        }
        if (program < 0) {
            const int error = errno;
            [[maybe_unused]] ssize_t written = write(report[1], &error, sizeof error);
            _exit(1);
        }
        // The middle process ends at once, so the program is orphaned and the system reaps it
        // later instead of the game.
        _exit(0);
    }
    // The parent's own write end must be closed before the read below, or end of file would never
    // arrive.
    close(report[1]);
    int status = 0;
    // Collects the short-lived middle process so it leaves no zombie; a signal only restarts the
    // wait.
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    // End of file once the program has exec'd (the pipe closes on exec); an errno when it failed.
    int error = 0;
    ssize_t got = 0;
    do {
        got = read(report[0], &error, sizeof error);
    } while (got < 0 && errno == EINTR);
    close(report[0]);
    // A full int means that the second fork or the exec failed, and the value is its errno. Zero
    // bytes means that the pipe closed on exec.
    if (got == static_cast<ssize_t>(sizeof error)) {
        engine::Log::Warning("UrlOpener -> could not start '" + argv[0] + "': " + std::strerror(error));
        return false;
    }
    return true;
}

#endif

} // namespace Driftwood::UI
