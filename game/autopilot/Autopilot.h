#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/autopilot/AutopilotGoal.h"
#include "game/autopilot/WorldReading.h"

#include <functional>
#include <glm/glm.hpp>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace engine {
class Joystick;
}

namespace prison {

class Player;

// Plays the game the way a person does: it reads the world (WorldReading), picks a goal, walks
// there on a navmesh path by pushing the joystick's external input (turned through the main
// camera, as TopDownMovement turns it back), and lets go of the stick in the zone, since standing
// still is what does the work. A goal not reached within kGiveUpSeconds of game time is dropped,
// reported in one log line and left alone for a while. An input source, not game logic: it runs
// before the movement in each frame (its builder gives it a low execution order).
class Autopilot : public engine::Component {
public:
    static constexpr float kGiveUpSeconds = 10.0f;
    // A goal given up waits this long before it is tried again.
    static constexpr float kRetrySeconds = 20.0f;
    // A standing goal (the desk, a counter) yields after this long so that others get a turn.
    static constexpr float kMaxWorkSeconds = 25.0f;

    void Construct(Player& player, engine::Joystick& joystick);
    void InjectDependencies(engine::di::Container& container) override;

    // Replaces the tutorial's goal of the moment (by default the path line's or the arrow's
    // end, WorldReading::TutorialGoal); asked at every decision.
    std::function<std::optional<Goal>()> tutorialGoal;

    // What the player sees of the game; refreshed every few seconds.
    const WorldReading& world() const { return _world; }

    // The goal being walked to or worked at; none while idle.
    const std::optional<Goal>& goal() const { return _goal; }
    // Goals given up so far, in order.
    const std::vector<std::string>& droppedGoals() const { return _dropped; }

protected:
    void OnCreate() override;
    void OnFrame() override;
    void OnDisabled() override;

private:
    void Decide();
    void Choose(const Goal& goal);
    void Drop(const char* why);
    void Steer();
    void Replan();

    engine::Ref<Player> _player;
    engine::Ref<engine::Joystick> _joystick;
    WorldReading _world;
    std::optional<Goal> _goal;
    // Path corners on the ground, from the next one on.
    std::vector<glm::vec2> _path;
    double _goalSince = 0.0;
    double _arrivedAt = -1.0;
    double _nextDecision = 0.0;
    double _nextPlan = 0.0;
    double _nextRefresh = 0.0;
    std::map<std::string, double> _resting; // goal key -> game time it may be tried again
    std::vector<std::string> _dropped;
};

} // namespace prison
