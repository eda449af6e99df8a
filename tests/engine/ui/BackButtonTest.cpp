#include "engine/ui/BackButton.h"

#include "engine/core/Engine.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

TEST(BackButton, TheLatestHandlerThatTakesThePressEndsItAndWithoutOneTheGameQuits) {
    engine::Engine engine;
    engine::BackButton& back = engine.System<engine::BackButton>();
    std::vector<std::string> asked;
    bool panelOpen = true;
    int a = 0;
    int b = 0;
    back.Add(&a, [&] {
        asked.push_back("a");
        return false;
    });
    back.Add(&b, [&] {
        asked.push_back("b");
        const bool took = panelOpen;
        panelOpen = false;
        return took;
    });

    EXPECT_TRUE(back.Press());
    EXPECT_EQ(asked, (std::vector<std::string>{"b"}));
    EXPECT_FALSE(engine.quitRequested());

    asked.clear();
    EXPECT_FALSE(back.Press());
    EXPECT_EQ(asked, (std::vector<std::string>{"b", "a"}));
    EXPECT_TRUE(engine.quitRequested());
}

TEST(BackButton, AHandlerRemovedDuringAPressIsNotAsked) {
    engine::Engine engine;
    engine::BackButton& back = engine.System<engine::BackButton>();
    int first = 0;
    int second = 0;
    bool firstAsked = false;
    back.Add(&first, [&] {
        firstAsked = true;
        return true;
    });
    back.Add(&second, [&] {
        back.Remove(&first);
        back.Remove(&second);
        return false;
    });
    EXPECT_FALSE(back.Press());
    EXPECT_FALSE(firstAsked);
    EXPECT_TRUE(engine.quitRequested());
}

} // namespace
