#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

#include <glm/glm.hpp>
#include <vector>

namespace sandbox {

// Hangs the LineRenderer on its object between two moving objects as a sagging chain: a curve
// of `points` points that droops `sagMetres` at its middle when the ends are level. Updated in
// the late frame tick, after the ends moved.
class ChainLink : public engine::Component {
public:
    ChainLink(engine::GameObject& from, engine::GameObject& to, int points = 12, float sagMetres = 0.8f)
        : _from(from), _to(to), _points(points < 2 ? 2 : points), _sag(sagMetres) {}

protected:
    void OnCreate() override { Hang(); }
    void OnLateFrame() override { Hang(); }

private:
    void Hang();

    engine::Ref<engine::GameObject> _from;
    engine::Ref<engine::GameObject> _to;
    int _points;
    float _sag;
    std::vector<glm::vec3> _scratch;
};

} // namespace sandbox
