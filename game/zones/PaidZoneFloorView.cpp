#include "game/zones/PaidZoneFloorView.h"

#include "engine/core/GameObject.h"

#include <algorithm>

namespace prison {

float PaidZoneFloorView::Progress() const {
    TackingMoneyZone* zone = _zone.Get();
    if (zone == nullptr || zone->GetDefaultCost() <= 0) {
        return 1.0f;
    }
    const float left = static_cast<float>(std::max(0, zone->CurrentCost()));
    return std::clamp(1.0f - left / static_cast<float>(zone->GetDefaultCost()), 0.0f, 1.0f);
}

void PaidZoneFloorView::OnCreate() {
    if (TackingMoneyZone* zone = _zone.Get()) {
        zone->OnCostChanged.Subscribe(*this, &PaidZoneFloorView::Refresh);
    }
    Refresh();
}

void PaidZoneFloorView::Refresh() {
    engine::GameObject* fill = _fill.Get();
    if (fill == nullptr) {
        return;
    }
    const float progress = Progress();
    fill->SetActive(progress > 0.0f);
    glm::vec3 scale = fill->transform().localScale();
    scale.z = std::max(0.001f, _depth * progress);
    fill->transform().SetLocalScale(scale);
    glm::vec3 position = fill->transform().localPosition();
    position.z = -_depth * 0.5f + scale.z * 0.5f;
    fill->transform().SetLocalPosition(position);
}

} // namespace prison
