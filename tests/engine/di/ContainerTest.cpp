/*
 * Checks how collaborators are bound, looked up and handed to components. A container searches its
 * own bindings first and then its parent's; a scene's container leads on to the engine's. Call
 * reads a method's parameter types, resolves each one and then calls the method, or logs one line
 * and skips it. Components are injected before their creation moment, so OnCreate can rely on what
 * it was given.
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
// Never bound by any test, so resolving it has to fail.
struct Missing {};

TEST(Container, ResolvesOwnThenParentBindingsAndLazyOnce) {
    engine::di::Container app;
    engine::di::Container scene(&app);
    Wallet wallet;
    app.BindInstance(wallet);
    int made = 0;
    scene.BindLazy<Camera>([&] {
        ++made;
        return std::make_shared<Camera>();
    });
    EXPECT_EQ(scene.Resolve<Wallet>(), &wallet);
    // Binding does not run the factory, and neither does resolving another type.
    EXPECT_EQ(made, 0);
    Camera* first = scene.Resolve<Camera>();
    // The second call returns the same object; the factory's result is kept, so it runs once.
    EXPECT_EQ(scene.Resolve<Camera>(), first);
    EXPECT_EQ(made, 1);
    // The search goes only from child to parent, so the outer container does not see the scene's
    // camera.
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
    // The parameter kind sets the rule: a reference is required, while a pointer is optional and
    // arrives null when nothing is bound.
    void Construct(Wallet& w, Camera* c) {
        wallet = &w;
        camera = c;
    }
    void InjectDependencies(engine::di::Container& c) override { c.Call(*this, &Player::Construct); }

protected:
    // Records whether the wallet was there at creation, which a check made afterwards could not
    // tell apart from a late injection.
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
    // Bound to the scene, not the engine, so the spawned player draws its camera from one
    // container and its wallet from the other.
    engine.activeScene().container().BindInstance(camera);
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
    EXPECT_FALSE(c.Call(needs, &Needs::Construct));
    // The method must not run with a reference that leads nowhere, so one missing collaborator
    // cancels the whole call.
    EXPECT_FALSE(needs.called);
}

struct Shop {
    void Construct(Wallet&, Camera*, Missing&) {}
};

TEST(Container, MissingRequiredCollaboratorIsReportedInOneLineNamingTheComponentAndTheType) {
    engine::Engine engine;
    engine::LogCapture log;
    auto& player = engine.activeScene().CreateObject("player").AddComponent<Player>();
    EXPECT_EQ(player.wallet, nullptr); // not constructed
    // One line although two parameters are unbound, since the camera is optional.
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].level, engine::LogLevel::Error);
    EXPECT_EQ(log.Lines()[0].text,
              "Inject: Player on 'player' needs Wallet, which nothing binds; it was not injected");

    // Optional parameters are never reported, and a plain target is named by its type alone.
    log.Clear();
    engine::di::Container c;
    Shop shop;
    // Every missing required type is listed in parameter order, so Wallet and Missing appear
    // together and Camera is left out.
    EXPECT_FALSE(c.Call(shop, &Shop::Construct));
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].text,
              "Inject: Shop needs Wallet, Missing, which nothing binds; it was not injected");
}

// Bound by the scene: a component the game hands to others.
struct Bank : engine::Component {
    int balance = 0;
};

TEST(Container, BoundEngineObjectsAreHeldByTheirLifeAndGoneOnceDestroyed) {
    engine::Engine engine;
    // Placed in the persistent scene to match the engine-wide container it is bound to.
    auto& appBank = engine.persistentScene().CreateObject("app bank").AddComponent<Bank>();
    auto& sceneBank = engine.activeScene().CreateObject("scene bank").AddComponent<Bank>();
    engine.container().BindInstance(appBank);
    engine::di::Container& scene = engine.activeScene().container();
    scene.BindInstance(sceneBank);
    EXPECT_EQ(scene.Resolve<Bank>(), &sceneBank);

    engine.Destroy(sceneBank.gameObject());
    engine.Step(0.02f);
    // A binding to a destroyed object counts as absent, so the search moves on to the parent
    // instead of returning a dangling pointer.
    EXPECT_EQ(scene.Resolve<Bank>(), &appBank); // the parent's binding is next
    engine.Destroy(appBank.gameObject());
    engine.Step(0.02f);
    EXPECT_EQ(scene.Resolve<Bank>(), nullptr);
    EXPECT_FALSE(scene.HasBinding<Bank>());
}

} // namespace
