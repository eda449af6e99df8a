#pragma once

#include <string>
#include <vector>

namespace engine {

// One line of a run's report: a short label and its value, already formatted.
struct ReportLine {
    std::string label;
    std::string value;
};

// What a running scene adds to the report a front end prints at the end of a run. The scene
// binds one in its container (as ISceneReport); the front end asks the active scene's
// container for it, and prints nothing more when there is none.
class ISceneReport {
public:
    virtual ~ISceneReport() = default;
    virtual std::vector<ReportLine> ReportLines() const = 0;
    // A JSON summary of the run for scripts to read (one object, as text); empty when the scene
    // offers none.
    virtual std::string SummaryJson() const { return {}; }
};

} // namespace engine
