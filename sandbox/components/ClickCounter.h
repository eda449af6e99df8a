#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Text.h"

#include <string>

namespace sandbox {

// Counts the clicks of the Button on its object and shows them on a label: "Hire (3)".
class ClickCounter : public engine::Component {
public:
    ClickCounter(engine::Text& label, std::string caption) : _label(label), _caption(std::move(caption)) {}

    int clicks() const { return _clicks; }

protected:
    void OnEnabled() override;
    void OnDisabled() override;

private:
    void Clicked();
    void ShowCount();

    engine::Ref<engine::Text> _label;
    std::string _caption;
    int _clicks = 0;
};

} // namespace sandbox
