/*
 * Lays small arrow-shaped lines along another line's path and slides them toward its end. A fixed
 * set of child renderers is made at creation; each late frame the path is read, arrows are placed
 * from the goal backwards, and the ones left over are switched off. Without a visible path of at
 * least two points, all of them are switched off.
 */
#include "game/tutorial/PathLineChevrons.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/render/LineRenderer.h"
#include "game/presentation/HexColour.h"

#include <cmath>

namespace prison {

namespace {
constexpr std::size_t kMostChevrons = 48;
constexpr float kChevronLength = 0.26f;
constexpr float kChevronWidth = 0.09f;
constexpr float kLift = 0.01f;
constexpr glm::vec4 kChevronColour = HexColour(0xFFD54F);
} // namespace

void PathLineChevrons::OnCreate() {
    _line = gameObject().GetComponent<engine::LineRenderer>();
    // Made once, up front: the frame never adds objects.
    for (std::size_t i = 0; i < kMostChevrons; ++i) {
        engine::GameObject& object =
            gameObject().scene().CreateObject("Chevron " + std::to_string(i), &gameObject());
        auto& chevron = object.AddComponent<engine::LineRenderer>();
        chevron.SetWidth(kChevronWidth, kChevronWidth);
        chevron.SetColours(kChevronColour, kChevronColour);
        chevron.SetEnabled(false);
        _chevrons.emplace_back(&chevron);
    }
}

engine::LineRenderer* PathLineChevrons::Chevron(std::size_t index) {
    return index < _chevrons.size() ? _chevrons[index].Get() : nullptr;
}

void PathLineChevrons::OnLateFrame() {
    const engine::LineRenderer* line = _line.Get();
    std::size_t used = 0;
    if (line != nullptr && line->isActiveAndEnabled() && line->positionCount() >= 2) {
        line->GetWorldPositions(_points);
        // Chevrons sit at fixed distances from the goal that slide along with time, so they flow
        // toward it however the start of the path moves with the player.
        float total = 0.0f;
        for (std::size_t i = 1; i < _points.size(); ++i) {
            total += glm::length(_points[i] - _points[i - 1]);
        }
        // With speed 0.5 and spacing 1, at 1.5 seconds the phase is 0.75 and the first chevron
        // sits 0.25 before the goal.
        const float phase = std::fmod(static_cast<float>(time().time) * speed, spacing);
        float fromGoal = spacing - phase;
        // The distance from the goal only grows, so segment and segmentEnd carry over from one
        // chevron to the next and the path is walked once.
        std::size_t segment = _points.size() - 1;
        float segmentEnd = total; // distance from the start to the end of `segment`
        while (fromGoal < total && used < kMostChevrons && segment > 0) {
            const float at = total - fromGoal;
            float segmentLength = glm::length(_points[segment] - _points[segment - 1]);
            // For segments of 2 and 3 (total 5) and a chevron 4 from the goal, at is 1; the last
            // segment starts at 2, so the walk steps back and segmentEnd becomes 2.
            while (segment > 1 && segmentEnd - segmentLength > at) {
                segmentEnd -= segmentLength;
                --segment;
                segmentLength = glm::length(_points[segment] - _points[segment - 1]);
            }
            // Guards the division below: a segment of almost no length gets no chevron, but the
            // loop still moves on.
            if (segmentLength > 1e-4f) {
                const glm::vec3 a = _points[segment - 1];
                const glm::vec3 b = _points[segment];
                const float t = glm::clamp((at - (segmentEnd - segmentLength)) / segmentLength, 0.0f, 1.0f);
                const glm::vec3 centre = a + (b - a) * t + glm::vec3(0.0f, kLift, 0.0f);
                glm::vec3 forward = b - a;
                // Flattened so that the arrow lies level on a slope; a vertical segment leaves no
                // direction and is skipped.
                forward.y = 0.0f;
                if (glm::length(forward) > 1e-4f) {
                    forward = glm::normalize(forward);
                    const glm::vec3 side(forward.z, 0.0f, -forward.x);
                    const float half = kLineWidth * 0.4f;
                    if (engine::LineRenderer* chevron = Chevron(used)) {
                        // Tail, tip, tail: the middle point lies ahead, so the V opens backwards.
                        chevron->SetPositions({centre - forward * (kChevronLength * 0.5f) + side * half,
                                               centre + forward * (kChevronLength * 0.5f),
                                               centre - forward * (kChevronLength * 0.5f) - side * half});
                        chevron->SetEnabled(true);
                        // Counted only once placed, so the chevrons in use are the first ones and
                        // the loop below can hide the rest.
                        ++used;
                    }
                }
            }
            fromGoal += spacing;
        }
    }
    for (std::size_t i = used; i < _chevrons.size(); ++i) {
        if (engine::LineRenderer* chevron = _chevrons[i].Get()) {
            chevron->SetEnabled(false);
        }
    }
}

} // namespace prison
