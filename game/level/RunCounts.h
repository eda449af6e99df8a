#pragma once

namespace prison {

// What happened to the prisoners during this run of the scene, for the run's summary. Counted
// where it happens; never saved.
struct RunCounts {
    // Released at the entrance by the prisoner spawner.
    int released = 0;
    // Handed to a cell at the reception.
    int processed = 0;
    // Released prisoners that arrived in their bed.
    int jailed = 0;
    // Need trips served at a counter.
    int served = 0;
    // Escape attempts started at a window or crack.
    int escapeAttempts = 0;
    // Prisoners that started to leave at the end of their term.
    int releasedAtTermEnd = 0;
};

} // namespace prison
