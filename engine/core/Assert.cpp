/*
 * Sends failed assertions to one handler shared by the whole program. If an installed handler
 * returns, so does ReportAssertFailure, and the code after the assert runs.
 */
#include "engine/core/Assert.h"

#include <cstdio>
#include <cstdlib>

namespace engine {
namespace {

void PrintAndAbort(const AssertFailure& failure) {
    std::fprintf(stderr, "%s:%d: assertion failed: %s (%s)\n", failure.file, failure.line, failure.condition,
                 failure.message);
    std::abort();
}

AssertHandler g_handler = &PrintAndAbort;

} // namespace

AssertHandler SetAssertHandler(AssertHandler handler) {
    AssertHandler previous = g_handler;
    // Null becomes the default, so g_handler can be called unchecked.
    g_handler = handler != nullptr ? handler : &PrintAndAbort;
    return previous;
}

void ReportAssertFailure(const char* file, int line, const char* condition, const char* message) {
    g_handler(AssertFailure{file, line, condition, message});
}

} // namespace engine
