#pragma once

#include "engine/core/Log.h"

// Faults of data or state that the game survives (a bad value, a missing resource, a call that
// cannot be honoured now): when `failed` holds, writes one tagged line at `level` (Info,
// Warning, Error) that names this source file and line, and returns the safe value given after
// the message (nothing, in a function returning void). Programmer errors use WARDEN_ASSERT.
//
//     WARDEN_FAIL_IF(!std::isfinite(speed), Warning, Nav, "speed is not a number; kept", false);
#define WARDEN_FAIL_IF(failed, level, tag, message, ...)                                                     \
    do {                                                                                                     \
        if (failed) {                                                                                        \
            ::engine::Log::WriteAt(::engine::LogLevel::level, ::engine::LogTag::tag, (message), __FILE__,    \
                                   __LINE__);                                                                \
            return __VA_ARGS__;                                                                              \
        }                                                                                                    \
    } while (0)
