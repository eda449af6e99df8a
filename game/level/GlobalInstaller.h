#pragma once

namespace engine {
class Engine;
}

namespace prison {

class MoneyManager;

// The application-wide bindings: the wallet, made at once (not on first request) from the
// template "MoneyManager" and kept in the persistent scene, so it exists before any scene asks
// for it and lives as long as the application's container.
class GlobalInstaller {
public:
    static constexpr const char* kMoneyManagerTemplate = "MoneyManager";

    // Binds the wallet in the engine's container; returns it (null, with an error line, when the
    // template is missing or makes no wallet). Installing twice keeps the first wallet.
    static MoneyManager* InstallBindings(engine::Engine& engine);
};

} // namespace prison
