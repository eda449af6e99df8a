/*
 * Checks a condition and, when it is false, prints the place, the condition's text and the message
 * to stderr, then aborts. The do/while wrapper makes the check a single statement.
 */
#pragma once

#include <cstdio>
#include <cstdlib>

// Programmer errors: on in debug and sanitizer builds, compiled out in release.
#ifndef NDEBUG
#define WARDEN_ASSERT(cond, msg)                                                                             \
    do {                                                                                                     \
        if (!(cond)) {                                                                                       \
            std::fprintf(stderr, "%s:%d: assertion failed: %s (%s)\n", __FILE__, __LINE__, #cond, msg);      \
            std::abort();                                                                                    \
        }                                                                                                    \
    } while (0)
#else
// Neither argument is evaluated here, so a condition must not do work the program needs.
#define WARDEN_ASSERT(cond, msg) ((void)0)
#endif
