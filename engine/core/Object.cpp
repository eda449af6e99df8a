/*
 * Numbers objects from 1, counts the living, and nulls the shared life block on destruction, so
 * remaining references read as none.
 */
#include "engine/core/Object.h"

namespace engine {
namespace {
std::uint64_t g_nextInstanceId = 1;
std::size_t g_liveObjects = 0;
} // namespace

Object::Object() : _life(std::make_shared<LifeBlock>()), _instanceId(g_nextInstanceId++) {
    _life->object = this;
    ++g_liveObjects;
}

Object::~Object() {
    _life->object = nullptr;
    --g_liveObjects;
}

std::size_t Object::LiveCount() {
    return g_liveObjects;
}

} // namespace engine
