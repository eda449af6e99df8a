#pragma once

#include "game/player/EItemType.h"
#include "game/player/TweenMovable.h"

namespace prison {

// A carried thing (food tray, first-aid kit, cube) on its own scene object.
class Item : public TweenMovable {
public:
    Item() = default;
    Item(EItemType type, float height) : _type(type), _height(height) {}

    EItemType Type() const { return _type; }
    // Its height in the stack, metres.
    float Height() const { return _height; }

private:
    EItemType _type = EItemType::None;
    float _height = 0.3f;
};

} // namespace prison
