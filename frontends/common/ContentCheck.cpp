/*
 * Prints content faults and turns them into an exit code, 0 for none; the start-up check collects
 * them from the resource store and hands them to the same printer.
 */
#include "frontends/common/ContentCheck.h"

#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/resources/ResourceStore.h"

namespace frontend {

int ReportContentErrors(const std::vector<engine::ContentError>& errors, std::FILE* out) {
    for (const engine::ContentError& error : errors) {
        std::fprintf(out, "warden: %s\n", error.Message().c_str());
    }
    return errors.empty() ? 0 : kBadContentExitCode;
}

int CheckContent(engine::Engine& engine, std::FILE* out) {
    // Must come before CheckFiles, which would otherwise have no loader for sounds.
    engine.System<engine::AudioSystem>(); // registers the sound-file loader
    return ReportContentErrors(engine.resources().CheckFiles(), out);
}

} // namespace frontend
