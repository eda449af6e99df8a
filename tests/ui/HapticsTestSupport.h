#pragma once

// Interface tests that need the haptics client: a recording backend and settings that name the
// client, undone after each test.

#include "UiToolkitTestSupport.h"
#include "app/core/MarlinSettings.h"
#include "app/haptics/HapticsVibroClient.h"
#include "engine/platform/HapticsBackend.h"
#include "engine/resources/ResourceStore.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>

namespace uikit_test {

// A control object at (0, 0): the engine control (Button, Toggle) and the behaviour T on it.
template <class Control, class T> T& AddControl(UiScene& ui, const std::string& name) {
    engine::GameObject& o = ui.Element(name).gameObject();
    o.AddComponent<Control>();
    return o.AddComponent<T>();
}

class HapticsTest : public ::testing::Test {
protected:
    void SetUp() override {
        backend = std::make_shared<engine::RecordingHapticsBackend>();
        ui.engine.SetHaptics(backend);
        auto settings = std::make_shared<Marlin::MarlinSettings>();
        settings->vibro.client = std::make_shared<Marlin::HapticsVibroClient>();
        ui.engine.resources().Add(Marlin::MarlinSettings::ResourcesPath, settings);
    }
    void TearDown() override { Marlin::MarlinSettings::SetInstance(nullptr); }
    UiScene ui;
    std::shared_ptr<engine::RecordingHapticsBackend> backend;
};

} // namespace uikit_test
