/*
 * Builds small scenes, steps the engine and checks what the render world then offers for drawing:
 * which renderers are listed, with what pose, bounds, mesh and material, and how they are grouped
 * into batches. The fixture owns one engine along with meshes and materials that are handed out as
 * shared pointers, so comparing pointers tells whether a drawable uses the very object it was
 * given. Scene changes reach the draw list in engine.Step, or through Sync or Rebuild called
 * directly. The kept-list test creates a fresh engine for each case and takes a full rebuild as
 * the correct answer, while the material property test needs no engine.
 */
#include "engine/render/RenderWorld.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ProceduralMesh.h"

#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using engine::GameObject;
using engine::Material;
using engine::MeshRenderer;
using engine::RenderWorld;

constexpr float kDt = 1.0f / 60.0f;

class RenderWorldTest : public ::testing::Test {
protected:
    engine::Engine engine;
    // The numbers are full edge lengths around a centred origin, so the corners lie at plus and
    // minus 0.5. The bounds test below depends on this.
    std::shared_ptr<const engine::Mesh> box = engine::ShareMesh(engine::MakeBox({1, 1, 1}));
    std::shared_ptr<const engine::Mesh> ball = engine::ShareMesh(engine::MakeSphere(0.5f, 8, 4));
    std::shared_ptr<Material> stone = std::make_shared<Material>("stone", glm::vec4(0.5f, 0.5f, 0.5f, 1));
    std::shared_ptr<Material> paint = std::make_shared<Material>("paint", glm::vec4(1, 0, 0, 1));

    RenderWorld& world() { return engine.System<RenderWorld>(); }

    // The returned reference belongs to the created object, so it must not be used once that
    // object or its scene is gone. A null material is allowed and has its own tests below.
    MeshRenderer& Make(const std::string& name, std::shared_ptr<const engine::Mesh> mesh,
                       std::shared_ptr<Material> material, GameObject* parent = nullptr) {
        GameObject& o = engine.activeScene().CreateObject(name, parent);
        return o.AddComponent<MeshRenderer>(std::move(mesh), std::move(material));
    }

    // Renderer ids in this frame's draw list.
    std::vector<std::uint64_t> DrawnIds() {
        // The ids come in draw order, which is grouped by batch and so can differ from creation
        // order. Tests with several batches should search the result, not index it.
        std::vector<std::uint64_t> ids;
        for (const engine::Drawable& d : world().drawables()) {
            ids.push_back(d.rendererId);
        }
        return ids;
    }
    // Matches on the instance id a drawable carries. The answer describes the list as last
    // refreshed, so a change made since then does not show until the engine steps or the world
    // syncs.
    bool IsDrawn(const MeshRenderer& r) {
        const auto ids = DrawnIds();
        return std::find(ids.begin(), ids.end(), r.InstanceId()) != ids.end();
    }
};

// One change to a crate under a parent, and whether the crate must be in the draw list after the
// next step. The change receives the parent as well, because an inactive ancestor hides a renderer
// that is itself enabled.
struct VisibilityCase {
    const char* label;
    std::function<void(GameObject& parent, MeshRenderer& renderer)> change;
    bool drawn;
};

TEST_F(RenderWorldTest, OnlyLiveRenderersAreDrawn) {
    const VisibilityCase cases[] = {
        {"untouched", [](GameObject&, MeshRenderer&) {}, true},
        {"switched off", [](GameObject&, MeshRenderer& r) { r.SetEnabled(false); }, false},
        {"switched off and on",
         [](GameObject&, MeshRenderer& r) {
             // No step runs between the two calls, so the renderer has to come back even though no
             // frame saw it switched off.
             r.SetEnabled(false);
             r.SetEnabled(true);
         },
         true},
        {"object deactivated", [](GameObject&, MeshRenderer& r) { r.gameObject().SetActive(false); }, false},
        {"parent deactivated", [](GameObject& parent, MeshRenderer&) { parent.SetActive(false); }, false},
        {"parent reactivated",
         [](GameObject& parent, MeshRenderer&) {
             parent.SetActive(false);
             parent.SetActive(true);
         },
         true},
        {"mesh removed", [](GameObject&, MeshRenderer& r) { r.SetMesh(nullptr); }, false},
    };
    // The cases share the fixture's engine, so each one makes its own objects and removes them at
    // the end.
    for (const VisibilityCase& c : cases) {
        SCOPED_TRACE(c.label);
        GameObject& parent = engine.activeScene().CreateObject(std::string("parent ") + c.label);
        MeshRenderer& r = Make("crate", box, stone, &parent);
        // Has the crate's mesh and material but stands outside the parent. It must be drawn in
        // every case, which catches a change that removes more than its own renderer.
        MeshRenderer& witness = Make("witness", box, stone);
        c.change(parent, r);
        engine.Step(kDt);
        EXPECT_EQ(IsDrawn(r), c.drawn);
        EXPECT_TRUE(IsDrawn(witness));
        // Immediate destruction keeps this case's renderers out of the next case's frame. Neither
        // r nor witness may be used after these two lines.
        engine.DestroyImmediate(parent);
        engine.DestroyImmediate(witness.gameObject());
    }
}

TEST_F(RenderWorldTest, DestroyedRendererLeavesTheWorldAndTheDrawList) {
    // A Ref turns false when its renderer is freed, which a plain reference could not report. The
    // check after the destroy relies on that.
    std::vector<engine::Ref<MeshRenderer>> renderers;
    for (int i = 0; i < 4; ++i) {
        renderers.emplace_back(Make("crate " + std::to_string(i), box, stone));
    }
    engine.Step(kDt);
    ASSERT_EQ(world().drawables().size(), 4u);

    // Destroy the first: the last one moves into its slot and must still leave cleanly later.
    const std::uint64_t goneId = renderers[0]->InstanceId();
    engine.Destroy(renderers[0]->gameObject());
    engine.Step(kDt); // drawn in the frame it is destroyed, freed at the end of it
    EXPECT_FALSE(renderers[0]);
    // The registration is gone at the end of that step, but the draw list was made earlier in the
    // same step. That is why the list is checked only after one more.
    EXPECT_EQ(world().meshRenderers().size(), 3u);
    engine.Step(kDt);
    auto ids = DrawnIds();
    EXPECT_EQ(ids.size(), 3u);
    EXPECT_EQ(std::count(ids.begin(), ids.end(), goneId), 0);

    // Renderer 3 now leaves from the slot it was moved into, and renderer 1 leaves by the other
    // route, its object being deactivated. With 0 destroyed, only renderer 2 remains.
    renderers[3]->SetEnabled(false);
    renderers[1]->gameObject().SetActive(false);
    engine.Step(kDt);
    ids = DrawnIds();
    ASSERT_EQ(ids.size(), 1u);
    EXPECT_EQ(ids[0], renderers[2]->InstanceId());
    // Disabled and inactive renderers are taken out of the registry itself, not merely skipped
    // while drawing: 3 registered less 2 leaves 1.
    EXPECT_EQ(world().meshRenderers().size(), 1u);
}

TEST_F(RenderWorldTest, DrawablesCarryTheWorldPoseAndBounds) {
    GameObject& parent = engine.activeScene().CreateObject("shelf");
    parent.transform().SetPosition({10, 0, 0});
    parent.transform().SetLocalScale({2, 2, 2});
    MeshRenderer& r = Make("crate", box, stone, &parent);
    r.transform().SetLocalPosition({0, 1, 0});
    // Differs from the default, so the false found in the drawable must have come from this
    // renderer.
    r.SetCastsShadow(false);
    engine.Step(kDt);
    ASSERT_EQ(world().drawables().size(), 1u);
    const engine::Drawable& d = world().drawables()[0];
    // The parent's scale applies to the child's offset: (0, 1, 0) times 2 is (0, 2, 0), and adding
    // (10, 0, 0) gives (10, 2, 0). Column 3 of the matrix holds the translation.
    EXPECT_NEAR(glm::length(glm::vec3(d.localToWorld[3]) - glm::vec3(10, 2, 0)), 0.0f, 1e-5f);
    // The box's half edge of 0.5 doubles to 1, so the bounds reach one unit either way from the
    // centre (10, 2, 0).
    EXPECT_NEAR(glm::length(d.worldBounds.min - glm::vec3(9, 1, -1)), 0.0f, 1e-5f);
    EXPECT_NEAR(glm::length(d.worldBounds.max - glm::vec3(11, 3, 1)), 0.0f, 1e-5f);
    // The renderer's own answer has to agree with the bounds stored in the list.
    EXPECT_NEAR(glm::length(r.worldBounds().max - d.worldBounds.max), 0.0f, 1e-5f);
    EXPECT_FALSE(d.castsShadow);
    EXPECT_EQ(d.mesh, box);
    EXPECT_EQ(d.material, stone);
}

TEST_F(RenderWorldTest, ADrawListNotKeptUpIsLeftAloneAndRebuiltWholeWhenItIsAgain) {
    MeshRenderer& crate = Make("crate", box, stone);
    engine.Step(kDt);
    ASSERT_EQ(DrawnIds().size(), 1u);

    // From here a step must leave the list as it is, although one renderer moves and another one
    // is added.
    world().SetKeptUp(false);
    crate.transform().SetPosition({5, 0, 0});
    MeshRenderer& ball2 = Make("ball", ball, paint);
    engine.Step(kDt);
    // Nothing refreshed: the crate's old pose, no ball.
    ASSERT_EQ(DrawnIds().size(), 1u);
    // The crate was listed at the origin, so a translation of length 0 is the old pose; a
    // refreshed one would have length 5.
    EXPECT_NEAR(glm::length(glm::vec3(world().drawables()[0].localToWorld[3])), 0.0f, 1e-5f);

    world().SetKeptUp(true);
    // No step runs here, so Sync has to pick up both the move and the new renderer that the idle
    // list missed.
    world().Sync();
    EXPECT_TRUE(IsDrawn(crate));
    EXPECT_TRUE(IsDrawn(ball2));
    // Looks the crate up by id, since this test does not rely on the order of the two drawables.
    for (const engine::Drawable& d : world().drawables()) {
        if (d.rendererId == crate.InstanceId()) {
            EXPECT_NEAR(glm::length(glm::vec3(d.localToWorld[3]) - glm::vec3(5, 0, 0)), 0.0f, 1e-5f);
        }
    }
}

TEST_F(RenderWorldTest, RenderersWithoutMaterialDrawWithTheDefault) {
    Make("bare", box, nullptr);
    engine.Step(kDt);
    ASSERT_EQ(world().drawables().size(), 1u);
    // The drawable carries the world's default in place of the null, so code that reads the list
    // gets a material here too.
    EXPECT_EQ(world().drawables()[0].material, world().defaultMaterial());
}

TEST_F(RenderWorldTest, BatchesGroupByMeshAndMaterialOpaqueFirst) {
    auto glass = std::make_shared<Material>("glass");
    glass->SetTransparent(true);
    // Registration order: interleaved so that grouping has to gather.
    Make("glass box", box, glass);
    Make("stone box 1", box, stone);
    Make("stone ball 1", ball, stone);
    Make("paint box", box, paint);
    Make("stone box 2", box, stone);
    Make("stone ball 2", ball, stone);
    Make("stone box 3", box, stone);
    MeshRenderer& own = Make("own box", box, stone);
    // Calling material() gives this box a private copy of stone. It then no longer matches the
    // other stone boxes and needs a batch of its own.
    own.material().SetBaseColour({0, 1, 0, 1});
    engine.Step(kDt);

    struct Expected {
        std::shared_ptr<const engine::Mesh> mesh;
        std::shared_ptr<const Material> material;
        std::size_t count;
    };
    // Opaque groups follow the order in which their mesh and material pair was first registered,
    // so stone boxes come before stone balls. The glass box was registered first but comes last
    // because it is transparent.
    const std::vector<Expected> expected = {
        {box, stone, 3}, {ball, stone, 2}, {box, paint, 1}, {box, own.drawnMaterial(), 1}, {box, glass, 1}};
    const auto& batches = world().batches();
    const auto& drawables = world().drawables();
    // An assertion, not an expectation, because the loop uses the same index for both lists.
    ASSERT_EQ(batches.size(), expected.size());
    std::size_t covered = 0;
    for (std::size_t b = 0; b < batches.size(); ++b) {
        SCOPED_TRACE("batch " + std::to_string(b));
        EXPECT_EQ(batches[b].mesh, expected[b].mesh);
        EXPECT_EQ(batches[b].material, expected[b].material);
        ASSERT_EQ(batches[b].count, expected[b].count);
        // Each batch must start where the previous one ended. Counts of 3, 2, 1, 1 and 1 give
        // starts of 0, 3, 5, 6 and 7, and the total of 8 equals the number of renderers, so there
        // is no gap or overlap.
        EXPECT_EQ(batches[b].first, covered);
        for (std::size_t i = batches[b].first; i < batches[b].first + batches[b].count; ++i) {
            EXPECT_EQ(drawables[i].mesh, batches[b].mesh);
            EXPECT_EQ(drawables[i].material, batches[b].material);
        }
        covered += batches[b].count;
    }
    EXPECT_EQ(covered, drawables.size());
}

TEST_F(RenderWorldTest, MaterialInstanceIsCopiedOnWriteAndLeavesTheSharedOneAlone) {
    // Set before the instance exists, so that finding 0.25 in it proves the value was copied.
    stone->SetFloat("gloss", 0.25f);
    MeshRenderer& a = Make("a", box, stone);
    MeshRenderer& b = Make("b", box, stone);
    EXPECT_FALSE(a.hasMaterialInstance());
    EXPECT_EQ(a.drawnMaterial(), stone);

    // The first call creates the copy and makes it the drawn material. Reading through
    // drawnMaterial or sharedMaterial creates nothing.
    Material& instance = a.material();
    EXPECT_EQ(&a.material(), &instance) << "later calls return the same instance";
    EXPECT_FLOAT_EQ(instance.GetFloat("gloss"), 0.25f) << "the instance starts as a copy";
    // Changes a colour, a named float and a flag, so that each kind of state is checked for
    // leaking back into stone.
    instance.SetBaseColour({0, 0, 1, 1});
    instance.SetFloat("gloss", 0.9f);
    instance.SetTransparent(true);

    EXPECT_EQ(stone->baseColour(), glm::vec4(0.5f, 0.5f, 0.5f, 1));
    EXPECT_FLOAT_EQ(stone->GetFloat("gloss"), 0.25f);
    EXPECT_FALSE(stone->isTransparent());
    EXPECT_EQ(a.sharedMaterial(), stone);
    EXPECT_EQ(b.drawnMaterial(), stone);
    EXPECT_FALSE(b.hasMaterialInstance());

    // Edits of the shared material no longer reach the instance.
    stone->SetFloat("gloss", 0.5f);
    EXPECT_FLOAT_EQ(instance.GetFloat("gloss"), 0.9f);

    engine.Step(kDt);
    for (const engine::Drawable& d : world().drawables()) {
        if (d.rendererId == a.InstanceId()) {
            // The list must carry the instance, whose blue differs from stone's grey; the other
            // renderer still points at stone itself.
            EXPECT_EQ(d.material->baseColour(), glm::vec4(0, 0, 1, 1));
        } else {
            EXPECT_EQ(d.material, stone);
        }
    }

    // Assigning a shared material discards the instance, so the reference taken above is not used
    // after this.
    a.SetSharedMaterial(paint);
    EXPECT_FALSE(a.hasMaterialInstance());
    EXPECT_EQ(a.drawnMaterial(), paint);
}

TEST_F(RenderWorldTest, MaterialOfARendererWithoutSharedMaterialIsAFreshInstance) {
    MeshRenderer& r = Make("bare", box, nullptr);
    // There is nothing to copy from, so the instance starts as a new material, and the shared one
    // stays null.
    r.material().SetBaseColour({1, 1, 0, 1});
    EXPECT_EQ(r.sharedMaterial(), nullptr);
    ASSERT_NE(r.drawnMaterial(), nullptr);
    EXPECT_EQ(r.drawnMaterial()->baseColour(), glm::vec4(1, 1, 0, 1));
}

TEST_F(RenderWorldTest, MalformedMeshIsRefusedAndTheOldOneKept) {
    MeshRenderer& r = Make("crate", box, stone);
    engine::Mesh broken = engine::MakeBox({1, 1, 1});
    broken.name = "crooked";
    // Leaves the mesh with one normal too few for its vertices, which is what gets it refused.
    broken.normals.pop_back();
    // Must exist before SetMesh runs, or the error would be logged with nothing capturing it.
    engine::LogCapture log;
    r.SetMesh(engine::ShareMesh(broken));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "crooked"));
    EXPECT_EQ(r.mesh(), box);
}

TEST(MaterialProperties, UnsetPropertiesReadAsTheFallback) {
    Material m("floor");
    EXPECT_FALSE(m.HasFloat("fade"));
    EXPECT_FLOAT_EQ(m.GetFloat("fade", 0.75f), 0.75f);
    // Zero counts as a set value: from now on the fallback of 0.75 no longer applies.
    m.SetFloat("fade", 0.0f);
    EXPECT_TRUE(m.HasFloat("fade"));
    EXPECT_FLOAT_EQ(m.GetFloat("fade", 0.75f), 0.0f);
    EXPECT_FALSE(m.HasColour("fade")) << "floats and colours are separate";
    m.SetColour("emission", {0, 1, 0, 1});
    EXPECT_EQ(m.GetColour("emission"), glm::vec4(0, 1, 0, 1));
    EXPECT_EQ(m.GetColour("rim", glm::vec4(1)), glm::vec4(1));

    const std::uint64_t before = m.version();
    m.SetDoubleSided(true);
    // Only the rise is checked, not its size, so callers should compare versions and not count
    // edits.
    EXPECT_GT(m.version(), before);
    EXPECT_TRUE(m.isDoubleSided());
}

// The kept draw list after a change, drawn in the next frame, must be the list a full rebuild
// makes from the same renderers: same order, batches, poses, bounds, materials and shadows.
struct KeptListCase {
    const char* label;
    // The three form a chain, shelf over crate over lamp, each with a renderer. A fourth renderer
    // outside the chain brings a full list to 4.
    std::function<void(GameObject& shelf, MeshRenderer& crate, MeshRenderer& lamp)> change;
    std::size_t refreshed; // drawables whose matrix the frame refreshed (all of them on a rebuild)
};

TEST_F(RenderWorldTest, TheKeptDrawListMatchesAFullRebuildAfterEveryChange) {
    auto glass = std::make_shared<Material>("glass");
    // Moving things refreshes only the affected part of the chain. A change of material, mesh,
    // shadow or visibility rebuilds the list, so the count is then its new length: 4, 3 with the
    // crate off, or 1 with the whole chain inactive.
    const KeptListCase cases[] = {
        {"nothing", [](GameObject&, MeshRenderer&, MeshRenderer&) {}, 0},
        {"the same position again",
         [](GameObject& shelf, MeshRenderer&, MeshRenderer&) {
             // Equal to the position given during setup, so writing it again must not count as a
             // move.
             shelf.transform().SetPosition({3, 0, 0});
         },
         0},
        {"the parent moved",
         [](GameObject& shelf, MeshRenderer&, MeshRenderer&) {
             shelf.transform().SetPosition({4, 1, 0});
         },
         3},
        {"the parent turned",
         [](GameObject& shelf, MeshRenderer&, MeshRenderer&) {
             shelf.transform().SetEulerAngles({0, 30, 0});
         },
         3},
        {"a child grew (and its child with it)",
         [](GameObject&, MeshRenderer& crate, MeshRenderer&) {
             crate.transform().SetLocalScale({2, 2, 2});
         },
         2},
        {"a grandchild moved",
         [](GameObject&, MeshRenderer&, MeshRenderer& lamp) {
             lamp.transform().SetLocalPosition({0, 3, 0});
         },
         1},
        {"re-parented in place",
         [](GameObject&, MeshRenderer&, MeshRenderer& lamp) { lamp.transform().SetParent(nullptr, false); },
         1},
        {"its own material", [](GameObject&, MeshRenderer& crate, MeshRenderer&) { crate.material(); }, 4},
        {"another material",
         [&](GameObject&, MeshRenderer& crate, MeshRenderer&) { crate.SetSharedMaterial(glass); }, 4},
        {"the material turned transparent",
         [](GameObject&, MeshRenderer& crate, MeshRenderer&) {
             // The material is edited in place while the renderer keeps the same pointer, so the
             // list has to notice a change inside the material. The cast is needed because the
             // shared material is handed out as const.
             std::const_pointer_cast<Material>(crate.sharedMaterial())->SetTransparent(true);
         },
         4},
        {"another mesh", [&](GameObject&, MeshRenderer& crate, MeshRenderer&) { crate.SetMesh(ball); }, 4},
        {"no shadow", [](GameObject&, MeshRenderer& crate, MeshRenderer&) { crate.SetCastsShadow(false); },
         4},
        {"switched off", [](GameObject&, MeshRenderer& crate, MeshRenderer&) { crate.SetEnabled(false); }, 3},
        {"the parent deactivated",
         [](GameObject& shelf, MeshRenderer&, MeshRenderer&) { shelf.SetActive(false); }, 1},
    };
    for (const KeptListCase& c : cases) {
        SCOPED_TRACE(c.label);
        // A new engine for each case keeps leftovers of the previous one out of the counts.
        engine::Engine e;
        auto& w = e.System<RenderWorld>();
        // Each object gets its own copy of stone, so the case that edits the crate's material
        // touches no other renderer and no later case.
        auto make = [&](const char* name, GameObject* parent) -> MeshRenderer& {
            return e.activeScene()
                .CreateObject(name, parent)
                .AddComponent<MeshRenderer>(box, std::make_shared<Material>(*stone));
        };
        MeshRenderer& shelfRenderer = make("shelf", nullptr);
        GameObject& shelf = shelfRenderer.gameObject();
        shelf.transform().SetPosition({3, 0, 0});
        MeshRenderer& crate = make("crate", &shelf);
        crate.transform().SetLocalPosition({0, 1, 0});
        MeshRenderer& lamp = make("lamp", &crate.gameObject());
        lamp.transform().SetLocalPosition({1, 1, 0});
        make("witness", nullptr).transform().SetPosition({-5, 0, 0});
        e.Step(kDt);
        // The first step builds the list; the second has nothing left to do and gives the baseline
        // of 0.
        e.Step(kDt);
        EXPECT_EQ(w.refreshedLastFrame(), 0u) << "a still frame refreshes nothing";

        c.change(shelf, crate, lamp);
        e.Step(kDt);
        EXPECT_EQ(w.refreshedLastFrame(), c.refreshed);
        // Copied, because Rebuild below replaces the contents of the world's list.
        const std::vector<engine::Drawable> kept = w.drawables();
        std::vector<std::pair<std::size_t, std::size_t>> keptBatches;
        for (const engine::DrawBatch& b : w.batches()) {
            keptBatches.emplace_back(b.first, b.count);
        }
        // Runs on the same scene with no step in between, so any difference comes from how the
        // list was kept.
        w.Rebuild();
        ASSERT_EQ(kept.size(), w.drawables().size());
        for (std::size_t i = 0; i < kept.size(); ++i) {
            const engine::Drawable& a = kept[i];
            const engine::Drawable& b = w.drawables()[i];
            EXPECT_EQ(a.rendererId, b.rendererId) << i;
            EXPECT_EQ(a.mesh, b.mesh) << i;
            EXPECT_EQ(a.material, b.material) << i;
            EXPECT_EQ(a.castsShadow, b.castsShadow) << i;
            // Compared without a tolerance: a refreshed matrix must equal the rebuilt one exactly.
            EXPECT_EQ(a.localToWorld, b.localToWorld) << i;
            EXPECT_EQ(a.worldBounds.min, b.worldBounds.min) << i;
            EXPECT_EQ(a.worldBounds.max, b.worldBounds.max) << i;
        }
        std::vector<std::pair<std::size_t, std::size_t>> rebuiltBatches;
        for (const engine::DrawBatch& b : w.batches()) {
            rebuiltBatches.emplace_back(b.first, b.count);
        }
        EXPECT_EQ(keptBatches, rebuiltBatches);
        // And the next frame, with nothing changed, does no work.
        e.Step(kDt);
        // This also requires that Rebuild leaves nothing marked as changed.
        EXPECT_EQ(w.refreshedLastFrame(), 0u);
    }
}

} // namespace
