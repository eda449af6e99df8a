/*
 * Points descriptor 2 at /dev/null for the object's lifetime, keeping a duplicate to restore it.
 */
#include "engine/core/QuietStderr.h"

#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <unistd.h>

namespace engine {

QuietStderr::QuietStderr(const char* keepVariable) {
    if (keepVariable != nullptr && std::getenv(keepVariable) != nullptr) {
        return;
    }
    const int nowhere = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
    if (nowhere < 0) {
        return;
    }
    // Text buffered earlier must still reach the real stderr.
    std::fflush(stderr);
    _saved = ::fcntl(STDERR_FILENO, F_DUPFD_CLOEXEC, 0);
    if (_saved >= 0 && ::dup2(nowhere, STDERR_FILENO) < 0) {
        ::close(_saved);
        // A negative `_saved` tells the destructor there is nothing to restore.
        _saved = -1;
    }
    ::close(nowhere);
}

QuietStderr::~QuietStderr() {
    if (_saved < 0) {
        return;
    }
    std::fflush(stderr);
    ::dup2(_saved, STDERR_FILENO);
    ::close(_saved);
}

} // namespace engine
