/*
 * Checks that a shadow keeps its direction on screen while the object casting it turns. The rule
 * under test is that the offset is rotated by the inverse of the rotation gained since the locker
 * was created. A table of cases varies whose rotation is read, in which space, and which offset is
 * used; each case configures the locker, turns something, runs a frame and compares the shadow's
 * distance. Two more tests cover a tweened rotation and an object that has no shadow.
 */
#include "ui/elements/ShadowLocker.h"

#include "../UiToolkitTestSupport.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Shadow.h"

#include <functional>
#include <gtest/gtest.h>
#include <string>

namespace {

using Driftwood::UI::ShadowLocker;

// Compares with a tolerance, since turning an offset through a quaternion leaves small rounding
// errors.
void ExpectVec(glm::vec2 actual, glm::vec2 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
}

// Members are initialised in declaration order, so the scene comes first and the holder precedes
// its child element. The tracked object lies outside that hierarchy, so turning the holder or the
// element does not turn it.
struct Rig {
    uikit_test::UiScene ui;
    engine::GameObject& holder = ui.Element("Holder", {300, 300}).gameObject();
    engine::GameObject& element = ui.Element("Element", {0, 0}, &holder).gameObject();
    engine::GameObject& tracked = ui.Element("Tracked", {600, 600}).gameObject();
    engine::Shadow& shadow = element.AddComponent<engine::Shadow>();
};

glm::quat AboutZ(float degrees) {
    return engine::EulerToQuat({0, 0, degrees});
}

// Worked case: the overriding offset is (3, -5). After a turn of +90 the locker applies -90, which
// maps (x, y) to (y, -x) and gives (-5, -3).
TEST(ShadowLocker, OffsetIsTurnedBackByTheRotationSinceCreation) {
    struct Case {
        std::string name;
        std::function<void(Rig&, ShadowLocker&)> configure;
        // What turns after creation.
        std::function<void(Rig&)> turn;
        glm::vec2 expected;
    };
    const Case cases[] = {
        {"override distance, element turns +90",
         [](Rig&, ShadowLocker& l) { l.SetOverrideEffectDistance(true); },
         [](Rig& r) { r.element.transform().SetLocalRotation(AboutZ(90)); },
         {-5, -3}},
        {"own distance, element turns +90",
         [](Rig&, ShadowLocker&) {},
         [](Rig& r) { r.element.transform().SetLocalRotation(AboutZ(90)); },
         {-1, -1}},
        {"own distance, element turns 180",
         [](Rig&, ShadowLocker&) {},
         [](Rig& r) { r.element.transform().SetLocalRotation(AboutZ(180)); },
         {-1, 1}},
        {"world rotation sees the parent turn",
         [](Rig&, ShadowLocker& l) { l.SetOverrideEffectDistance(true); },
         [](Rig& r) { r.holder.transform().SetLocalRotation(AboutZ(90)); },
         {-5, -3}},
        {"local rotation ignores the parent turn",
         [](Rig&, ShadowLocker& l) {
             l.SetOverrideEffectDistance(true);
             // The holder's turn changes the element's world rotation but not its local one, so
             // the offset stays at (3, -5).
             l.SetUseLocalRotation(true);
         },
         [](Rig& r) { r.holder.transform().SetLocalRotation(AboutZ(90)); },
         {3, -5}},
        {"tracked object turns, element does not",
         [](Rig& r, ShadowLocker& l) {
             l.SetOverrideEffectDistance(true);
             // The tracked object turns by -90, so the offset is turned by +90: (x, y) becomes
             // (-y, x), and (3, -5) becomes (5, 3).
             l.SetTrackedObject(&r.tracked.transform());
         },
         [](Rig& r) { r.tracked.transform().SetLocalRotation(AboutZ(-90)); },
         {5, 3}},
        {"tracked object still, element turns",
         [](Rig& r, ShadowLocker& l) {
             l.SetOverrideEffectDistance(true);
             l.SetTrackedObject(&r.tracked.transform());
         },
         [](Rig& r) { r.element.transform().SetLocalRotation(AboutZ(90)); },
         {3, -5}},
        {"rotated at creation: only the change counts",
         [](Rig& r, ShadowLocker& l) {
             l.SetOverrideEffectDistance(true);
             // The starting rotation is taken after this callback has run: 45 at the start and 135
             // later count as a turn of 90.
             r.element.transform().SetLocalRotation(AboutZ(45));
         },
         [](Rig& r) { r.element.transform().SetLocalRotation(AboutZ(135)); },
         {-5, -3}},
        {"an offset turns start and now alike",
         [](Rig&, ShadowLocker& l) {
             l.SetOverrideEffectDistance(true);
             // The offset enters both readings, 30 at the start and 120 after the turn, so it
             // cancels out and 90 remains.
             l.SetRotationOffset({0, 0, 30});
         },
         [](Rig& r) { r.element.transform().SetLocalRotation(AboutZ(90)); },
         {-5, -3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh rig for each case keeps rotations from carrying over.
        Rig rig;
        // Set before the locker is added, because the locker caches the shadow's own distance
        // then, even in the cases that override it.
        rig.shadow.SetDistance({1, -1});
        ShadowLocker& locker =
            rig.ui.AddConfigured<ShadowLocker>(rig.element, [&](ShadowLocker& l) { c.configure(rig, l); });
        ExpectVec(locker.CachedEffectDistance(), {1, -1});
        rig.ui.Frame();
        c.turn(rig);
        rig.ui.Frame();
        ExpectVec(rig.shadow.distance(), c.expected);
    }
}

TEST(ShadowLocker, FollowsARotationTweenInTheSameFrame) {
    Rig rig;
    rig.ui.AddConfigured<ShadowLocker>(rig.element, [](ShadowLocker& l) {
        l.SetOverrideEffectDistance(true, {0, -4});
    });
    engine::tweens::Rotate(rig.element.transform(), AboutZ(90), 0.1f).SetEase(engine::Ease::Linear);
    // The tween ends in the last of these frames. A locker that read the rotation before the tween
    // moved it would be one step behind and miss (-4, 0).
    rig.ui.Seconds(0.1);
    ExpectVec(rig.shadow.distance(), {-4, 0});
}

TEST(ShadowLocker, WithoutAShadowItWarnsAndDoesNothing) {
    uikit_test::UiScene ui;
    engine::GameObject& element = ui.Element("Bare").gameObject();
    engine::LogCapture log;
    element.AddComponent<ShadowLocker>();
    // The frame shows that updating without a shadow is harmless too, beyond the warning given on
    // creation.
    ui.Frame();
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "ShadowLocker on gameObject 'Bare' -> no Shadow"));
}

} // namespace
