/*
 * Builds a jointed humanoid out of primitive meshes as a tree of child objects under a root. The
 * definition is first checked field by field, then Measure turns its proportions into lengths
 * scaled to the asked height, and the builder creates the parts from the pelvis outwards: torso,
 * head and arms hang from it through the torso, legs directly. Each joint object sits at its pivot
 * and its mesh is offset from there, so turning the object bends the body at that point. Meshes
 * and materials are shared through the resource store under names made from their sizes or
 * colours. The rig component is added first because the helpers write joints and anchors into it.
 */
#include "engine/figure/FigureBuilder.h"

#include "engine/core/Engine.h"
#include "engine/core/FailIf.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ProceduralMesh.h"
#include "engine/resources/ResourceStore.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>

namespace engine {
namespace {

// ---------------------------------------------------------------- checking the def

float Checked(const char* field, float value, float fallback, float minimum, float maximum) {
    // Both bounds are inclusive, and the finite test turns away NaN and infinities before they can
    // spread through the measures.
    if (std::isfinite(value) && value >= minimum && value <= maximum) {
        return value;
    }
    Log::Warning(LogTag::Figure, std::string("") + field + " " + std::to_string(value) + " is outside " +
                                     std::to_string(minimum) + ".." + std::to_string(maximum) + "; using " +
                                     std::to_string(fallback));
    // The value is replaced, not clamped: a height of 12 gives the default height and not the
    // limit of 10.
    return fallback;
}

// One bad channel replaces the whole colour, so a result never mixes asked and default channels.
glm::vec4 CheckedColour(const char* field, const glm::vec4& colour, const glm::vec4& fallback) {
    for (int i = 0; i < 4; ++i) {
        WARDEN_FAIL_IF(!std::isfinite(colour[i]) || colour[i] < 0.0f || colour[i] > 1.0f, Warning, Figure,
                       std::string("") + field + " has a channel outside 0..1; using the default", fallback);
    }
    return colour;
}

FigureDef CheckedDef(const FigureDef& in) {
    // A default-constructed definition supplies the fallbacks, so the defaults live in one place.
    const FigureDef d;
    // Starting from a copy carries over the fields without a range, such as hasHair, headwear and
    // flatShaded. A new numeric field also passes through unchecked until it gets a line below.
    FigureDef out = in;
    // The height is absolute; the sizes after it are fractions of the height. Their minimums are
    // above zero, which keeps the sum that Measure divides by above zero.
    out.height = Checked("height", in.height, d.height, 0.2f, 10.0f);
    out.headSize = Checked("headSize", in.headSize, d.headSize, 0.05f, 0.4f);
    out.torsoLength = Checked("torsoLength", in.torsoLength, d.torsoLength, 0.1f, 0.6f);
    out.legLength = Checked("legLength", in.legLength, d.legLength, 0.15f, 0.7f);
    out.armLength = Checked("armLength", in.armLength, d.armLength, 0.15f, 0.6f);
    out.shoulderWidth = Checked("shoulderWidth", in.shoulderWidth, d.shoulderWidth, 0.1f, 0.6f);
    out.hipWidth = Checked("hipWidth", in.hipWidth, d.hipWidth, 0.08f, 0.5f);
    out.bodyDepth = Checked("bodyDepth", in.bodyDepth, d.bodyDepth, 0.05f, 0.4f);
    out.limbThickness = Checked("limbThickness", in.limbThickness, d.limbThickness, 0.02f, 0.15f);
    out.skinColour = CheckedColour("skinColour", in.skinColour, d.skinColour);
    out.shirtColour = CheckedColour("shirtColour", in.shirtColour, d.shirtColour);
    out.trousersColour = CheckedColour("trousersColour", in.trousersColour, d.trousersColour);
    out.shoeColour = CheckedColour("shoeColour", in.shoeColour, d.shoeColour);
    out.hairColour = CheckedColour("hairColour", in.hairColour, d.hairColour);
    out.hatColour = CheckedColour("hatColour", in.hatColour, d.hatColour);
    out.accentColour = CheckedColour("accentColour", in.accentColour, d.accentColour);
    out.eyeColour = CheckedColour("eyeColour", in.eyeColour, d.eyeColour);
    return out;
}

// ---------------------------------------------------------------- measures

// Hair is a slightly larger sphere set up and back from the head's centre.
constexpr float kHairRadius = 1.06f; // of the head radius
constexpr float kHairRaise = 0.14f;  // up and back, of the head radius
constexpr float kNeck = 0.08f;       // gap between torso and head, of the head diameter
// Headwear, of the head radius: centre offsets and radii of cap and helmet.
constexpr float kCapRadius = 1.1f;
constexpr float kCapBack = kCapRadius + 0.05f;
constexpr float kHelmetRadius = 1.18f;
constexpr float kHelmetSetBack = 0.04f;
constexpr float kHelmetBack = kHelmetRadius + kHelmetSetBack;
constexpr float kPelvisPart = 0.28f; // share of the torso length below the waist
constexpr float kFootHeight = 0.09f; // of the leg length
constexpr float kFootLength = 0.28f; // of the leg length
constexpr float kUpperArm = 0.45f;   // of the arm length; lower arm and hand make the rest
// The arm adds up to its full length: 0.45 + 0.37 + 2 x 0.09 for the hand's diameter = 1. Change
// one share and another has to give way.
constexpr float kLowerArm = 0.37f;
constexpr float kHandRadius = 0.09f;

// The measures in m are copied to the rig; the widths and radii beside them serve the builder
// alone.
struct Layout {
    FigureMeasures m;
    float torsoWidth = 0;
    float hipWidth = 0;
    float armRadius = 0;
    float legRadius = 0;
    float footLength = 0;
};

// Expects a checked definition. Joint positions in the result are relative to the parent joint:
// shoulder and headCentre to torso and head, hip to the pelvis.
Layout Measure(const FigureDef& d) {
    const float h = d.height;
    const float headDiameter = d.headSize * h;
    // The hair's top is 0.14 + 1.06 = 1.20 head radii above the head's centre, so it adds 0.20
    // radii to the height. Headwear is not counted.
    const float hair = d.hasHair ? (kHairRaise + kHairRadius - 1.0f) * 0.5f * headDiameter : 0.0f;
    // From the ground up: legs, torso, neck gap, head, hair. With height 1, legs 0.5, torso 0.3,
    // head 0.2 and no hair this is 0.8 + 0.016 + 0.2 = 1.016, so k is about 0.984 and every length
    // shrinks by that factor.
    const float natural = (d.legLength + d.torsoLength) * h + kNeck * headDiameter + headDiameter + hair;
    // Proportions need not add up: the whole figure is scaled to the asked height.
    const float k = h / natural;

    Layout l;
    FigureMeasures& m = l.m;
    const float leg = d.legLength * h * k;
    const float torso = d.torsoLength * h * k;
    const float arm = d.armLength * h * k;
    m.height = h;
    m.headRadius = 0.5f * headDiameter * k;
    m.footHeight = kFootHeight * leg;
    // Thigh and shin share what the foot leaves, so the three add up to the leg: for a leg of 1,
    // 0.455 + 0.455 + 0.09. This is what puts the soles at the root's own height.
    m.upperLeg = 0.5f * (leg - m.footHeight);
    m.lowerLeg = m.upperLeg;
    m.hipHeight = leg;
    m.waistHeight = kPelvisPart * torso;
    m.chestHeight = torso - m.waistHeight;
    m.bodyDepth = d.bodyDepth * h * k;
    m.upperArm = kUpperArm * arm;
    m.lowerArm = kLowerArm * arm;
    m.handRadius = kHandRadius * arm;
    // Measured from the top of the torso, where the head joint sits: the neck gap is 0.16 radii,
    // so the centre is 1.16 radii up.
    m.headCentre = {0.0f, kNeck * 2.0f * m.headRadius + m.headRadius, 0.0f};
    float headBack = d.hasHair ? kHairRaise + kHairRadius : 1.0f; // behind the head's centre, of its radius
    if (d.headwear == FigureHeadwear::Cap) {
        headBack = std::max(headBack, kCapBack);
    } else if (d.headwear == FigureHeadwear::Helmet) {
        headBack = std::max(headBack, kHelmetBack);
    }
    // The larger reach behind the body's middle plane wins, half the torso's depth or the back of
    // the head. With hair and a cap the head's share is max(1.20, 1.15) = 1.20 head radii; with a
    // helmet it is 1.22.
    m.lyingHeight = std::max(0.5f * m.bodyDepth, headBack * m.headRadius);

    l.torsoWidth = d.shoulderWidth * h * k;
    l.hipWidth = d.hipWidth * h * k;
    l.armRadius = 0.5f * d.limbThickness * h * k;
    l.legRadius = 1.25f * l.armRadius;
    // The second term keeps the shoe longer than the leg is thick when short legs meet thick
    // limbs.
    l.footLength = std::max(kFootLength * leg, 2.5f * l.legRadius);
    // The arm's axis lies 0.7 arm radii outside the torso's side, so the arm sinks 0.3 radii into
    // it and no gap shows at the shoulder.
    m.shoulder = {0.5f * l.torsoWidth + 0.7f * l.armRadius, m.chestHeight - 1.2f * l.armRadius, 0.0f};
    // Legs side by side without overlapping, even on narrow hips.
    m.hip = {std::max(0.5f * l.hipWidth - l.legRadius, 1.05f * l.legRadius), 0.0f, 0.0f};
    return l;
}

// ---------------------------------------------------------------- meshes and materials

Mesh Moved(Mesh mesh, const glm::vec3& offset) {
    // A shift leaves normals as they are, but the bounds have to be computed again from the new
    // positions.
    for (glm::vec3& p : mesh.positions) {
        p += offset;
    }
    mesh.RecalculateBounds();
    return mesh;
}

// Both meshes need a normal and a uv for each position, as the arrays are joined end to end and
// share one index.
Mesh Merged(Mesh a, const Mesh& b) {
    // Taken before the append: with 24 vertices in the first mesh, index 0 of the second becomes
    // 24.
    const auto base = static_cast<std::uint32_t>(a.positions.size());
    a.positions.insert(a.positions.end(), b.positions.begin(), b.positions.end());
    a.normals.insert(a.normals.end(), b.normals.begin(), b.normals.end());
    a.uvs.insert(a.uvs.end(), b.uvs.begin(), b.uvs.end());
    for (std::uint32_t i : b.indices) {
        a.indices.push_back(base + i);
    }
    a.RecalculateBounds();
    return a;
}

// A dome: the sphere with everything below `floorY` (from its centre) pressed flat onto it.
Mesh Dome(float radius, float floorY, bool flatShaded) {
    Mesh sphere = MakeSphere(radius, 12, 8);
    for (glm::vec3& p : sphere.positions) {
        p.y = std::max(p.y, floorY);
    }
    // The pressed vertices no longer lie on the sphere, so its normals would light the flat
    // underside as if it were round.
    sphere.RecalculateNormals();
    return flatShaded ? MakeFlatShaded(sphere) : sphere;
}

// A key must hold every value the mesh depends on, or a figure of another size is handed the wrong
// shape. Sizes that agree to four decimals share a mesh. For example, "cap" with 0.12 and 0.139,
// smooth, gives figure/cap/0.1200/0.1390/smooth.
std::string Key(const char* part, std::initializer_list<float> sizes, bool flatShaded) {
    std::string key = std::string("figure/") + part;
    char buffer[24];
    for (float s : sizes) {
        std::snprintf(buffer, sizeof buffer, "/%.4f", static_cast<double>(s));
        key += buffer;
    }
    key += flatShaded ? "/flat" : "/smooth";
    return key;
}

// The mesh registered under `key`, made and registered on first use.
std::shared_ptr<const Mesh> SharedMesh(ResourceStore& store, const std::string& key,
                                       const std::function<Mesh()>& make) {
    if (auto found = FindMesh(store, key)) {
        return found;
    }
    Mesh mesh = make();
    // Set before the mesh is moved into its shared form, which is handed out as const.
    mesh.name = key;
    auto shared = ShareMesh(std::move(mesh));
    RegisterMesh(store, key, shared);
    return shared;
}

// Colours that agree to three decimals get the same material object, so changing it at run time
// would recolour every figure that uses it.
std::shared_ptr<Material> SharedMaterial(ResourceStore& store, const glm::vec4& colour) {
    char name[64];
    std::snprintf(name, sizeof name, "figure/material/%.3f-%.3f-%.3f-%.3f", static_cast<double>(colour[0]),
                  static_cast<double>(colour[1]), static_cast<double>(colour[2]),
                  static_cast<double>(colour[3]));
    // The store is asked first, so the material is created and registered on a miss alone.
    if (auto found = store.Load<Material>(name)) {
        return found;
    }
    auto material = std::make_shared<Material>(name, colour);
    material->SetTransparent(colour[3] < 1.0f);
    store.Add<Material>(name, material);
    return material;
}

} // namespace

// ---------------------------------------------------------------- building

// Builds one figure; a friend of FigureRig to fill it in.
class FigureBuilder {
public:
    FigureBuilder(GameObject& root, const FigureDef& def)
        : _root(root), _scene(root.scene()), _store(root.engine().resources()), _def(def),
          _layout(Measure(def)) {}

    FigureRig& Build();

private:
    // The position is relative to the parent, in the parent's axes.
    GameObject& Part(const char* name, GameObject& parent, const glm::vec3& localPosition) {
        GameObject& o = _scene.CreateObject(name, &parent);
        o.transform().SetLocalPosition(localPosition);
        return o;
    }
    MeshRenderer& Draw(GameObject& o, std::shared_ptr<const Mesh> mesh, const glm::vec4& colour) {
        auto& r = o.AddComponent<MeshRenderer>(std::move(mesh), SharedMaterial(_store, colour));
        // Shadows are off for every part; Build turns them back on for the torso, so each figure
        // has one shadow caster.
        r.SetCastsShadow(false);
        return r;
    }
    std::shared_ptr<const Mesh> Capsule(const char* part, float radius, float length, float centreY) {
        // A capsule cannot be shorter than its two round ends. With radius 0.05 and length 0.08
        // the height becomes 0.101; the key uses this corrected height.
        const float height = std::max(length, 2.0f * radius + 1e-3f);
        return SharedMesh(_store, Key(part, {radius, height, centreY}, _def.flatShaded), [&] {
            return Moved(MakeCapsule(radius, height, 8, 2, Options()), {0.0f, centreY, 0.0f});
        });
    }
    std::shared_ptr<const Mesh> RoundedBox(const char* part, const glm::vec3& size, const glm::vec3& centre) {
        // A quarter of the smallest side, so opposite bevels cannot meet. It follows from the size
        // and therefore needs no place in the key.
        const float bevel = 0.25f * std::min({size.x, size.y, size.z});
        return SharedMesh(_store,
                          Key(part, {size.x, size.y, size.z, centre.x, centre.y, centre.z}, _def.flatShaded),
                          [&] { return Moved(MakeRoundedBox(size, bevel, 2, Options()), centre); });
    }
    // Sides and rings are not part of the key, so all calls with the same part name must pass the
    // same counts; otherwise the first one made decides for the rest.
    std::shared_ptr<const Mesh> Sphere(const char* part, float radius, const glm::vec3& centre, int sides,
                                       int rings) {
        return SharedMesh(_store, Key(part, {radius, centre.x, centre.y, centre.z}, _def.flatShaded),
                          [&] { return Moved(MakeSphere(radius, sides, rings, Options()), centre); });
    }
    MeshOptions Options() const { return MeshOptions{.flatShaded = _def.flatShaded}; }

    void BuildHead(GameObject& torso);
    void BuildArm(GameObject& torso, float side);
    void BuildLeg(GameObject& pelvis, float side);
    // Needs _rig to be set and the object already placed, because its current local position is
    // stored as the rest position.
    void Joint(FigureJoint j, GameObject& o) {
        _rig->_joints[FigureRig::Index(j)] = Ref<GameObject>(o);
        _rig->_restPositions[FigureRig::Index(j)] = o.transform().localPosition();
    }

    GameObject& _root;
    Scene& _scene;
    ResourceStore& _store;
    // A reference, so the definition has to outlive the builder.
    const FigureDef& _def;
    Layout _layout;
    FigureRig* _rig = nullptr;
};

FigureRig& FigureBuilder::Build() {
    const FigureMeasures& m = _layout.m;
    // Comes before any part, since Joint and the anchors write through this pointer.
    _rig = &_root.AddComponent<FigureRig>();
    _rig->_def = _def;
    _rig->_measures = m;

    // The pelvis sits at hip height, which equals the leg length, so the root's origin is on the
    // ground between the feet.
    GameObject& pelvis = Part("Pelvis", _root, {0.0f, m.hipHeight, 0.0f});
    Joint(FigureJoint::Pelvis, pelvis);
    const float legRadius = _layout.legRadius;
    // The box runs from one leg radius below the hips up to the waist and so covers the tops of
    // the legs. With waist 0.2 and leg radius 0.05 it is 0.25 high, centred at 0.075, from -0.05
    // to 0.2.
    Draw(pelvis,
         RoundedBox("pelvis", {_layout.hipWidth, m.waistHeight + legRadius, 0.95f * m.bodyDepth},
                    {0.0f, 0.5f * (m.waistHeight - legRadius), 0.0f}),
         _def.trousersColour);
    const float beltHeight = 0.22f * m.waistHeight;
    // The belt's top edge is level with the waist. It is slightly wider and deeper than the
    // pelvis, which keeps the two surfaces from coinciding and flickering.
    GameObject& belt = Part("Belt", pelvis, {});
    Draw(belt,
         RoundedBox("belt", {1.04f * _layout.hipWidth, beltHeight, 1.0f * m.bodyDepth},
                    {0.0f, m.waistHeight - 0.5f * beltHeight, 0.0f}),
         _def.accentColour);

    GameObject& torso = Part("Torso", pelvis, {0.0f, m.waistHeight, 0.0f});
    Joint(FigureJoint::Torso, torso);
    MeshRenderer& chest = Draw(torso,
                               RoundedBox("torso", {_layout.torsoWidth, m.chestHeight, m.bodyDepth},
                                          {0.0f, 0.5f * m.chestHeight, 0.0f}),
                               _def.shirtColour);
    chest.SetCastsShadow(true);
    _rig->_torsoRenderer = Ref<MeshRenderer>(chest);

    // On the figure's left, since -X is left, and centred on the front face, so half its thickness
    // stands out of the chest.
    GameObject& badge = Part("Badge", torso, {});
    Draw(badge,
         RoundedBox("badge", {0.2f * _layout.torsoWidth, 0.16f * m.chestHeight, 0.1f * m.bodyDepth},
                    {-0.22f * _layout.torsoWidth, 0.66f * m.chestHeight, 0.5f * m.bodyDepth}),
         _def.accentColour);

    // Behind the back, as +Z is forward, with a gap of 1% of the figure's height to the torso. As
    // a child of the torso it follows when the figure bends.
    GameObject& carry =
        Part("CarryAnchor", torso, {0.0f, 0.55f * m.chestHeight, -0.5f * m.bodyDepth - 0.01f * m.height});
    _rig->_carryAnchor = Ref<GameObject>(carry);

    BuildHead(torso);
    BuildArm(torso, -1.0f);
    BuildArm(torso, 1.0f);
    BuildLeg(pelvis, -1.0f);
    BuildLeg(pelvis, 1.0f);
    return *_rig;
}

void FigureBuilder::BuildHead(GameObject& torso) {
    const FigureMeasures& m = _layout.m;
    const float r = m.headRadius;
    const glm::vec3 c = m.headCentre;
    // The joint is at the top of the torso and the head's meshes are raised by headCentre, so the
    // head nods about the neck and not about its own middle.
    GameObject& head = Part("Head", torso, {0.0f, m.chestHeight, 0.0f});
    Joint(FigureJoint::Head, head);
    Draw(head, Sphere("head", r, c, 12, 8), _def.skinColour);

    // Eyes show which way a figure faces from the high camera.
    GameObject& eyes = Part("Eyes", head, {});
    // Both eyes go into one mesh and need one renderer. Radius and c.y are enough for the key,
    // since the other coordinates of the centre are zero.
    Draw(eyes,
         SharedMesh(_store, Key("eyes", {r, c.y}, _def.flatShaded),
                    [&] {
                        const Mesh eye = MakeSphere(0.12f * r, 8, 4, Options());
                        // Each eye's centre is about 0.97 radii from the head's centre, just under
                        // the skin, and with its own 0.12 it stands out to about 1.09.
                        return Merged(Moved(eye, c + glm::vec3(-0.36f * r, 0.1f * r, 0.9f * r)),
                                      Moved(eye, c + glm::vec3(0.36f * r, 0.1f * r, 0.9f * r)));
                    }),
         _def.eyeColour);

    if (_def.hasHair) {
        GameObject& hair = Part("Hair", head, {});
        // Shifted back, the hair reaches 1.06 - 0.14 = 0.92 head radii forward, less than the head
        // itself, so the face stays uncovered.
        Draw(hair,
             Sphere("hair", kHairRadius * r, c + glm::vec3(0.0f, kHairRaise * r, -kHairRaise * r), 12, 8),
             _def.hairColour);
    }

    if (_def.headwear == FigureHeadwear::Cap) {
        GameObject& cap = Part("Cap", head, {});
        Draw(cap,
             SharedMesh(_store, Key("cap", {r, c.y}, _def.flatShaded),
                        [&] {
                            // The crown's shift of 0.05 backwards is the one counted in kCapBack.
                            const Mesh crown = Moved(MakeCylinder(kCapRadius * r, 0.45f * r, 12, Options()),
                                                     c + glm::vec3(0.0f, 1.0f * r, -0.05f * r));
                            const Mesh brim = Moved(MakeBox({1.25f * r, 0.08f * r, 0.7f * r}, Options()),
                                                    c + glm::vec3(0.0f, 0.8f * r, 1.0f * r));
                            return Merged(crown, brim);
                        }),
             _def.hatColour);
    } else if (_def.headwear == FigureHeadwear::Helmet) {
        GameObject& helmet = Part("Helmet", head, {});
        Draw(helmet,
             SharedMesh(_store, Key("helmet", {r, c.y}, _def.flatShaded),
                        [&] {
                            // The dome is flat at 0.21 and raised by 0.12, so its rim lies 0.33
                            // head radii above the head's centre, clear of the eyes at 0.1.
                            return Moved(Dome(kHelmetRadius * r, 0.21f * r, _def.flatShaded),
                                         c + glm::vec3(0.0f, 0.12f * r, -kHelmetSetBack * r));
                        }),
             _def.hatColour);
        // A separate object because it takes another colour. Its parent, the helmet, has no
        // offset, so positions still count from the head joint.
        GameObject& visor = Part("Visor", helmet, {});
        Draw(visor,
             SharedMesh(_store, Key("visor", {r, c.y}, _def.flatShaded),
                        [&] {
                            return Moved(MakeBox({1.3f * r, 0.1f * r, 0.4f * r}, Options()),
                                         c + glm::vec3(0.0f, 0.38f * r, 1.05f * r));
                        }),
             _def.accentColour);
    }
}

// Side is -1 for left and 1 for right. It mirrors the shoulder's position alone: the shapes are
// symmetric, so both arms use the same meshes.
void FigureBuilder::BuildArm(GameObject& torso, float side) {
    const FigureMeasures& m = _layout.m;
    const bool right = side > 0;
    const float r = _layout.armRadius;
    GameObject& upper = Part(right ? "RightUpperArm" : "LeftUpperArm", torso,
                             {side * m.shoulder.x, m.shoulder.y, m.shoulder.z});
    Joint(right ? FigureJoint::RightUpperArm : FigureJoint::LeftUpperArm, upper);
    // The extra 1.6 radii let the capsule run 0.8 past the shoulder and the elbow. It overlaps the
    // lower arm there, so no gap opens when the elbow bends.
    Draw(upper, Capsule("upperArm", r, m.upperArm + 1.6f * r, -0.5f * m.upperArm), _def.shirtColour);

    GameObject& lower = Part(right ? "RightLowerArm" : "LeftLowerArm", upper, {0.0f, -m.upperArm, 0.0f});
    Joint(right ? FigureJoint::RightLowerArm : FigureJoint::LeftLowerArm, lower);
    Draw(lower, Capsule("lowerArm", 0.9f * r, m.lowerArm + 1.4f * r, -0.5f * m.lowerArm), _def.skinColour);

    GameObject& hand = Part(right ? "RightHand" : "LeftHand", lower, {0.0f, -m.lowerArm, 0.0f});
    Joint(right ? FigureJoint::RightHand : FigureJoint::LeftHand, hand);
    // The ball hangs one radius below the wrist, so its top touches the joint and its lowest point
    // ends the arm.
    Draw(hand, Sphere("hand", m.handRadius, {0.0f, -m.handRadius, 0.0f}, 8, 6), _def.skinColour);
    if (right) {
        // At the middle of the right hand; the left hand has no anchor.
        _rig->_handAnchor = Ref<GameObject>(Part("HandAnchor", hand, {0.0f, -m.handRadius, 0.0f}));
    }
}

void FigureBuilder::BuildLeg(GameObject& pelvis, float side) {
    const FigureMeasures& m = _layout.m;
    const bool right = side > 0;
    const float r = _layout.legRadius;
    // Thigh, shin and foot each hang from the end of the one before, so turning an upper joint
    // carries the rest of the leg along.
    GameObject& upper = Part(right ? "RightUpperLeg" : "LeftUpperLeg", pelvis, {side * m.hip.x, 0.0f, 0.0f});
    Joint(right ? FigureJoint::RightUpperLeg : FigureJoint::LeftUpperLeg, upper);
    Draw(upper, Capsule("upperLeg", r, m.upperLeg + 1.6f * r, -0.5f * m.upperLeg), _def.trousersColour);

    GameObject& lower = Part(right ? "RightLowerLeg" : "LeftLowerLeg", upper, {0.0f, -m.upperLeg, 0.0f});
    Joint(right ? FigureJoint::RightLowerLeg : FigureJoint::LeftLowerLeg, lower);
    // The shin ends above the sole so the shoes alone touch the ground.
    const float shinOverhang = std::min(0.45f * r, 0.5f * m.footHeight);
    // The overhang is added at both ends to keep the mesh centred between knee and ankle. With r
    // 0.08 and foot height 0.04 it is min(0.036, 0.02) = 0.02, leaving the shin 0.02 above the
    // ground.
    Draw(lower, Capsule("lowerLeg", 0.9f * r, m.lowerLeg + 2.0f * shinOverhang, -0.5f * m.lowerLeg),
         _def.trousersColour);

    GameObject& foot = Part(right ? "RightFoot" : "LeftFoot", lower, {0.0f, -m.lowerLeg, 0.0f});
    Joint(right ? FigureJoint::RightFoot : FigureJoint::LeftFoot, foot);
    // Moved forward by 0.22 of its length, the shoe has 0.28 of it behind the ankle and 0.72 in
    // front.
    Draw(foot,
         RoundedBox("foot", {2.1f * r, m.footHeight, _layout.footLength},
                    {0.0f, -0.5f * m.footHeight, 0.22f * _layout.footLength}),
         _def.shoeColour);
}

FigureRig& BuildFigure(GameObject& root, const FigureDef& def) {
    // A root carries one figure: a second call returns the existing rig and ignores the new
    // definition.
    WARDEN_FAIL_IF(FigureRig* existing = root.GetComponent<FigureRig>(), Error, Figure,
                   "'" + root.name() + "' already has a figure; it is kept as it is", *existing);
    // The checked copy is a temporary that lives until this statement ends, which covers the
    // builder's reference to it; the rig keeps its own copy.
    return FigureBuilder(root, CheckedDef(def)).Build();
}

} // namespace engine
