/*
 * Numbers objects and keeps the LifeBlock through which a Ref sees its object die.
 */
#include "engine/core/Object.h"

namespace engine {
namespace {
std::uint64_t g_nextInstanceId = 1;
}

Object::Object() : _life(std::make_shared<LifeBlock>()), _instanceId(g_nextInstanceId++) {
    _life->object = this;
}

Object::~Object() {
    _life->object = nullptr;
}

} // namespace engine
