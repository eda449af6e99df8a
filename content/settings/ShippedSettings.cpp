/*
 * Creates the framework settings and fills three slots with concrete implementations; everything
 * else keeps the defaults of MarlinSettings, including the first scene and how it loads. Each call
 * makes a fresh object, so changing one returned earlier doesn't affect the registered one.
 */
#include "content/settings/ShippedSettings.h"

#include "app/core/HeronInitializer.h"
#include "app/core/MarlinSettings.h"
#include "app/haptics/HapticsVibroClient.h"
#include "app/json/JsonClient.h"
#include "engine/core/Engine.h"
#include "engine/resources/ResourceStore.h"

namespace content {

std::shared_ptr<Marlin::MarlinSettings> MakeShippedSettings() {
    auto settings = std::make_shared<Marlin::MarlinSettings>();
    settings->initialization.appInitializer = std::make_shared<Marlin::HeronInitializer>();
    settings->json.client = std::make_shared<Marlin::FullJsonClient>();
    settings->vibro.client = std::make_shared<Marlin::HapticsVibroClient>();
    return settings;
}

void RegisterShippedSettings(engine::Engine& engine) {
    engine.resources().Add(Marlin::MarlinSettings::ResourcesPath, MakeShippedSettings());
}

} // namespace content
