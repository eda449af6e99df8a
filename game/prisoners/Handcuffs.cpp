/*
 * Draws a sagless chain between two wrist points as a line that bows slightly upward. OnCreate
 * finds the line renderer and draws once, and each late frame recomputes the points from the
 * wrists' current positions.
 */
#include "game/prisoners/Handcuffs.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

#include <cmath>
#include <glm/gtc/constants.hpp>

namespace prison {

void Handcuffs::OnCreate() {
    _lineRenderer = gameObject().GetComponent<engine::LineRenderer>();
    if (engine::LineRenderer* line = _lineRenderer.Get()) {
        line->SetPositionCount(static_cast<std::size_t>(_arcPointsCount + 2));
    }
    Draw();
}

void Handcuffs::OnLateFrame() {
    Draw();
}

std::vector<glm::vec3> Handcuffs::ChainPoints() const {
    const engine::GameObject* start = _startPoint.Get();
    const engine::GameObject* end = _endPoint.Get();
    if (start == nullptr || end == nullptr) {
        return {};
    }
    // The two wrists are added to the arc points, so _arcPointsCount must be 0 or more.
    const int count = _arcPointsCount + 2;
    const glm::vec3 a = start->transform().position();
    const glm::vec3 b = end->transform().position();
    std::vector<glm::vec3> points(static_cast<std::size_t>(count));
    points.front() = a;
    points.back() = b;
    for (int i = 1; i < count - 1; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(count - 1);
        // Half a sine wave lifts the straight line and is 0 at both wrists. With 2 arc points, t
        // is 1/3 and 2/3, and a height of 0.1 raises both by about 0.087.
        points[static_cast<std::size_t>(i)] =
            a + (b - a) * t + glm::vec3(0.0f, std::sin(t * glm::pi<float>()) * _arcHeight, 0.0f);
    }
    return points;
}

void Handcuffs::Draw() {
    engine::LineRenderer* line = _lineRenderer.Get();
    if (line == nullptr) {
        return;
    }
    std::vector<glm::vec3> points = ChainPoints();
    // With a wrist missing there are no points, and the line keeps those it had.
    if (!points.empty()) {
        line->SetPositions(std::move(points));
    }
}

void Handcuffs::Hide() {
    if (engine::GameObject* start = _startPoint.Get()) {
        start->SetActive(false);
    }
    if (engine::GameObject* end = _endPoint.Get()) {
        end->SetActive(false);
    }
    gameObject().SetActive(false);
}

} // namespace prison
