/*
 * Holds a line's points, widths and colours and answers what a renderer asks of them: points in
 * world space, and width or colour at a fraction along the line. Points are stored as given and
 * converted only in GetWorldPositions, so changing the space reinterprets them without moving the
 * stored values. Enabling and disabling enter and remove the line in the RenderWorld.
 */
#include "engine/render/LineRenderer.h"

#include "engine/core/Engine.h"
#include "engine/core/FailIf.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/RenderWorld.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace engine {

LineRenderer::LineRenderer(std::vector<glm::vec3> positions, CoordinateSpace space)
    : _positions(std::move(positions)), _space(space) {
}

void LineRenderer::SetPosition(std::size_t index, const glm::vec3& position) {
    WARDEN_FAIL_IF(index >= _positions.size(), Error, Render,
                   "LineRenderer: position " + std::to_string(index) + " set, but the line has " +
                       std::to_string(_positions.size()) + " points");
    _positions[index] = position;
}

glm::vec3 LineRenderer::GetPosition(std::size_t index) const {
    WARDEN_FAIL_IF(index >= _positions.size(), Error, Render,
                   "LineRenderer: position " + std::to_string(index) + " read, but the line has " +
                       std::to_string(_positions.size()) + " points",
                   glm::vec3(0.0f));
    return _positions[index];
}

void LineRenderer::SetPositionCount(std::size_t count) {
    // An empty vector has no last point to read. Growing A, B to four points gives A, B, B, B, so
    // the added segments have no length until their points are set.
    const glm::vec3 fill = _positions.empty() ? glm::vec3(0.0f) : _positions.back();
    _positions.resize(count, fill);
}

void LineRenderer::GetWorldPositions(std::vector<glm::vec3>& out) const {
    // Replaces whatever the caller's vector held; world-space points are then already finished.
    out = _positions;
    if (_space == CoordinateSpace::Local) {
        const glm::mat4 m = transform().localToWorldMatrix();
        for (glm::vec3& p : out) {
            // The w of 1 makes the object's translation count as well as its rotation and scale.
            p = glm::vec3(m * glm::vec4(p, 1.0f));
        }
    }
}

void LineRenderer::SetWidth(float start, float end) {
    // Each end is checked on its own, so a bad start width does not discard a good end width. NaN
    // and infinity also become 0.
    auto checked = [](const char* which, float w) {
        if (std::isfinite(w) && w >= 0.0f) {
            return w;
        }
        Log::Warning(LogTag::Render, std::string("LineRenderer: ") + which + " width " + std::to_string(w) +
                                         " is not a non-negative length; using 0");
        return 0.0f;
    };
    _startWidth = checked("start", start);
    _endWidth = checked("end", end);
}

float LineRenderer::WidthAt(float fraction) const {
    // Fractions outside the line take the nearer end's value: widths 0.1 to 0.3 give 0.2 at 0.5
    // and 0.3 at 2.
    const float t = std::clamp(fraction, 0.0f, 1.0f);
    return _startWidth + (_endWidth - _startWidth) * t;
}

glm::vec4 LineRenderer::ColourAt(float fraction) const {
    return glm::mix(_startColour, _endColour, std::clamp(fraction, 0.0f, 1.0f));
}

void LineRenderer::OnEnabled() {
    engine().System<RenderWorld>().Add(*this);
}

void LineRenderer::OnDisabled() {
    // Looks the system up without requiring it, so with no RenderWorld there is nothing to leave.
    if (auto* world = engine().FindSystem<RenderWorld>()) {
        world->Remove(*this);
    }
}

} // namespace engine
