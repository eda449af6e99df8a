/*
 * Builds the zones' looks from coloured boxes in code. Meshes and materials are made on first
 * request, kept in the engine's resource store under a name and shared from then on. Flat pieces
 * are unit boxes scaled to size by AddBlock(), while the banknote has a mesh of its own that
 * serves both the registered template and the notes of a heap. Heights are staggered by
 * millimetres so that overlapping pieces do not share a top surface.
 */
#include "game/zones/ZoneVisuals.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ProceduralMesh.h"
#include "engine/resources/ResourceStore.h"
#include "game/presentation/HexColour.h"
#include "game/zones/Cash.h"
#include "game/zones/CollectAnimation.h"
#include "game/zones/MoneyKeeper.h"
#include "game/zones/PaidZoneFloorView.h"
#include "game/zones/TackingMoneyZone.h"

#include <cstdio>

namespace prison {

namespace {

constexpr glm::vec4 kNote = HexColour(0x3DBB5C);
constexpr glm::vec4 kNoteBand = HexColour(0x2A8F45);
constexpr glm::vec4 kMat = HexColour(0xF2C94C);
constexpr glm::vec4 kMatInk = HexColour(0xC9A227);
constexpr glm::vec4 kBuying = HexColour(0x34C759, 0.4f);
constexpr glm::vec4 kBuyingFill = HexColour(0x34C759, 0.85f);
constexpr glm::vec4 kUpgrade = HexColour(0x2F80ED, 0.4f);
constexpr glm::vec4 kUpgradeFill = HexColour(0x2F80ED, 0.85f);
constexpr glm::vec4 kRim{1.0f, 1.0f, 1.0f, 0.95f};

// Bundle: 0.5 m long, 0.25 m wide, 0.12 m thick.
constexpr glm::vec3 kBanknoteSize{0.5f, 0.12f, 0.25f};

// Blocks of all sizes share this one mesh and differ only in scale and material.
std::shared_ptr<const engine::Mesh> UnitBox(engine::Engine& engine) {
    static const std::string kName = "prison/zones/box";
    engine::ResourceStore& store = engine.resources();
    if (auto mesh = engine::FindMesh(store, kName)) {
        return mesh;
    }
    engine::Mesh built = engine::MakeBox(glm::vec3(1.0f), {.flatShaded = true});
    built.name = kName;
    auto mesh = engine::ShareMesh(std::move(built));
    engine::RegisterMesh(store, kName, mesh);
    return mesh;
}

// The colour itself is the key, so opaque white is stored as
// "prison/zones/1.000,1.000,1.000,1.000" and colours equal to three decimals get the same
// material. Changing a returned material therefore changes every block that uses it.
std::shared_ptr<engine::Material> ColourMaterial(engine::Engine& engine, glm::vec4 colour) {
    char key[64];
    std::snprintf(key, sizeof(key), "prison/zones/%.3f,%.3f,%.3f,%.3f", colour.x, colour.y, colour.z,
                  colour.w);
    engine::ResourceStore& store = engine.resources();
    if (auto material = store.Load<engine::Material>(key)) {
        return material;
    }
    auto material = std::make_shared<engine::Material>(key, colour);
    // An alpha below 1 makes the material transparent, which includes the rim at 0.95.
    material->SetTransparent(colour.w < 1.0f);
    store.Add(key, material);
    return material;
}

// A box of one colour, sized by its scale: nothing may be parented under it.
engine::GameObject& AddBlock(engine::GameObject& parent, const std::string& name, glm::vec3 position,
                             glm::vec3 size, glm::vec4 colour, bool castsShadow = false) {
    engine::GameObject& block = parent.scene().CreateObject(name);
    block.SetParent(&parent, false);
    block.transform().SetLocalPosition(position);
    block.transform().SetLocalScale(size);
    auto& renderer = block.AddComponent<engine::MeshRenderer>(UnitBox(parent.engine()),
                                                              ColourMaterial(parent.engine(), colour));
    renderer.SetCastsShadow(castsShadow);
    return block;
}

// One mesh for the bundle and its band (vertex colours), so a banknote is one renderer: piles
// send hundreds of them through the air.
std::shared_ptr<const engine::Mesh> BanknoteMesh(engine::Engine& engine) {
    static const std::string kName = "prison/zones/banknote";
    engine::ResourceStore& store = engine.resources();
    if (auto mesh = engine::FindMesh(store, kName)) {
        return mesh;
    }
    engine::Mesh built = engine::MakeBox(kBanknoteSize, {.flatShaded = true, .vertexColour = kNote});
    // The band is slightly larger than the bundle, 0.1296 m against 0.12 m in height and 0.26 m
    // against 0.25 m in width, so its faces stand clear of the bundle's instead of flickering in
    // the same plane.
    const engine::Mesh band =
        engine::MakeBox(glm::vec3(0.1f, kBanknoteSize.y * 1.08f, kBanknoteSize.z * 1.04f),
                        {.flatShaded = true, .vertexColour = kNoteBand});
    // Must be read before the band's vertices are appended. The band's indices count from 0, so if
    // the bundle has 24 vertices, band index 0 becomes 24.
    const auto offset = static_cast<std::uint32_t>(built.positions.size());
    built.positions.insert(built.positions.end(), band.positions.begin(), band.positions.end());
    built.normals.insert(built.normals.end(), band.normals.begin(), band.normals.end());
    built.colours.insert(built.colours.end(), band.colours.begin(), band.colours.end());
    built.uvs.insert(built.uvs.end(), band.uvs.begin(), band.uvs.end());
    for (std::uint32_t index : band.indices) {
        built.indices.push_back(index + offset);
    }
    // The band reaches past the bundle, so the bounds from the first box no longer fit.
    built.RecalculateBounds();
    built.name = kName;
    auto mesh = engine::ShareMesh(std::move(built));
    engine::RegisterMesh(store, kName, mesh);
    return mesh;
}

// The banknote: its mesh, the Cash and its flight on one object.
void BuildBanknote(engine::GameObject& root) {
    // The material is plain white because the greens are in the mesh's vertex colours; all notes
    // can then share it.
    auto& renderer = root.AddComponent<engine::MeshRenderer>(BanknoteMesh(root.engine()),
                                                             ColourMaterial(root.engine(), glm::vec4(1.0f)));
    renderer.SetCastsShadow(true);
    root.AddComponent<CollectAnimation>();
    root.AddComponent<Cash>();
}

} // namespace

std::vector<std::pair<std::string, std::function<void(engine::GameObject&)>>> ZoneTemplateBuilders() {
    return {{zone_templates::kBanknote, BuildBanknote}};
}

void RegisterZoneTemplates(engine::Engine& engine) {
    // The list is a temporary made for this loop, so its builders can be moved out.
    for (auto& [name, builder] : ZoneTemplateBuilders()) {
        engine.RegisterTemplate(name, std::move(builder));
    }
}

void BuildCashHeap(MoneyKeeper& pile, int models, glm::vec2 matSize) {
    engine::GameObject& root = pile.gameObject();
    AddBlock(root, "Mat", glm::vec3(0.0f, 0.01f, 0.0f), glm::vec3(matSize.x, 0.02f, matSize.y), kMat);
    // The "$" drawn in the mat's corner as two strokes and a bar.
    const glm::vec3 sign(matSize.x * 0.5f - 0.16f, 0.025f, -matSize.y * 0.5f + 0.16f);
    AddBlock(root, "Sign", sign, glm::vec3(0.14f, 0.01f, 0.04f), kMatInk);
    // Slightly thicker than the stroke it crosses, so the two tops do not coincide.
    AddBlock(root, "SignBar", sign, glm::vec3(0.03f, 0.012f, 0.2f), kMatInk);
    constexpr float kLayer = 0.12f;
    // Centres 0.54 m apart in x and 0.28 m in z leave gaps of 0.04 m and 0.03 m between notes.
    const glm::vec2 columns[4] = {{-0.27f, -0.14f}, {0.27f, -0.14f}, {-0.27f, 0.14f}, {0.27f, 0.14f}};
    for (int i = 0; i < models; ++i) {
        const glm::vec2 column = columns[i % 4];
        // The mat's top is at 0.02 and a note's centre half a layer higher. For i = 5 the column
        // is 1 and the layer 1, so y = 0.02 + 0.06 + 0.12 = 0.20.
        const float y = 0.02f + kLayer * 0.5f + kLayer * static_cast<float>(i / 4);
        engine::GameObject& note = root.scene().CreateObject("Cash_" + std::to_string(i + 1));
        note.SetParent(&root, false);
        note.transform().SetLocalPosition(glm::vec3(column.x, y, column.y));
        BuildBanknote(note);
        note.SetActive(false);
    }
    // Comes last, once the notes exist as children of the pile.
    pile.SetupCash();
}

void BuildPaidZoneTile(TackingMoneyZone& zone, engine::GameObject& zoneObject, glm::vec2 size, bool upgrade) {
    // An unscaled parent for the pieces; the coloured block, also named "Tile", is scaled and
    // would distort children.
    engine::GameObject& tileParent = zoneObject.scene().CreateObject("Tile");
    tileParent.SetParent(&zoneObject, false);
    const glm::vec4 colour = upgrade ? kUpgrade : kBuying;
    // The tops rise in steps: tile 0.025, fill 0.035, rim 0.04 and icon 0.045, so the icon stays
    // visible above the growing fill.
    AddBlock(tileParent, "Tile", glm::vec3(0.0f, 0.015f, 0.0f), glm::vec3(size.x, 0.02f, size.y), colour);
    constexpr float kRimWidth = 0.07f;
    // Each rim bar is centred on the tile's edge, so half its width, 0.035 m, lies outside `size`.
    AddBlock(tileParent, "RimNear", glm::vec3(0.0f, 0.03f, -size.y * 0.5f),
             glm::vec3(size.x, 0.02f, kRimWidth), kRim);
    AddBlock(tileParent, "RimFar", glm::vec3(0.0f, 0.03f, size.y * 0.5f), glm::vec3(size.x, 0.02f, kRimWidth),
             kRim);
    AddBlock(tileParent, "RimLeft", glm::vec3(-size.x * 0.5f, 0.03f, 0.0f),
             glm::vec3(kRimWidth, 0.02f, size.y), kRim);
    AddBlock(tileParent, "RimRight", glm::vec3(size.x * 0.5f, 0.03f, 0.0f),
             glm::vec3(kRimWidth, 0.02f, size.y), kRim);
    // The icon: an up arrow on upgrade tiles, a plus on buying tiles.
    const float icon = std::min(size.x, size.y) * 0.34f;
    // The arrow points along +z: its stem is shortened and moved back to make room for the head,
    // whose two bars are turned by opposite angles to meet at the tip.
    AddBlock(tileParent, "IconStem", glm::vec3(0.0f, 0.035f, upgrade ? -icon * 0.15f : 0.0f),
             glm::vec3(icon * 0.22f, 0.02f, icon * (upgrade ? 0.7f : 1.0f)), kRim);
    if (upgrade) {
        AddBlock(tileParent, "IconHeadLeft", glm::vec3(-icon * 0.17f, 0.035f, icon * 0.25f),
                 glm::vec3(icon * 0.5f, 0.02f, icon * 0.2f), kRim)
            .transform()
            .SetLocalEulerAngles(glm::vec3(0.0f, -40.0f, 0.0f));
        AddBlock(tileParent, "IconHeadRight", glm::vec3(icon * 0.17f, 0.035f, icon * 0.25f),
                 glm::vec3(icon * 0.5f, 0.02f, icon * 0.2f), kRim)
            .transform()
            .SetLocalEulerAngles(glm::vec3(0.0f, 40.0f, 0.0f));
    } else {
        AddBlock(tileParent, "IconBar", glm::vec3(0.0f, 0.035f, 0.0f), glm::vec3(icon, 0.02f, icon * 0.22f),
                 kRim);
    }
    // On a 2 m tile the full fill measures 1.72 m, leaving 0.14 m on each side, clear of the rim.
    const float inner = 0.86f;
    engine::GameObject& fill =
        AddBlock(tileParent, "Fill", glm::vec3(0.0f, 0.025f, 0.0f), glm::vec3(size.x * inner, 0.02f, 0.001f),
                 upgrade ? kUpgradeFill : kBuyingFill);
    // The fill starts as a 0.001 m sliver, and the view is given the depth it has when full.
    zoneObject.AddComponent<PaidZoneFloorView>(zone, tileParent, fill, size.y * inner);
}

} // namespace prison
