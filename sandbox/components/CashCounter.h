#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Text.h"
#include "sandbox/components/ZoneProgress.h"

namespace sandbox {

// The yard's till: every completed turn of a work zone pays `reward`, shown on a label, and
// makes the particle system on `sparkle` (if any) throw a handful of sparks.
class CashCounter : public engine::Component {
public:
    CashCounter(ZoneProgress& zone, engine::Text& label, int reward, engine::GameObject* sparkle)
        : _zone(zone), _label(label), _reward(reward), _sparkle(sparkle) {}

    int cash() const { return _cash; }

protected:
    void OnEnabled() override;
    void OnDisabled() override;

private:
    void Paid();
    void Show();

    engine::Ref<ZoneProgress> _zone;
    engine::Ref<engine::Text> _label;
    int _reward;
    engine::Ref<engine::GameObject> _sparkle;
    int _cash = 0;
};

} // namespace sandbox
