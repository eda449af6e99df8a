#pragma once

#include "game/player/EItemType.h"

namespace prison {

class Item;

// A carried stack of items: the player's and the porter's.
class IInventory {
public:
    virtual ~IInventory() = default;
    virtual bool IsFull() const = 0;
    virtual bool IsEmpty() const = 0;
    // Puts `item` on top; ignored when full (callers check IsFull first).
    virtual void AddItem(Item& item) = 0;
    // Takes the lowest item of `type`, or none.
    virtual Item* TryGetItem(EItemType type) = 0;
    // Takes the top item, or none.
    virtual Item* TryGetLastItem() = 0;
};

} // namespace prison
