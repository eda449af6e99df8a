#include "content/level/kinds/FreshSaveMoneyKind.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/level/FreshSaveMoney.h"
#include "game/level/LevelBuild.h"
#include "game/zones/MoneyKeeper.h"

namespace content {

// "freshSaveMoney": money a new save finds on a cash pile. Fields: "pile" (a moneyKeeper node),
// "amount" (a positive whole number), "notes" (banknotes the heap shows, 1 or more).
prison::LevelKind FreshSaveMoneyKind() {
    return {.saveableTag = "", .read = [](prison::LevelNodeReader& node) -> prison::LevelNodeBuilder {
                const std::string pile = node.Reference("pile");
                const int amount = node.json.Int("amount", std::nullopt, prison::kPositive);
                const int notes = node.json.Int("notes", 1, prison::kPositive);
                return [=](prison::LevelBuild& build, engine::GameObject& object) {
                    engine::Ref<engine::GameObject> self(&object);
                    build.Defer([&build, self, pile, amount, notes] {
                        engine::GameObject* at = build.Find(pile);
                        auto* keeper = at != nullptr ? at->GetComponent<prison::MoneyKeeper>() : nullptr;
                        if (keeper == nullptr || !self) {
                            engine::Log::Error("freshSaveMoney: \"" + pile + "\" is no cash pile");
                            return;
                        }
                        self->AddComponent<prison::FreshSaveMoney>(*keeper, amount, notes);
                    });
                };
            }};
}

} // namespace content
