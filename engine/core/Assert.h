#pragma once

// Programmer errors (a broken rule of the engine, not bad data): checked in debug and sanitizer
// builds, compiled out in release. Faults of data or state that the game must survive use
// WARDEN_FAIL_IF (engine/core/FailIf.h) instead.

#if !defined(NDEBUG) || defined(WARDEN_SANITIZE_BUILD)
#define WARDEN_ASSERTS_ENABLED 1
#else
#define WARDEN_ASSERTS_ENABLED 0
#endif

namespace engine {

struct AssertFailure {
    const char* file;
    int line;
    const char* condition; // the expression as written
    const char* message;   // what rule was broken
};

// Called for every failed assert. The default prints the failure to stderr and aborts; tests
// install their own to see the failure and let the code after the assert take its safe path.
using AssertHandler = void (*)(const AssertFailure& failure);

// Installs `handler` (null: the default) and returns the one it replaces.
AssertHandler SetAssertHandler(AssertHandler handler);
void ReportAssertFailure(const char* file, int line, const char* condition, const char* message);

} // namespace engine

#if WARDEN_ASSERTS_ENABLED
#define WARDEN_ASSERT(cond, msg)                                                                             \
    do {                                                                                                     \
        if (!(cond)) {                                                                                       \
            ::engine::ReportAssertFailure(__FILE__, __LINE__, #cond, msg);                                   \
        }                                                                                                    \
    } while (0)
#else
// Neither argument is evaluated here, so a condition must not do work the program needs.
#define WARDEN_ASSERT(cond, msg) ((void)0)
#endif
