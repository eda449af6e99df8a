#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Text.h"
#include "game/level/MoneyManager.h"

namespace prison {

// The wallet display at the top of the screen: the abbreviated balance, pulsing on every change.
class MoneyView : public engine::Component {
public:
    explicit MoneyView(engine::Text& label) : _label(&label) {}

    void Construct(MoneyManager& wallet) { _wallet = &wallet; }
    void InjectDependencies(engine::di::Container& container) override;

    // Shows the balance and restarts the pulse: scale 1 -> 1.3 -> 1 over 0.2 seconds.
    void UpdateMoneyCount();

    engine::Text* label() const { return _label.Get(); }
    const engine::Tween& pulse() const { return _pulse; }

protected:
    void OnBeforeFirstFrame() override;
    void OnDestroyed() override;

private:
    engine::Ref<engine::Text> _label;
    engine::Ref<MoneyManager> _wallet;
    engine::Tween _pulse;
};

} // namespace prison
