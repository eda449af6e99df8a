#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

namespace sandbox {

// Shows `mark` (a check mark, a lit dot) while the Toggle on its object is on, and hides it while
// it is off.
class ToggleIndicator : public engine::Component {
public:
    explicit ToggleIndicator(engine::GameObject& mark) : _mark(mark) {}

protected:
    void OnEnabled() override;
    void OnDisabled() override;

private:
    void Show(bool on);

    engine::Ref<engine::GameObject> _mark;
};

} // namespace sandbox
