/*
 * Turns a JSON node into a tile the player pays for, in three stages. The read function takes the
 * fields out of the JSON, reports faults and returns a builder holding copies. The builder adds
 * the zone, its trigger volume and tile, and the optional confetti and purchase impact, which both
 * point back at the zone. What depends on other objects, the price label and the unlocked node,
 * waits for a deferred step.
 */
#include "content/level/kinds/BuyingZoneKind.h"

#include "content/level/kinds/PaidZoneParts.h"
#include "engine/core/GameObject.h"
#include "engine/render/ParticleSystem.h"
#include "game/level/LevelBuild.h"
#include "game/zones/BuyingZone.h"
#include "game/zones/BuyingZonePurchaseEffects.h"
#include "game/zones/ZoneVisuals.h"

#include <optional>

namespace content {

namespace {

std::optional<Marlin::VibroType> VibroTypeNamed(const std::string& name) {
    // Walks the enum by value, so it relies on Selection being the highest one; a type numbered
    // above it would not be found. The match is exact, including case.
    for (int value = 0; value <= static_cast<int>(Marlin::VibroType::Selection); ++value) {
        const auto type = static_cast<Marlin::VibroType>(value);
        if (Marlin::ToString(type) == name) {
            return type;
        }
    }
    return std::nullopt;
}

// Confetti: one burst of bright flakes thrown up from the tile.
engine::ParticleEmitterDef Confetti() {
    engine::ParticleEmitterDef def;
    // Rate 0 without looping leaves the burst as the only source of flakes, and playOnCreate false
    // keeps the tile quiet when the level loads.
    def.ratePerSecond = 0.0f;
    def.burstCount = 60;
    def.looping = false;
    def.playOnCreate = false;
    def.durationSeconds = 1.5f;
    def.startSize = 0.12f;
    def.colourStart = glm::vec4(1.0f, 0.84f, 0.31f, 1.0f);
    def.colourEnd = glm::vec4(0.2f, 0.78f, 0.35f, 0.0f);
    def.gravity = glm::vec3(0.0f, -6.0f, 0.0f);
    def.shapeAngleDegrees = 35.0f;
    def.shapeRadius = 0.5f;
    return def;
}

} // namespace

// "buyingZone": a paid zone that unlocks an object (saveable, "BuyingZone_"). The shared paid-zone
// fields, and: optional "unlocks" (the node it reveals; it grows out of the floor when bought),
// optional "purchase" {"sound": catalogue id, "haptic": VibroType name} played when bought, and
// "confetti" (true: a burst when bought).
prison::LevelKind BuyingZoneKind() {
    return {
        .saveableTag = "BuyingZone_", .read = [](prison::LevelNodeReader& node) -> prison::LevelNodeBuilder {
            const PaidZoneFields fields = PaidZoneFields::Read(node);
            const std::string unlocks = node.json.Has("unlocks") ? node.Reference("unlocks") : std::string();
            std::string sound;
            Marlin::VibroType haptic = Marlin::VibroType::ImpactMedium;
            bool hasImpact = false;
            if (auto purchase = node.json.Object("purchase", false)) {
                // The presence of "purchase" decides whether the impact component is added,
                // whatever its fields hold.
                hasImpact = true;
                sound = purchase->String("sound");
                const std::string hapticName = purchase->String("haptic", std::string("ImpactMedium"));
                if (auto type = VibroTypeNamed(hapticName)) {
                    haptic = *type;
                } else {
                    // The fault is recorded and reading goes on with haptic still at ImpactMedium,
                    // so later fields are checked in the same run.
                    purchase->Fault("haptic", "unknown haptic type \"" + hapticName + "\"");
                }
            }
            const bool confetti = node.json.Bool("confetti", true);
            // Captures by value, because the builder runs after this read call has returned and
            // its locals are gone.
            return [=](prison::LevelBuild& build, engine::GameObject& object) {
                auto& zone = object.AddComponent<prison::BuyingZone>();
                zone.DefaultCost = fields.price;
                zone.cashTemplate = fields.cashTemplate;
                zone.SetTriggerZone(&AddZoneVolume(object, fields.size));
                prison::BuildPaidZoneTile(zone, object, fields.size, false);
                if (confetti) {
                    object.AddComponent<engine::ParticleSystem>(Confetti());
                    object.AddComponent<prison::BuyingZoneParticle>()._buyingZone = &zone;
                }
                if (hasImpact) {
                    auto& impact = object.AddComponent<prison::BuyingZonePurchasedImpact>();
                    impact._buyingZone = &zone;
                    impact._audioSourceName = sound;
                    impact._vibroType = haptic;
                }
                engine::Ref<prison::BuyingZone> ref(&zone);
                const std::string name = object.name();
                // Holds build by reference, so the LevelBuild must outlive its deferred work; the
                // zone goes through a Ref and is skipped if it has gone by then.
                build.Defer([&build, ref, fields, unlocks, name] {
                    prison::BuyingZone* made = ref.Get();
                    if (made == nullptr) {
                        return;
                    }
                    made->SetProgressView(SpawnPriceLabel(build, *made, fields));
                    if (!unlocks.empty()) {
                        made->SetUnlockedObj(build.Find(unlocks));
                    }
                });
            };
        }};
}

} // namespace content
