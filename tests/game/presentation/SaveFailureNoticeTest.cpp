/*
 * Checks that the save notice follows the last write result it was told of: hidden when made,
 * shown after a failure, hidden after the next success, with OnWriteFailureChanged called
 * directly.
 */
#include "game/presentation/SaveFailureNotice.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

#include <gtest/gtest.h>

namespace {

TEST(SaveFailureNoticeTest, HiddenAtStartShownWhileWritesFailGoneWhenOneSucceeds) {
    engine::Engine engine;
    auto& root = engine.activeScene().CreateObject("Interface");
    auto& panel = engine.activeScene().CreateObject("SaveNotice", &root);
    auto& notice = root.AddComponent<prison::SaveFailureNotice>(panel);
    EXPECT_FALSE(notice.isShown());
    notice.OnWriteFailureChanged(true);
    EXPECT_TRUE(panel.activeSelf());
    notice.OnWriteFailureChanged(false);
    EXPECT_FALSE(notice.isShown());
}

} // namespace
