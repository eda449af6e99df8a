/*
 * Shows how much of a zone's price is paid by stretching a plate along the floor tile. Cost
 * changes redraw the plate, and full payment shrinks the tile away. A zone already paid at
 * creation has its tile hidden at once and is not listened to.
 */
#include "game/zones/PaidZoneFloorView.h"

#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"

#include <algorithm>

namespace prison {

float PaidZoneFloorView::Progress() const {
    TackingMoneyZone* zone = _zone.Get();
    // A missing zone or a price of 0 or less reads as paid, which also avoids dividing by zero.
    // With a price of 100 and 25 left, the result is 0.75.
    if (zone == nullptr || zone->GetDefaultCost() <= 0) {
        return 1.0f;
    }
    const float left = static_cast<float>(std::max(0, zone->CurrentCost()));
    return std::clamp(1.0f - left / static_cast<float>(zone->GetDefaultCost()), 0.0f, 1.0f);
}

void PaidZoneFloorView::OnCreate() {
    TackingMoneyZone* zone = _zone.Get();
    if (zone == nullptr) {
        return;
    }
    if (zone->AllMoneyTaken()) {
        if (engine::GameObject* tile = _tile.Get()) {
            tile->SetActive(false);
        }
        return;
    }
    zone->OnCostChanged.Subscribe(*this, &PaidZoneFloorView::Refresh);
    zone->OnMoneyTaken.Subscribe(*this, &PaidZoneFloorView::Paid);
    Refresh();
}

void PaidZoneFloorView::Paid() {
    engine::GameObject* tile = _tile.Get();
    if (tile == nullptr) {
        return;
    }
    // The tween may outlive the tile, so its end step holds a reference that it checks instead of
    // a raw pointer.
    engine::Ref<engine::GameObject> ref(tile);
    engine::tweens::Scale(tile->transform(), glm::vec3(1.0f, 0.0f, 1.0f), 0.25f)
        .SetEase(engine::Ease::InBack)
        .OnComplete([ref] {
            if (engine::GameObject* object = ref.Get()) {
                object->SetActive(false);
            }
        });
}

void PaidZoneFloorView::Refresh() {
    engine::GameObject* fill = _fill.Get();
    if (fill == nullptr) {
        return;
    }
    const float progress = Progress();
    fill->SetActive(progress > 0.0f);
    glm::vec3 scale = fill->transform().localScale();
    // The small minimum keeps the plate from being scaled to zero depth.
    scale.z = std::max(0.001f, _depth * progress);
    fill->transform().SetLocalScale(scale);
    glm::vec3 position = fill->transform().localPosition();
    // Moves the centre so that the near edge stays put as the plate grows. For a plate one unit
    // deep, depth 2 and progress 0.25 give scale 0.5 and centre -0.75, covering -1 to -0.5.
    position.z = -_depth * 0.5f + scale.z * 0.5f;
    fill->transform().SetLocalPosition(position);
}

} // namespace prison
