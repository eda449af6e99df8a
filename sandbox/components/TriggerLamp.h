#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/render/MeshRenderer.h"

#include <glm/glm.hpp>

namespace sandbox {

// Lights a lamp while anything stands in the trigger collider on its object: counts enters and
// exits and shows `lit` on the lamp renderer's own material while the count is above zero,
// `unlit` otherwise.
class TriggerLamp : public engine::Component {
public:
    TriggerLamp(engine::MeshRenderer& lamp, glm::vec4 lit, glm::vec4 unlit)
        : _lamp(lamp), _lit(lit), _unlit(unlit) {}

    bool isLit() const { return _occupants > 0; }
    int occupants() const { return _occupants; }
    int enters() const { return _enters; }

protected:
    void OnCreate() override { Show(); }
    void OnTriggerEnter(engine::Collider&) override;
    void OnTriggerExit(engine::Collider&) override;

private:
    void Show();

    engine::Ref<engine::MeshRenderer> _lamp;
    glm::vec4 _lit;
    glm::vec4 _unlit;
    int _occupants = 0;
    int _enters = 0;
};

} // namespace sandbox
