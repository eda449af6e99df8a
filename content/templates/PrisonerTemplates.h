#pragma once

#include "engine/core/Engine.h"

#include <string>
#include <utility>
#include <vector>

namespace engine {
class GameObject;
}

namespace content {

// The six prisoner templates ("PrisonerA" … "PrisonerF"): each a civilian look of its own (hair,
// skin, clothes, a hat or glasses) with the three prison outfits PrisonerView chooses from, the
// number plate worn in custody, the overalls bundle, the handcuffs chain, the sleeping effect and
// the body collider on a child.
std::vector<std::pair<std::string, engine::TemplateBuilder>> PrisonerTemplateBuilders();

} // namespace content
