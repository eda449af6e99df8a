/*
 * Checks how a container finds objects by type, in its own bindings first and then in its
 * parent's, and how an engine uses that to fill components. Wallet stands for a required object,
 * Camera for an optional one, and Missing is not bound anywhere. Player records whether its wallet
 * had arrived by the time OnCreate ran.
 */
#include "engine/core/Engine.h"

#include <gtest/gtest.h>

namespace {

struct Wallet {
    int money = 15;
};
struct Camera {
    int id = 7;
};
struct Missing {};

TEST(Container, ResolvesOwnThenParentBindingsAndLazyOnce) {
    engine::di::Container app;
    engine::di::Container scene(&app);
    Wallet wallet;
    app.BindInstance(wallet);
    int made = 0;
    // made counts the factory's runs: none at binding, one at the first Resolve, after which the
    // same object is returned.
    scene.BindLazy<Camera>([&] {
        ++made;
        return std::make_shared<Camera>();
    });
    EXPECT_EQ(scene.Resolve<Wallet>(), &wallet);
    EXPECT_EQ(made, 0);
    Camera* first = scene.Resolve<Camera>();
    EXPECT_EQ(scene.Resolve<Camera>(), first);
    EXPECT_EQ(made, 1);
    // Lookup goes up to the parent, not down into a child.
    EXPECT_EQ(app.Resolve<Camera>(), nullptr);
    EXPECT_EQ(scene.Resolve<Missing>(), nullptr);

    Wallet local;
    scene.BindInstance(local);
    EXPECT_EQ(scene.Resolve<Wallet>(), &local); // nearest binding wins
}

struct Player : engine::Component {
    Wallet* wallet = nullptr;
    Camera* camera = nullptr;
    bool walletAtCreation = false;
    // Container::Call fills these by type: the reference is required, while the pointer is
    // optional and is null if nothing is bound.
    void Construct(Wallet& w, Camera* c) {
        wallet = &w;
        camera = c;
    }
    void InjectDependencies(engine::di::Container& c) override { c.Call(*this, &Player::Construct); }

protected:
    void OnCreate() override { walletAtCreation = wallet != nullptr; }
};

TEST(Container, ComponentsReceiveCollaboratorsBeforeCreation) {
    engine::Engine engine;
    Wallet wallet;
    engine.container().BindInstance(wallet);
    engine.RegisterTemplate("Player", [](engine::GameObject& root) { root.AddComponent<Player>(); });
    engine.RegisterScene("Game", [&](engine::Scene& s) { s.CreateObject("player").AddComponent<Player>(); });
    engine.LoadScene("Game");
    auto* loaded = engine.activeScene().FindObjectOfType<Player>();
    ASSERT_NE(loaded, nullptr);
    EXPECT_TRUE(loaded->walletAtCreation);
    EXPECT_EQ(loaded->camera, nullptr); // optional and unbound

    Camera camera;
    engine.activeScene().container().BindInstance(camera);
    // The camera was bound after loading, so this player gets it while the loaded one has null.
    auto* spawned = engine.Instantiate("Player")->GetComponent<Player>();
    EXPECT_TRUE(spawned->walletAtCreation);
    EXPECT_EQ(spawned->camera, &camera);

    auto& direct = engine.activeScene().CreateObject("direct").AddComponent<Player>();
    EXPECT_TRUE(direct.walletAtCreation);
}

TEST(Container, CallIsSkippedWhenARequiredCollaboratorIsMissing) {
    engine::di::Container c;
    struct Needs {
        bool called = false;
        void Construct(Wallet&) { called = true; }
    } needs;
    // No wallet is bound and a reference can't be null, so Call returns false without calling.
    EXPECT_FALSE(c.Call(needs, &Needs::Construct));
    EXPECT_FALSE(needs.called);
}

} // namespace
