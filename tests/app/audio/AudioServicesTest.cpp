/*
 * Runs the same two lifetime tests over four audio services: creation on first access, and what
 * happens to a second copy. Case wraps the type-specific calls of a service in plain functions, so
 * that the test bodies can loop over a table. Every case gets a new engine, so no service
 * registered by the case before is found.
 */
#include "app/audio/AudioGroupManager.h"
#include "app/audio/AudioSettingsManager.h"
#include "app/audio/AudioStreamManager.h"
#include "app/audio/SFXManager.h"

#include <functional>
#include <gtest/gtest.h>
#include <string>

namespace {

struct ServiceCase {
    // Used in the expected log line and object names, and as the trace that tells which service
    // failed.
    std::string name;
    std::function<void*()> instance;   // the hot-instance access
    std::function<void*()> registered; // the registered component, or null
    std::function<void(engine::GameObject&)> add;
    bool deactivatesDuplicate;
};

template <class T> ServiceCase Case(bool deactivatesDuplicate) {
    // Instance() is cast to the concrete type before it becomes void*. Registered() is converted
    // from the same type, so the two addresses can be compared even if an interface base sits at a
    // different offset.
    return {T::ServiceName(), [] { return static_cast<void*>(dynamic_cast<T*>(&T::Instance())); },
            [] { return static_cast<void*>(T::Registered()); },
            [](engine::GameObject& o) { o.AddComponent<T>(); }, deactivatesDuplicate};
}

std::vector<ServiceCase> Cases() {
    return {Case<Marlin::AudioGroupManager>(true), Case<Marlin::AudioSettingsManager>(false),
            Case<Marlin::AudioStreamManager>(false), Case<Marlin::SFXManager>(false)};
}

TEST(AudioServicesTest, HotInstanceIsMadeOnceWithItsLogLine) {
    for (const ServiceCase& c : Cases()) {
        SCOPED_TRACE(c.name);
        engine::Engine engine;
        // Capturing starts before the first access, which is the one that logs. The second access
        // must add no line, so the count stays at 1.
        engine::LogCapture log;
        void* first = c.instance();
        EXPECT_EQ(c.instance(), first);
        EXPECT_EQ(c.registered(), first);
        EXPECT_EQ(log.Count(c.name + " wasn't created. Creating hot instance."), 1);
        EXPECT_NE(engine.persistentScene().Find(c.name + "_HOT_INSTANCE"), nullptr);
        engine.RegisterScene("Next", [](engine::Scene&) {});
        engine.LoadScene("Next"); // survives scene changes
        engine.StepFrames(2, 1.0f / 60.0f);
        EXPECT_EQ(c.registered(), first);
    }
}

TEST(AudioServicesTest, ASecondCopyRemovesItselfAndTheFirstStays) {
    for (const ServiceCase& c : Cases()) {
        SCOPED_TRACE(c.name);
        engine::Engine engine;
        auto& original = engine.activeScene().CreateObject(c.name);
        c.add(original);
        void* registered = c.registered();
        ASSERT_NE(registered, nullptr);
        auto& copy = engine.activeScene().CreateObject("copy");
        engine::Ref<engine::GameObject> copyRef(copy);
        c.add(copy);
        // Checked before the frame is stepped, while the copy still exists: of the four, only the
        // group manager has switched its object off by then. The removal itself shows after the
        // frame.
        EXPECT_EQ(copy.activeSelf(), !c.deactivatesDuplicate);
        engine.StepFrames(1, 1.0f / 60.0f);
        EXPECT_FALSE(copyRef.IsAlive());
        EXPECT_EQ(c.registered(), registered);
        // The registered one unregisters when it is destroyed.
        engine.Destroy(*engine.persistentScene().Find(c.name));
        // The original was created in the active scene but is found in the persistent one, so
        // registering moved it there.
        engine.StepFrames(1, 1.0f / 60.0f);
        EXPECT_EQ(c.registered(), nullptr);
    }
}

} // namespace
