/*
 * Judges from a stream of samples whether two figures keep growing after the prison is full. The
 * time of the first full sample splits the run into three stretches: settling samples are ignored,
 * reference samples raise the ceilings, and later ones are compared with them. The samples must
 * come in time order. Summary reports the ceilings and peaks that Sample has gathered.
 */
#include "game/autopilot/SteadyStateWatch.h"

#include <algorithm>
#include <cstdio>

namespace prison {

std::optional<std::string> SteadyStateWatch::Sample(double seconds, bool full, double liveObjects,
                                                    std::optional<double> residentMiB) {
    // Such a sample is dropped, but a start time already set stays as it is.
    if (!full) {
        return std::nullopt; // a prison that is still growing grows its figures
    }
    if (!_fullSince) {
        _fullSince = seconds;
    }
    _lastSeconds = seconds;
    // With the default limits and a prison full at 100 s, samples count towards the ceilings from
    // 160 s and are compared from 340 s.
    const double referenceFrom = *_fullSince + _limits.settleSeconds;
    const double compareFrom = referenceFrom + _limits.referenceSeconds;
    if (seconds < referenceFrom) {
        return std::nullopt;
    }
    if (seconds < compareFrom) {
        _objects.ceiling = std::max(_objects.ceiling, liveObjects);
        if (residentMiB) {
            _memory.ceiling = std::max(_memory.ceiling, *residentMiB);
            // Marks that memory has a ceiling. Without one the ceiling would be 0, and an ordinary
            // reading would look like growth.
            _memory.seen = true;
        }
        _objects.seen = true;
        return std::nullopt;
    }
    _compared = true;
    // Updated before the early return below, so the summary's peaks go on rising after a report.
    _objects.highest = std::max(_objects.highest, liveObjects);
    if (residentMiB && _memory.seen) {
        _memory.highest = std::max(_memory.highest, *residentMiB);
    }
    if (_reported) {
        return std::nullopt;
    }
    char line[256];
    // The allowance is a share of the ceiling here, a fixed amount for memory: a ceiling of 5000
    // at 0.02 lets 5100 pass and reports 5101.
    if (liveObjects > _objects.ceiling * (1.0 + _limits.objectsAllowance)) {
        std::snprintf(line, sizeof line,
                      "live objects (prisoners and escorts aside) grew to %.0f once the prison was full "
                      "(ceiling %.0f, %.0f%% allowed)",
                      liveObjects, _objects.ceiling, _limits.objectsAllowance * 100.0);
        // One flag serves both figures, so after this report memory growth is no longer returned,
        // though its peak still shows in the summary.
        _reported = true;
        return std::string(line);
    }
    if (residentMiB && _memory.seen && *residentMiB > _memory.ceiling + _limits.memoryAllowanceMiB) {
        std::snprintf(line, sizeof line,
                      "resident memory grew to %.1f MiB once the prison was full (ceiling %.1f MiB, "
                      "%.0f MiB allowed)",
                      *residentMiB, _memory.ceiling, _limits.memoryAllowanceMiB);
        _reported = true;
        return std::string(line);
    }
    return std::nullopt;
}

std::string SteadyStateWatch::Summary() const {
    if (!_fullSince) {
        return "not compared: the prison was never full";
    }
    if (!_compared) {
        return "not compared: too little play once the prison was full";
    }
    char line[256];
    int used = std::snprintf(line, sizeof line,
                             "live objects (prisoners and escorts aside) %.0f at most (ceiling %.0f)",
                             _objects.highest, _objects.ceiling);
    // snprintf returns the length it wanted, or a negative value on failure, so it must be checked
    // before it serves as an offset into the buffer.
    if (_memory.seen && used > 0 && static_cast<std::size_t>(used) < sizeof line) {
        used += std::snprintf(line + used, sizeof line - static_cast<std::size_t>(used),
                              ", resident memory %.1f MiB at most (ceiling %.1f MiB)", _memory.highest,
                              _memory.ceiling);
    }
    if (used > 0 && static_cast<std::size_t>(used) < sizeof line) {
        // Counted from the first full sample, so settling and reference time are included.
        std::snprintf(line + used, sizeof line - static_cast<std::size_t>(used),
                      ", over %.0f s of full prison", _lastSeconds - *_fullSince);
    }
    return line;
}

} // namespace prison
