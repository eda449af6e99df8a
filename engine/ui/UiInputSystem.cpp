/*
 * Turns queued pointer events into handler calls on interface objects, and answers which object
 * lies under a screen point. Events wait in _queue until ReadInput drains them, updates the
 * primary pointer and routes each to Down, Move or Up, which share one PointerState per pressed
 * pointer id. Targets are chosen through Raycast, which reads a cached snapshot of screen boxes
 * and a grid built from the registered canvases. The snapshot is rebuilt lazily: code after which
 * the scene may have changed just clears _snapshotValid, and the next query does the work.
 */
#include "engine/ui/UiInputSystem.h"

#include "engine/core/Engine.h"
#include "engine/core/FailIf.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace engine {
namespace {

// A component takes part by also deriving from the handler type, which the dynamic_cast detects at
// run time.
template <class Handler> bool HasHandler(const GameObject& object) {
    for (const auto& c : object.components()) {
        if (c->isActiveAndEnabled() && dynamic_cast<Handler*>(c.get()) != nullptr) {
            return true;
        }
    }
    return false;
}

// The hit object or its nearest ancestor with an enabled handler of the kind.
template <class Handler> GameObject* FindHandlerObject(GameObject* hit) {
    for (GameObject* o = hit; o != nullptr; o = o->parent()) {
        if (HasHandler<Handler>(*o)) {
            return o;
        }
    }
    return nullptr;
}

// One of the three drag kinds is enough, and the search stops at the nearest such object. Begin,
// drag and end therefore all go to that object, even if a farther ancestor handles a kind it
// lacks.
GameObject* FindDragObject(GameObject* hit) {
    for (GameObject* o = hit; o != nullptr; o = o->parent()) {
        if (HasHandler<BeginDragHandler>(*o) || HasHandler<DragHandler>(*o) ||
            HasHandler<EndDragHandler>(*o)) {
            return o;
        }
    }
    return nullptr;
}

} // namespace

// ---------------------------------------------------------------- front end

void UiInputSystem::SetScreenSize(glm::vec2 pixels) {
    // NaN makes both <= 0 tests false, so the finite test is what catches it.
    WARDEN_FAIL_IF(!std::isfinite(pixels.x) || !std::isfinite(pixels.y) || pixels.x <= 0 || pixels.y <= 0,
                   Warning, UI, "UiInputSystem: screen size must be positive; kept the previous value");
    _screenSize = pixels;
    for (auto& entry : _canvases) {
        if (Canvas* canvas = entry.canvas.Get()) {
            canvas->SetScreenSize(pixels);
        }
    }
}

void UiInputSystem::SetDragThresholdPixels(float pixels) {
    WARDEN_FAIL_IF(!std::isfinite(pixels) || pixels < 0, Warning, UI,
                   "UiInputSystem: drag threshold must be zero or more; kept the previous value");
    _dragThreshold = pixels;
}

void UiInputSystem::PushPointerDown(int pointerId, glm::vec2 screenPixels) {
    Push(PointerAction::Down, pointerId, screenPixels);
}

void UiInputSystem::PushPointerMove(int pointerId, glm::vec2 screenPixels) {
    Push(PointerAction::Move, pointerId, screenPixels);
}

void UiInputSystem::PushPointerUp(int pointerId, glm::vec2 screenPixels) {
    Push(PointerAction::Up, pointerId, screenPixels);
}

void UiInputSystem::Push(PointerAction action, int pointerId, glm::vec2 position) {
    WARDEN_FAIL_IF(!std::isfinite(position.x) || !std::isfinite(position.y), Warning, UI,
                   "UiInputSystem: pointer " + std::to_string(pointerId) +
                       " event with a non-number position dropped");
    _queue.push_back({action, pointerId, position});
}

// ---------------------------------------------------------------- pointer processing

void UiInputSystem::ReadInput(const Time&) {
    // Events pushed by handlers wait for the next frame.
    auto queue = std::move(_queue);
    // A moved-from vector is valid but not guaranteed empty, so it is cleared before handlers can
    // push into it.
    _queue.clear();
    // Both flags describe this step alone. A press and release queued in the same frame leave both
    // set and held false.
    _primary.pressedThisFrame = false;
    _primary.releasedThisFrame = false;
    for (const QueuedPointer& e : queue) {
        // With no primary pointer yet, any pointer qualifies, so the press about to become primary
        // passes the single-touch filter below.
        const bool isPrimary = !_primaryId || *_primaryId == e.pointerId;
        TrackPrimary(e);
        if (!_multiTouch && !isPrimary) {
            continue;
        }
        switch (e.action) {
        case PointerAction::Down:
            Down(e.pointerId, e.position);
            break;
        case PointerAction::Move:
            if (auto it = _pointers.find(e.pointerId); it != _pointers.end()) {
                Move(it->second, e.position);
            }
            // A move with no press is hovering: nothing listens to it.
            break;
        case PointerAction::Up:
            Up(e.pointerId, e.position);
            break;
        }
    }
}

void UiInputSystem::TrackPrimary(const QueuedPointer& e) {
    // Other pointers are ignored while one is primary. If touches 1 and 2 go down and 1 is
    // released, 2 is not promoted, because only a new press makes a pointer primary.
    if (_primaryId && *_primaryId != e.pointerId) {
        return;
    }
    switch (e.action) {
    case PointerAction::Down:
        if (!_primaryId) {
            _primaryId = e.pointerId;
            _primary.pressedThisFrame = true;
            _primary.held = true;
        }
        break;
    case PointerAction::Move:
        break;
    case PointerAction::Up:
        if (_primaryId) {
            _primaryId.reset();
            _primary.releasedThisFrame = true;
            _primary.held = false;
        }
        break;
    }
    // A release has already reset _primaryId here, so the action is tested too; otherwise the
    // release position would be lost. A move with no primary pointer leaves the position as it
    // was.
    if (_primaryId || e.action == PointerAction::Up) {
        _primary.position = e.position;
    }
}

// Calls every enabled handler of the kind on the target; true when any ran.
template <class Handler, class Call> static bool Dispatch(GameObject* target, Call&& call) {
    if (target == nullptr) {
        return false;
    }
    // Collect first: a handler may add, remove or disable components.
    std::vector<Ref<Component>> handlers;
    for (const auto& c : target->components()) {
        if (c->isActiveAndEnabled() && dynamic_cast<Handler*>(c.get()) != nullptr) {
            handlers.emplace_back(c.get());
        }
    }
    bool called = false;
    for (auto& ref : handlers) {
        Component* c = ref.Get();
        // Checked again right before the call, since an earlier handler in the list may have
        // destroyed or disabled this component. Components added meanwhile do not receive the
        // current event.
        if (c != nullptr && c->isActiveAndEnabled()) {
            call(*dynamic_cast<Handler*>(c));
            called = true;
        }
    }
    return called;
}

// Fixes the targets at press time, so the later up and drag calls go to the objects found here
// even after the pointer has slid off them.
void UiInputSystem::Down(int pointerId, glm::vec2 position) {
    // Running the full Up at the last known position gives the first press its closing calls and
    // erases its entry, so the new press starts from a default state.
    if (auto it = _pointers.find(pointerId); it != _pointers.end()) {
        Log::Warning(LogTag::UI, "UiInputSystem: pointer " + std::to_string(pointerId) +
                                     " pressed again without a release; released it first");
        Up(pointerId, it->second.data.position);
    }
    PointerState& pointer = _pointers[pointerId];
    pointer.data.pointerId = pointerId;
    pointer.data.position = position;
    pointer.data.pressPosition = position;

    GameObject* hit = Raycast(position);
    pointer.data.pressedObject = hit;
    // Each kind is resolved on its own and may land on a different ancestor. For a label in a
    // button in a scrolling list, the hit can be the label, the click target the button and the
    // drag target the list.
    pointer.upTarget = FindHandlerObject<PointerUpHandler>(hit);
    pointer.clickTarget = FindHandlerObject<PointerClickHandler>(hit);
    pointer.dragTarget = FindDragObject(hit);
    if (Dispatch<PointerDownHandler>(FindHandlerObject<PointerDownHandler>(hit),
                                     [&](PointerDownHandler& h) { h.OnPointerDown(pointer.data); })) {
        _snapshotValid = false;
    }
}

// Position and delta advance even below the threshold, so the first drag call carries just the
// last step. With a threshold of 10, a press at x = 100 and moves to 106 and 112 do nothing at 6
// pixels, then start the drag at 12 with a delta of 6.
void UiInputSystem::Move(PointerState& pointer, glm::vec2 position) {
    PointerEventData& data = pointer.data;
    if (position == data.position) {
        return;
    }
    data.delta = position - data.position;
    data.position = position;
    if (!data.isDragging) {
        // The comparison is strict: a distance exactly equal to the threshold is still a press. It
        // is measured from the press point, not summed along the path.
        const bool beyond =
            !data.useDragThreshold || glm::length(position - data.pressPosition) > _dragThreshold;
        if (!beyond) {
            return;
        }
        // Set even when there is no drag target, so sliding past the threshold rules out the click
        // in Up regardless.
        data.isDragging = true;
        data.dragObject = pointer.dragTarget;
        if (Dispatch<BeginDragHandler>(data.dragObject.Get(),
                                       [&](BeginDragHandler& h) { h.OnBeginDrag(data); })) {
            _snapshotValid = false;
        }
    }
    // The move that starts a drag also reports it, so one event can cause both the begin and the
    // drag call.
    if (Dispatch<DragHandler>(data.dragObject.Get(), [&](DragHandler& h) { h.OnDrag(data); })) {
        _snapshotValid = false;
    }
}

// The order of calls is move (if any), up, then either end drag or click, never both of the last
// two.
void UiInputSystem::Up(int pointerId, glm::vec2 position) {
    auto it = _pointers.find(pointerId);
    WARDEN_FAIL_IF(it == _pointers.end(), Warning, UI,
                   "UiInputSystem: pointer " + std::to_string(pointerId) + " released but was not pressed");
    PointerState& pointer = it->second;
    PointerEventData& data = pointer.data;
    // A release at a new place counts as a move first and can itself start a drag. With a
    // threshold of 10, pressing at (100, 100) and releasing at (130, 100) gives begin, drag, up
    // and end drag, but no click.
    if (position != data.position) {
        Move(pointer, position);
    } else {
        // Without this the handlers would see the delta of the previous move.
        data.delta = glm::vec2(0);
    }
    Dispatch<PointerUpHandler>(pointer.upTarget.Get(), [&](PointerUpHandler& h) { h.OnPointerUp(data); });
    if (data.isDragging) {
        Dispatch<EndDragHandler>(data.dragObject.Get(), [&](EndDragHandler& h) { h.OnEndDrag(data); });
    } else if (GameObject* clickTarget = pointer.clickTarget.Get()) {
        _snapshotValid = false; // the up handler may have changed the scene
        // The click needs the release to resolve to the same handler object, not the same hit
        // object: pressing a button's label and releasing on its icon still clicks the button.
        if (FindHandlerObject<PointerClickHandler>(Raycast(position)) == clickTarget) {
            Dispatch<PointerClickHandler>(clickTarget,
                                          [&](PointerClickHandler& h) { h.OnPointerClick(data); });
        }
    }
    _snapshotValid = false;
    // Erased after the last handler call, because pointer and data refer into this map entry.
    _pointers.erase(pointerId);
}

// The result points into the map entry, so it stays usable until Up erases that pointer; presses
// of other pointers do not move it.
const PointerEventData* UiInputSystem::FindPointer(int pointerId) const {
    auto it = _pointers.find(pointerId);
    return it != _pointers.end() ? &it->second.data : nullptr;
}

// ---------------------------------------------------------------- canvases

void UiInputSystem::AddCanvas(Canvas& canvas) {
    // A second registration is ignored and the canvas keeps its first order number.
    for (const auto& entry : _canvases) {
        if (entry.canvas == &canvas) {
            return;
        }
    }
    // The number is never reused, so a canvas removed and added again ends up above its peers of
    // equal sort order.
    _canvases.push_back({Ref<Canvas>(canvas), _nextCanvasOrder++});
    if (_screenSize) {
        canvas.SetScreenSize(*_screenSize);
    }
    _snapshotValid = false;
}

void UiInputSystem::RemoveCanvas(Canvas& canvas) {
    // Also sweeps out entries whose canvas no longer exists.
    _canvases.erase(
        std::remove_if(_canvases.begin(), _canvases.end(),
                       [&](const RegisteredCanvas& e) { return !e.canvas || e.canvas == &canvas; }),
        _canvases.end());
    _snapshotValid = false;
}

std::vector<Canvas*> UiInputSystem::SortedCanvases() const {
    std::vector<const RegisteredCanvas*> live;
    for (const auto& entry : _canvases) {
        Canvas* c = entry.canvas.Get();
        if (c != nullptr && c->isActiveAndEnabled() && c->isRootCanvas()) {
            live.push_back(&entry);
        }
    }
    std::sort(live.begin(), live.end(), [](const RegisteredCanvas* a, const RegisteredCanvas* b) {
        const int sa = a->canvas->sortOrder();
        const int sb = b->canvas->sortOrder();
        // Order numbers are unique, so no two entries compare equal and the result does not depend
        // on std::sort being unstable.
        return sa != sb ? sa < sb : a->order < b->order;
    });
    std::vector<Canvas*> sorted;
    sorted.reserve(live.size());
    for (const RegisteredCanvas* entry : live) {
        sorted.push_back(entry->canvas.Get());
    }
    return sorted;
}

// ---------------------------------------------------------------- hit testing

GameObject* UiInputSystem::Raycast(glm::vec2 screenPixels) {
    EnsureSnapshot();
    const int index = HitIndex(screenPixels);
    // The entry's object may have gone since the snapshot was built, in which case this gives
    // null.
    return index >= 0 ? _entries[static_cast<std::size_t>(index)].object.Get() : nullptr;
}

void UiInputSystem::EnsureSnapshot() {
    const long long frame = _engine->time().frameCount;
    // Three separate triggers: the flag for handlers having run, the counter for marked changes,
    // and the frame number for changes that nobody marks.
    if (_snapshotValid && _snapshotChanges == UiChanges::Count() && _snapshotFrame == frame) {
        return;
    }
    RebuildSnapshot();
    _snapshotValid = true;
    // Read after the rebuild, so a change marked during it does not make the new snapshot stale at
    // once.
    _snapshotChanges = UiChanges::Count();
    _snapshotFrame = frame;
}

// Collects the targets in drawing order, then sorts their indices into grid cells in two passes:
// count per cell, then place.
void UiInputSystem::RebuildSnapshot() {
    _boxes.clear();
    _entries.clear();
    _gridMax = glm::vec2(0);
    for (Canvas* canvas : SortedCanvases()) {
        // The grid spans the largest screen size among the canvases, so one grid serves them all.
        _gridMax = glm::max(_gridMax, canvas->screenSize());
        if (canvas->gameObject().activeInHierarchy()) {
            CollectTargets(canvas->gameObject());
        }
    }

    // Bucket the boxes (clamped to the screen) into the grid; counting first keeps it one array.
    const int cellCount = kGridCells * kGridCells;
    // The items of cell c lie in _cellItems from _cellStart[c] up to, not including, _cellStart[c
    // + 1], hence the one extra slot.
    _cellStart.assign(static_cast<std::size_t>(cellCount) + 1, 0);
    _cellItems.clear();
    // Without an area there is no grid; HitIndex sees the same zero size and scans all entries
    // instead.
    if (_gridMax.x <= 0 || _gridMax.y <= 0) {
        return;
    }
    // For a width of 1600 this is 16 / 1600 = 0.01 cells per pixel, so x = 250 falls in column 2.
    _cellScale = glm::vec2(kGridCells) / _gridMax;
    // Gives the inclusive range of cells a box touches, or false when it lies wholly off the
    // screen. A right edge at the full width computes to column 16 and is clamped to 15.
    auto cellRange = [&](const glm::vec4& box, int& x0, int& y0, int& x1, int& y1) {
        if (box.z < 0 || box.w < 0 || box.x > _gridMax.x || box.y > _gridMax.y) {
            return false;
        }
        x0 = std::clamp(static_cast<int>(std::max(box.x, 0.0f) * _cellScale.x), 0, kGridCells - 1);
        y0 = std::clamp(static_cast<int>(std::max(box.y, 0.0f) * _cellScale.y), 0, kGridCells - 1);
        x1 = std::clamp(static_cast<int>(std::min(box.z, _gridMax.x) * _cellScale.x), 0, kGridCells - 1);
        y1 = std::clamp(static_cast<int>(std::min(box.w, _gridMax.y) * _cellScale.y), 0, kGridCells - 1);
        return true;
    };
    for (const glm::vec4& box : _boxes) {
        int x0, y0, x1, y1;
        if (cellRange(box, x0, y0, x1, y1)) {
            for (int y = y0; y <= y1; ++y) {
                for (int x = x0; x <= x1; ++x) {
                    // Counts go one slot up so that the running sum below turns them into starts:
                    // counts 2, 0, 3 are stored as 0, 2, 0, 3 and become 0, 2, 2, 5.
                    ++_cellStart[static_cast<std::size_t>(y * kGridCells + x) + 1];
                }
            }
        }
    }
    for (int i = 0; i < cellCount; ++i) {
        _cellStart[static_cast<std::size_t>(i) + 1] += _cellStart[static_cast<std::size_t>(i)];
    }
    _cellItems.resize(_cellStart.back());
    // A write cursor per cell, copied so that _cellStart itself stays intact.
    std::vector<std::uint32_t> fill(_cellStart.begin(), _cellStart.end() - 1);
    // Visiting the boxes in index order keeps each cell's list ascending, which HitIndex relies on
    // to find the topmost entry first.
    for (std::size_t i = 0; i < _boxes.size(); ++i) {
        int x0, y0, x1, y1;
        if (cellRange(_boxes[i], x0, y0, x1, y1)) {
            for (int y = y0; y <= y1; ++y) {
                for (int x = x0; x <= x1; ++x) {
                    _cellItems[fill[static_cast<std::size_t>(y * kGridCells + x)]++] =
                        static_cast<std::uint32_t>(i);
                }
            }
        }
    }
}

// Compares type_info addresses. Should one type have two such objects, the second merely gets its
// own cache entry with the same kind.
std::uint8_t UiInputSystem::KindOf(const Component& component) {
    const std::type_info* type = &typeid(component);
    for (const auto& [known, kind] : _kinds) {
        if (known == type) {
            return kind;
        }
    }
    std::uint8_t kind = kOther;
    if (dynamic_cast<const RectTransform*>(&component) != nullptr) {
        kind = kRect;
    } else if (dynamic_cast<const Graphic*>(&component) != nullptr) {
        kind = kGraphic;
    } else if (dynamic_cast<const CanvasGroup*>(&component) != nullptr) {
        kind = kGroup;
    }
    _kinds.emplace_back(type, kind);
    return kind;
}

// Adds an object before its children, so a higher index means drawn later. The static_casts rely
// on the kind that KindOf found.
void UiInputSystem::CollectTargets(const GameObject& object) {
    const RectTransform* rect = nullptr;
    bool isTarget = false;
    for (const auto& c : object.components()) {
        const Component* component = c.get();
        switch (KindOf(*component)) {
        case kGroup: {
            const auto* group = static_cast<const CanvasGroup*>(component);
            if (group->enabled() && !group->blocksRaycasts()) {
                // The object itself is added after this loop, so it is left out too, wherever the
                // group stands among its components.
                return; // nothing below a non-blocking group catches the pointer
            }
            break;
        }
        case kRect:
            rect = rect != nullptr ? rect : static_cast<const RectTransform*>(component);
            break;
        case kGraphic: {
            const auto* graphic = static_cast<const Graphic*>(component);
            isTarget = isTarget || (graphic->raycastTarget() && graphic->isActiveAndEnabled());
            break;
        }
        default:
            break;
        }
    }
    if (isTarget && rect != nullptr) {
        AddTarget(object, *rect);
    }
    for (std::size_t i = 0; i < object.childCount(); ++i) {
        const GameObject& child = object.GetChild(i);
        // The object's own flag is enough: RebuildSnapshot checked the root in its hierarchy, and
        // the walk enters active children only.
        if (child.activeSelf()) {
            CollectTargets(child);
        }
    }
}

void UiInputSystem::AddTarget(const GameObject& object, const RectTransform& rect) {
    const RectTransform::Geometry geometry = rect.geometry();
    bool invertible = false;
    const UiAffine toLocal = geometry.localToScreen.Inverse(invertible);
    if (!invertible) {
        return; // a zero-scale element covers nothing
    }
    // A negative size puts max() below min(). With x = 10 and width = -4 the sides are 10 and 6,
    // which become 6 and 10 here.
    const glm::vec2 localMin = glm::min(geometry.rect.min(), geometry.rect.max());
    const glm::vec2 localMax = glm::max(geometry.rect.min(), geometry.rect.max());
    const glm::vec2 corners[4] = {
        geometry.localToScreen.Apply(localMin), geometry.localToScreen.Apply({localMin.x, localMax.y}),
        geometry.localToScreen.Apply(localMax), geometry.localToScreen.Apply({localMax.x, localMin.y})};
    // The box encloses all four mapped corners. A square of side 10 turned by 45 degrees gets a
    // box about 14.1 wide, whose corners lie outside the element, so boxIsExact is false for it.
    glm::vec2 lo = corners[0];
    glm::vec2 hi = corners[0];
    for (const glm::vec2& c : corners) {
        lo = glm::min(lo, c);
        hi = glm::max(hi, c);
    }
    HitEntry entry;
    entry.object = const_cast<GameObject*>(&object);
    entry.boxIsExact = geometry.localToScreen.isAxisAligned();
    entry.screenToLocal = toLocal;
    entry.localMin = localMin;
    entry.localMax = localMax;
    // Boxes and entries are appended together, because one index addresses both.
    _boxes.emplace_back(lo.x, lo.y, hi.x, hi.y);
    _entries.push_back(std::move(entry));
}

// The box test rejects most points cheaply; a turned or sheared element then needs the point
// mapped into its own space. Edges count as inside in both tests.
bool UiInputSystem::EntryContains(std::size_t index, glm::vec2 p) const {
    const glm::vec4& box = _boxes[index];
    if (p.x < box.x || p.y < box.y || p.x > box.z || p.y > box.w) {
        return false;
    }
    const HitEntry& entry = _entries[index];
    if (entry.boxIsExact) {
        return true;
    }
    const glm::vec2 local = entry.screenToLocal.Apply(p);
    return local.x >= entry.localMin.x && local.y >= entry.localMin.y && local.x <= entry.localMax.x &&
           local.y <= entry.localMax.y;
}

int UiInputSystem::HitIndex(glm::vec2 p) const {
    if (p.x >= 0 && p.y >= 0 && p.x <= _gridMax.x && p.y <= _gridMax.y && !_cellStart.empty() &&
        _gridMax.x > 0 && _gridMax.y > 0) {
        // A point on the far edge computes to cell 16, so it is brought back to 15; the test above
        // already rules out negatives.
        const int cx = std::min(static_cast<int>(p.x * _cellScale.x), kGridCells - 1);
        const int cy = std::min(static_cast<int>(p.y * _cellScale.y), kGridCells - 1);
        const std::size_t cell = static_cast<std::size_t>(cy * kGridCells + cx);
        // Runs from the end of the cell's list, so the first match is the topmost. Using k - 1 as
        // the index lets the unsigned counter stop without wrapping below zero.
        for (std::uint32_t k = _cellStart[cell + 1]; k > _cellStart[cell]; --k) {
            const std::uint32_t index = _cellItems[k - 1];
            if (EntryContains(index, p)) {
                return static_cast<int>(index);
            }
        }
        return -1;
    }
    // Off the screen: no grid, test everything from the top.
    for (std::size_t i = _entries.size(); i > 0; --i) {
        if (EntryContains(i - 1, p)) {
            return static_cast<int>(i - 1);
        }
    }
    return -1;
}

} // namespace engine
