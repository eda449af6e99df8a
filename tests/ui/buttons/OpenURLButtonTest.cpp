/*
 * Checks that a tap on the button passes its address to the URL opener installed in the engine,
 * here a recording one set before the tap, so that the address can be read back from a list.
 */
#include "ui/buttons/OpenURLButton.h"

#include "../UiToolkitTestSupport.h"
#include "engine/platform/UrlOpener.h"
#include "engine/ui/Button.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace {

using Driftwood::UI::Buttons::OpenURLButton;

TEST(OpenUrl, ButtonHandsItsAddressToTheFrontEndsOpener) {
    uikit_test::UiScene ui;
    auto opener = std::make_shared<engine::RecordingUrlOpener>();
    ui.engine.SetUrlOpener(opener);
    engine::GameObject& o = ui.Element("Site").gameObject();
    o.AddComponent<engine::Button>();
    o.AddComponent<OpenURLButton>().SetUrl("https://example.com");
    ui.Tap({50, 50});
    EXPECT_EQ(opener->opened, std::vector<std::string>{"https://example.com"});
}

} // namespace
