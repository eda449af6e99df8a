#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/event/Event.h"
#include "engine/ui/Image.h"

namespace sandbox {

struct ZoneProgressDef {
    float radius = 1.5f;        // metres, on the ground around the zone object
    float fillSeconds = 1.5f;   // standing still inside fills the ring this fast
    float drainSeconds = 0.75f; // outside, a part-filled ring empties this fast
};

// A work zone: while the watched object stands inside, the ring image's fill grows; when full,
// `completed` is raised and the ring starts again. Outside, the ring drains. The zone is the
// object's position, the ring any filled image.
class ZoneProgress : public engine::Component {
public:
    ZoneProgress(engine::GameObject& watched, engine::Image& ring, const ZoneProgressDef& def)
        : _watched(watched), _ring(ring), _def(def) {}

    float progress() const { return _progress; }
    bool isOccupied() const { return _occupied; }
    int completions() const { return _completions; }
    engine::Event<> completed;

protected:
    void OnCreate() override;
    void OnFrame() override;

private:
    engine::Ref<engine::GameObject> _watched;
    engine::Ref<engine::Image> _ring;
    ZoneProgressDef _def;
    float _progress = 0;
    bool _occupied = false;
    int _completions = 0;
};

} // namespace sandbox
