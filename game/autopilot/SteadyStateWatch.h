#pragma once

#include <optional>
#include <string>

namespace prison {

// Figures that stay flat once the prison is full: the live object count (without the people who
// come and go) and the resident memory. After the prison is full and a settling time has passed,
// the samples of a reference stretch set each figure's ceiling; a later sample above its ceiling
// by more than the allowance is growth that steady play does not explain (a leak), and is
// reported once.
class SteadyStateWatch {
public:
    struct Limits {
        double settleSeconds = 60.0;     // after the last purchase: new staff and prisoners arrive
        double referenceSeconds = 180.0; // sets the ceilings: a few prisoners' stays
        double objectsAllowance = 0.02;  // of the objects' ceiling (steady play stays within 1%)
        double memoryAllowanceMiB = 8.0; // steady play: under 1 MiB
    };

    SteadyStateWatch() = default;
    explicit SteadyStateWatch(Limits limits) : _limits(limits) {}

    // One sample at game time `seconds`. `full`: every paid zone is bought. `residentMiB` is none
    // where the system does not tell; memory is then not watched. Empty while all is flat, else
    // what grew (the first time only).
    std::optional<std::string> Sample(double seconds, bool full, double liveObjects,
                                      std::optional<double> residentMiB);

    // "live objects 5210 at most (ceiling 5190), resident memory 41.3 MiB at most (ceiling
    // 40.8 MiB), over 1260 s of full prison", or why nothing was compared.
    std::string Summary() const;

private:
    struct Figure {
        double ceiling = 0.0;
        double highest = 0.0; // after the reference stretch
        bool seen = false;
    };

    Limits _limits;
    std::optional<double> _fullSince;
    double _lastSeconds = 0.0;
    bool _reported = false;
    bool _compared = false;
    Figure _objects;
    Figure _memory;
};

} // namespace prison
