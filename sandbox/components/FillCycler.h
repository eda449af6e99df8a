#pragma once

#include "engine/core/Component.h"

namespace sandbox {

// Animates the fill amount of the Image on its object: from empty to full over `periodSeconds`,
// then back down (ping-pong) or from empty again. Rings with radial fill, bars with horizontal.
class FillCycler : public engine::Component {
public:
    explicit FillCycler(float periodSeconds, bool pingPong = false, float phase = 0.0f)
        : _period(periodSeconds), _pingPong(pingPong), _phase(phase) {}

protected:
    void OnCreate() override;
    void OnFrame() override;

private:
    float FillAt(float phase) const;

    float _period;
    bool _pingPong;
    float _phase; // 0..1 of a cycle
};

} // namespace sandbox
