#pragma once

#include "app/core/MarlinService.h"
#include "app/haptics/IVibroManager.h"
#include "app/haptics/VibroClient.h"

#include <memory>

namespace Marlin {

// The haptics service. At set-up it takes the client of the `vibro` settings (when they are
// enabled and name one) and runs its Init() once, then restores the switch from the preferences
// store (on for a new player) and applies it through SetEnabled, which writes it back.
class VibroManager : public MarlinService<VibroManager, IVibroManager>, public IVibroManager {
public:
    static const char* ServiceName() { return "VibroManager"; }
    // The preferences key of the switch: int, 1 = on, 0 = off.
    static constexpr const char* EnabledKey = "Marlin.VibroManager.Enabled";

    // The event, not the component moment, is what callers of a VibroManager mean by the name.
    using IVibroManager::OnEnabled;

    bool Enabled() const override { return _enabled; }
    void SetEnabled(bool enabled) override;
    // The switch is the client's to look at; without a client nothing happens.
    void Call(VibroType vibroType) override;

    // The active client, or null.
    VibroClient* Client() const { return _vibroClient.get(); }

protected:
    void SetUp() override;

private:
    std::shared_ptr<VibroClient> _vibroClient;
    bool _enabled = true;
};

} // namespace Marlin
