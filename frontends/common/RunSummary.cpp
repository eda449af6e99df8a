/*
 * Produces the run's JSON summary and writes it to a file, replacing an older one.
 */
#include "frontends/common/RunSummary.h"

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneReport.h"
#include "engine/core/Time.h"

#include <cstring>
#include <fstream>
#include <nlohmann/json.hpp>
#include <system_error>

namespace frontend {

std::string RunSummaryJson(engine::Engine& engine) {
    if (const auto* report = engine.activeScene().container().Resolve<engine::ISceneReport>()) {
        std::string json = report->SummaryJson();
        // An empty summary counts as none, so the frames and seconds below are used instead.
        if (!json.empty()) {
            return json;
        }
    }
    nlohmann::ordered_json summary;
    summary["frames"] = engine.time().frameCount;
    summary["seconds"] = engine.time().time;
    return summary.dump(2) + "\n";
}

std::string WriteRunSummary(engine::Engine& engine, const std::filesystem::path& path) {
    if (path.has_parent_path()) {
        // The error can be ignored: without the folder, opening the file fails and that is
        // reported.
        std::error_code ignored;
        std::filesystem::create_directories(path.parent_path(), ignored);
    }
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out) {
        return std::strerror(errno);
    }
    out << RunSummaryJson(engine);
    // Closing flushes the buffer, so a full disk may only show in the stream's state afterwards.
    out.close();
    if (!out) {
        return "writing failed";
    }
    return {};
}

} // namespace frontend
