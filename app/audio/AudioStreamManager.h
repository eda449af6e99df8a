#pragma once

#include "app/audio/IAudioStreamManager.h"
#include "app/core/MarlinService.h"
#include "app/pools/Pool.h"

namespace Marlin {

// Keeps the pool of streams. At set-up it registers the engine template "AudioStream_Prefab"
// (an object with a two-dimensional audio source and a stream bound to it) and fills the pool
// "Pool_AudioStreams" with 10 waiting copies; more are made when it runs dry. The pool object
// survives scene changes.
class AudioStreamManager : public MarlinService<AudioStreamManager, IAudioStreamManager>,
                           public IAudioStreamManager {
public:
    static const char* ServiceName() { return "AudioStreamManager"; }
    static constexpr const char* TemplateName = "AudioStream_Prefab";
    static constexpr const char* PoolName = "Pool_AudioStreams";
    static constexpr int InitialCount = 10;

    AudioStream::Builder GetStreamBuilder() override;
    // The stream pool, or null before set-up (or once someone destroyed it).
    Pool* StreamPool() const { return _audioStreamPool.Get(); }

protected:
    void SetUp() override;
    bool DeactivatesDuplicate() const override { return false; }

private:
    void CreatePool();

    engine::Ref<Pool> _audioStreamPool;
};

} // namespace Marlin
