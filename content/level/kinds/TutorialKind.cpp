/*
 * Turns a tutorial node into a component wired to seven other nodes of the level. Work happens in
 * three steps: reading collects the names, building adds the component with its skip flag, and a
 * deferred action looks the names up and fills in the pointers. Until that last step has run, the
 * component's links are not set by this code.
 */
#include "content/level/kinds/TutorialKind.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/cells/Cell.h"
#include "game/level/LevelBuild.h"
#include "game/prisoners/PrisonerSpawner.h"
#include "game/tutorial/NavMeshPointer.h"
#include "game/tutorial/Tutorial.h"
#include "game/tutorial/TutorialArrow.h"
#include "game/zones/BuyingZone.h"
#include "game/zones/MoneyKeeper.h"

namespace content {

namespace {

// The component `T` on the node named `name`, or null with an error line.
template <class T> T* Linked(prison::LevelBuild& build, const std::string& name, const char* field) {
    // A missing node and a node without a `T` end the same way: null is returned and one error
    // line gives the name and the field. Building goes on after it.
    engine::GameObject* object = build.Find(name);
    T* found = object != nullptr ? object->GetComponent<T>() : nullptr;
    if (found == nullptr) {
        engine::Log::Error(std::string("tutorial: \"") + name + "\" (" + field + ") has no such component");
    }
    return found;
}

} // namespace

// "tutorial": the scripted first run (saveable: no). Fields, each naming another node:
// "tutorialArrow", "startMoneyKeeper" (a cash pile used only for the start money),
// "firstCellBZ" (the first cell's buying zone), "navMeshPointer", "prisonerSpawner", "firstCell",
// "receptionMoneyKeeper"; "skipTutorial" (false).
prison::LevelKind TutorialKind() {
    return {.saveableTag = "", .read = [](prison::LevelNodeReader& node) -> prison::LevelNodeBuilder {
                const bool skip = node.json.Bool("skipTutorial", false);
                const std::string arrow = node.Reference("tutorialArrow");
                const std::string startPile = node.Reference("startMoneyKeeper");
                const std::string firstZone = node.Reference("firstCellBZ");
                const std::string pointer = node.Reference("navMeshPointer");
                const std::string spawner = node.Reference("prisonerSpawner");
                const std::string firstCell = node.Reference("firstCell");
                const std::string receptionPile = node.Reference("receptionMoneyKeeper");
                // The names are copied into the builder and again into the deferred action, as
                // each outlives the scope it was made in.
                return [=](prison::LevelBuild& build, engine::GameObject& object) {
                    auto& tutorial = object.AddComponent<prison::Tutorial>();
                    tutorial._skipTutorial = skip;
                    engine::Ref<prison::Tutorial> made(&tutorial);
                    // The links wait because a named node may be built after this one. `build` is
                    // captured by reference, so it must still exist when the deferred actions run;
                    // the component is held through a Ref and checked, in case it is gone by then.
                    build.Defer([=, &build] {
                        prison::Tutorial* t = made.Get();
                        if (t == nullptr) {
                            return;
                        }
                        // Each lookup stands alone: one that fails leaves its own field null and
                        // the others are still made.
                        t->_tutorialArrow = Linked<prison::TutorialArrow>(build, arrow, "tutorialArrow");
                        t->_startMoneyKeeper =
                            Linked<prison::MoneyKeeper>(build, startPile, "startMoneyKeeper");
                        t->_firstCellBZ = Linked<prison::BuyingZone>(build, firstZone, "firstCellBZ");
                        t->_navMeshPointer = Linked<prison::NavMeshPointer>(build, pointer, "navMeshPointer");
                        t->_prisonerSpawner =
                            Linked<prison::PrisonerSpawner>(build, spawner, "prisonerSpawner");
                        t->_firstCell = Linked<prison::Cell>(build, firstCell, "firstCell");
                        t->_receptionMoneyKeeper =
                            Linked<prison::MoneyKeeper>(build, receptionPile, "receptionMoneyKeeper");
                    });
                };
            }};
}

} // namespace content
