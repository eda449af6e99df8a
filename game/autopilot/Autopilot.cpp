/*
 * Picks one goal at a time and pushes the joystick until the player stands in its zone. OnFrame
 * rereads the world now and then, lets Decide keep or change the goal, and has Steer set the stick
 * every frame. Choose restarts the goal's clocks and plans a path; Steer follows that path, notes
 * the arrival and calls Drop when the walk takes too long. Goals given up or yielded go into
 * _resting with the game time they may return, and Decide leaves them out until then.
 */
#include "game/autopilot/Autopilot.h"

#include "engine/camera/Camera.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/di/Container.h"
#include "engine/nav/NavigationSystem.h"
#include "engine/ui/Joystick.h"
#include "game/autopilot/StickDirection.h"
#include "game/player/Player.h"

#include <algorithm>

namespace prison {
namespace {

constexpr double kDecisionSeconds = 0.25;
constexpr double kPlanSeconds = 1.0;
constexpr double kRefreshSeconds = 10.0;
// A standing goal that yielded waits this long before it is taken up again.
constexpr double kYieldSeconds = 5.0;
// A path corner counts as passed this close, metres.
constexpr float kCornerReach = 0.3f;
// Targets on another floor than this far up or down are not reached.
constexpr float kFloorGap = 1.0f;

// Only these kinds yield after kMaxWorkSeconds in Decide. The others are held until they close,
// are overtaken or are dropped.
bool StandingKind(GoalKind kind) {
    return kind == GoalKind::Reception || kind == GoalKind::Serve;
}

// Kinds that take over from whatever else is being done.
bool Urgent(GoalKind kind) {
    return kind == GoalKind::Tutorial || kind == GoalKind::Escape;
}

} // namespace

void Autopilot::Construct(Player& player, engine::Joystick& joystick) {
    _player = &player;
    _joystick = &joystick;
}

void Autopilot::InjectDependencies(engine::di::Container& container) {
    container.Call(*this, &Autopilot::Construct);
}

void Autopilot::OnCreate() {
    _world.Refresh(gameObject().scene());
    _nextRefresh = time().time + kRefreshSeconds;
}

void Autopilot::OnDisabled() {
    // Clears the last push, which nothing here would take back once OnFrame stops running.
    if (engine::Joystick* stick = _joystick.Get()) {
        stick->SetExternalInput(glm::vec2(0.0f));
    }
}

void Autopilot::OnFrame() {
    const Player* player = _player.Get();
    engine::Joystick* stick = _joystick.Get();
    if (player == nullptr || stick == nullptr) {
        return;
    }
    const double now = time().time;
    if (now >= _nextRefresh) {
        _world.Refresh(gameObject().scene());
        _nextRefresh = now + kRefreshSeconds;
    }
    // With a goal the choice is looked at four times a second; without one, on every frame, so a
    // new goal is taken up at once.
    if (now >= _nextDecision || !_goal) {
        Decide();
        _nextDecision = now + kDecisionSeconds;
    }
    Steer();
}

void Autopilot::Decide() {
    const Player* player = _player.Get();
    const double now = time().time;
    // When tutorialGoal is set its answer stands, even an empty one: the world's own tutorial goal
    // is then not asked for.
    std::optional<Goal> tutorial = tutorialGoal ? tutorialGoal() : _world.TutorialGoal(*player);
    std::vector<Goal> goals = _world.OpenGoals(*player, tutorial ? &*tutorial : nullptr);
    // Entries stay in _resting after they run out; comparing the times is what lets the goal back
    // in.
    std::erase_if(goals, [&](const Goal& goal) {
        const auto resting = _resting.find(goal.key);
        return resting != _resting.end() && now < resting->second;
    });

    if (_goal) {
        const auto same =
            std::find_if(goals.begin(), goals.end(), [&](const Goal& g) { return g.key == _goal->key; });
        if (same == goals.end()) {
            _goal.reset(); // done, or no longer open
        } else {
            // The target may have moved under the same key. Steer measures the distance to the new
            // place at once, while the path follows at the next replan, at most about a second
            // later.
            _goal->target = same->target;
            // Earlier kinds compare as smaller, so an Escape at the front overtakes a Repair but
            // never a Tutorial. Only the front of the list is looked at.
            const bool overtaken =
                !goals.empty() && Urgent(goals.front().kind) && goals.front().kind < _goal->kind;
            // The list still holds the current goal, so a size above 1 means there is something
            // else to do. Arrived at 100 s, the guard yields at the first decision after 125 s; at
            // 125.1 s the goal rests until 130.1 s.
            const bool tired = StandingKind(_goal->kind) && _arrivedAt >= 0.0 &&
                               now - _arrivedAt > kMaxWorkSeconds && goals.size() > 1;
            if (tired) {
                _resting[_goal->key] = now + kYieldSeconds;
                // Taken out of this list too, or the choice below could pick the same goal
                // straight away.
                goals.erase(same);
                _goal.reset();
            } else if (overtaken) {
                _goal.reset();
            } else {
                // Keeping the goal skips Choose, so its give-up and work clocks run on.
                return;
            }
        }
    }
    if (!goals.empty()) {
        Choose(goals.front());
    }
}

void Autopilot::Choose(const Goal& goal) {
    _goal = goal;
    // Set before Replan, which reads _goal. An _arrivedAt of -1 means not there yet.
    _goalSince = time().time;
    _arrivedAt = -1.0;
    Replan();
}

// Needs a goal, whose key is used for the log and both records before it is reset. A goal that
// fails again after its rest is listed in _dropped again.
void Autopilot::Drop(const char* why) {
    engine::Log::Warning("autopilot: gave up on '" + _goal->key + "': " + why);
    _dropped.push_back(_goal->key);
    _resting[_goal->key] = time().time + kRetrySeconds;
    _goal.reset();
    _path.clear();
}

void Autopilot::Replan() {
    _path.clear();
    _nextPlan = time().time + kPlanSeconds;
    const Player* player = _player.Get();
    if (!_goal || player == nullptr) {
        return;
    }
    const glm::vec2 target(_goal->target.x, _goal->target.z);
    if (const engine::NavMesh* nav = engine().System<engine::NavigationSystem>().navMesh()) {
        const engine::NavPath path = nav->CalculatePath(player->transform().position(), _goal->target);
        // The first corner is where the guard stands.
        for (std::size_t i = 1; i < path.corners.size(); ++i) {
            _path.emplace_back(path.corners[i].x, path.corners[i].z);
        }
    }
    // With no navmesh, no path, or a path ending more than 5 cm short, the target itself becomes
    // the last corner. For a set goal the path is thus never empty, which Steer relies on when it
    // reads the front.
    if (_path.empty() || glm::distance(_path.back(), target) > 0.05f) {
        _path.push_back(target);
    }
}

void Autopilot::Steer() {
    engine::Joystick* stick = _joystick.Get();
    const Player* player = _player.Get();
    if (!_goal || player == nullptr) {
        stick->SetExternalInput(glm::vec2(0.0f));
        return;
    }
    const double now = time().time;
    const glm::vec3 at = player->transform().position();
    const glm::vec2 here(at.x, at.z);
    const glm::vec2 target(_goal->target.x, _goal->target.z);
    const float distance = glm::distance(here, target);
    const bool sameFloor = std::abs(at.y - _goal->target.y) < kFloorGap;
    // Once there, a small push (a prisoner walking by) is walked back only when it leaves the zone.
    const float reach = _arrivedAt >= 0.0 ? _goal->radius * 2.0f : _goal->radius;
    if (sameFloor && distance <= reach) {
        if (_arrivedAt < 0.0) {
            _arrivedAt = now;
        }
        stick->SetExternalInput(glm::vec2(0.0f));
        return;
    }
    if (_arrivedAt < 0.0 && now - _goalSince > kGiveUpSeconds) {
        stick->SetExternalInput(glm::vec2(0.0f));
        Drop("not reached in 10 s");
        return;
    }
    if (now >= _nextPlan || _path.empty()) {
        Replan();
    }
    // The last corner is kept however close it is, so there is still a point to steer to.
    while (_path.size() > 1 && glm::distance(here, _path.front()) < kCornerReach) {
        _path.erase(_path.begin());
    }
    const glm::vec2 gap = _path.front() - here;
    const float length = glm::length(gap);
    // Avoids dividing by a length near zero; written as a negation, it also stops on NaN.
    if (!(length > 1e-4f)) {
        stick->SetExternalInput(glm::vec2(0.0f));
        return;
    }
    // Full speed on the way, slowing down on the last stretch so the guard stops inside the zone.
    const float deflection = _path.size() == 1 ? glm::clamp(distance * 1.5f, 0.15f, 1.0f) : 1.0f;
    const engine::Camera* camera = engine::Camera::Main(engine());
    const glm::quat view =
        camera != nullptr ? camera->transform().rotation() : glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
    stick->SetExternalInput(StickForWorldDirection(view, gap / length * deflection));
}

} // namespace prison
