#pragma once

#include "app/core/MarlinService.h"
#include "app/json/IJsonManager.h"
#include "app/json/JsonClient.h"

#include <memory>

namespace Marlin {

// The JSON service. At set-up the client named by the `json` settings (when they are enabled and
// name one) replaces the client set on the component; with none left it logs the error
// "JSON client wasn't assigned!" and stays without one.
class JsonManager : public MarlinService<JsonManager, IJsonManager>, public IJsonManager {
public:
    static const char* ServiceName() { return "JsonManager"; }

    // `client`: the one set on the component in the scene, used when the settings name none.
    explicit JsonManager(std::shared_ptr<JsonClient> client = nullptr) : _client(std::move(client)) {}

    JsonClient* Client() const override { return _client.get(); }
    // Sets the component's client (before creation, as scene content does; or later, by hand).
    void SetClient(std::shared_ptr<JsonClient> client) { _client = std::move(client); }

    std::optional<std::string> SerializeValue(const JsonSource& obj) override;
    bool DeserializeValue(std::string_view json, JsonTarget& into) override;

protected:
    void SetUp() override;

private:
    std::shared_ptr<JsonClient> _client;
};

} // namespace Marlin
