/*
 * Registers a stream template, fills a persistent pool from it and hands out pooled streams
 * wrapped in builders. A stream finds its way back through a completion callback attached here,
 * before the caller gets the builder. A pool that has been destroyed is rebuilt on the next
 * request.
 */
#include "app/audio/AudioStreamManager.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

#include <limits>

namespace Marlin {
namespace {

void BuildStreamTemplate(engine::GameObject& root) {
    // Fully two-dimensional. The engine wants 0 < min <= max, so the whole float range is
    // expressed as "full level up to the farthest distance".
    engine::AudioSourceDef def;
    def.spatialBlend = 0.0f;
    def.minDistance = std::numeric_limits<float>::max();
    def.maxDistance = std::numeric_limits<float>::max();
    AudioStream::CreateFromSource(root.AddComponent<engine::AudioSource>(def));
}

} // namespace

void AudioStreamManager::SetUp() {
    CreatePool();
}

void AudioStreamManager::CreatePool() {
    // Replacing a destroyed pool runs this again, when the template name is already registered.
    if (!engine().HasTemplate(TemplateName)) {
        engine().RegisterTemplate(TemplateName, BuildStreamTemplate);
    }
    Pool& pool = Pool::Create(TemplateName, InitialCount, PoolName);
    engine().DontDestroyOnLoad(pool.gameObject());
    _audioStreamPool = &pool;
}

AudioStream::Builder AudioStreamManager::GetStreamBuilder() {
    if (_audioStreamPool.Get() == nullptr) {
        engine::Log::Warning("Marlin -> Audio -> AudioStreamManager -> the stream pool was destroyed; "
                             "making a new one");
        CreatePool();
    }
    Pool* pool = _audioStreamPool.Get();
    AudioStream* stream = pool->Get<AudioStream>();
    if (stream == nullptr) {
        return {};
    }
    // The builder must come first: its constructor resets the stream and so clears the callbacks,
    // including one that returns it to the pool.
    AudioStream::Builder builder(*stream);
    engine::Ref<Pool> poolRef(pool);
    engine::Ref<engine::GameObject> object(stream->gameObject());
    // Refs are captured because the pool or the object may be destroyed before the sound ends; the
    // callback then does nothing.
    stream->SetOnComplete([poolRef, object] {
        if (poolRef.IsAlive() && object.IsAlive()) {
            poolRef->Return(*object);
        }
    });
    return builder;
}

} // namespace Marlin
