/*
 * Renders the game's sounds once per process and hands them to an engine as clips, plus one
 * settings entry per sound. StartSfxSynthesis and RegisterSfxCatalogue both go through Sounds(),
 * whose static list makes the first caller do the rendering while a caller on another thread waits
 * for it. Starting early is therefore optional: registration gives the same catalogue without it,
 * only later. Each registration builds its own entries and list, while the clips behind them are
 * shared.
 */
#include "content/audio/SfxCatalogue.h"

#include "app/audio/AudioGroupManager.h"
#include "app/audio/IdToSfxList.h"
#include "content/audio/GameSounds.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Engine.h"
#include "engine/resources/ResourceStore.h"

#include <future>
#include <string>
#include <vector>

namespace content {
namespace {

// The browser build has no threads: there the work runs when it is waited for.
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
constexpr std::launch kOffThread = std::launch::deferred;
#else
// async is named outright because the default policy would let the library defer the work until
// someone waits.
constexpr std::launch kOffThread = std::launch::async;
#endif

using ClipList = std::vector<std::shared_ptr<engine::AudioClip>>;

enum class Kind {
    OneShot, // a singleton in "Default", a touch of random pitch
    Loop,    // a looping singleton in "Music"
};

// One row of the table, with a clip per variant. The id becomes the dictionary key, and the rows
// write it a second time to name their clips, so change both together.
struct Sound {
    const char* id;
    Kind kind;
    float volume;
    ClipList clips;
};

std::string ClipName(const char* id) {
    return std::string("audio/") + id;
}

std::string VariantName(const char* id, int variant) {
    return ClipName(id) + "_" + std::to_string(variant);
}

// Rendered once per process (about 0.1 s of synthesis). The music loop, the longest to render,
// renders on a thread of its own while the rest renders here; the synthesis is seeded, so the
// clips are the same either way.
const std::vector<Sound>& Sounds() {
    namespace s = sounds;
    // The language runs this initialiser once, even with several threads calling. If it throws,
    // the list stays unset and the next call tries again.
    static const std::vector<Sound> all = [] {
        std::future<std::shared_ptr<engine::AudioClip>> music =
            std::async(kOffThread, [] { return s::BackgroundMusic(ClipName("BackgroundMusic")); });
        std::vector<Sound> list;
        // Has no clip yet and must stay the first row, since the finished music is added through
        // list.front() below.
        list.push_back({"BackgroundMusic", Kind::Loop, 0.6f, {}});
        list.push_back({"CrowdTalking", Kind::Loop, 0.35f, {s::CrowdMurmur(ClipName("CrowdTalking"))}});
        list.push_back(
            {"InventoryAddItem", Kind::OneShot, 0.8f, {s::SoftPop(ClipName("InventoryAddItem"), true)}});
        list.push_back(
            {"InventoryGetItem", Kind::OneShot, 0.8f, {s::SoftPop(ClipName("InventoryGetItem"), false)}});
        list.push_back(
            {"PlayerVoiceThreaten", Kind::OneShot, 0.9f, {s::Shout(ClipName("PlayerVoiceThreaten"))}});
        list.push_back({"TakeMoney", Kind::OneShot, 0.8f, {s::CoinCascade(ClipName("TakeMoney"))}});
        // Two clips under one id: Entry turns them into two elements of a single entry.
        list.push_back(
            {"GiveMoney",
             Kind::OneShot,
             0.7f,
             {s::CoinClink(VariantName("GiveMoney", 0), 0), s::CoinClink(VariantName("GiveMoney", 1), 1)}});
        list.push_back({"UnlockZone", Kind::OneShot, 0.9f, {s::RisingChime(ClipName("UnlockZone"))}});
        list.push_back({"Reception", Kind::OneShot, 0.8f, {s::DeskBell(ClipName("Reception"))}});
        // Purchases: a built room or stair rises with a chime and coins, a hire rings the bell.
        list.push_back({"BuildComplete", Kind::OneShot, 1.0f, {s::RisingChime(ClipName("BuildComplete"))}});
        list.push_back({"StaffHired", Kind::OneShot, 0.9f, {s::DeskBell(ClipName("StaffHired"))}});
        list.push_back({"CellObject_Base_NeedFixing",
                        Kind::OneShot,
                        0.9f,
                        {s::GlassAndMetalCrash(ClipName("CellObject_Base_NeedFixing"))}});
        list.push_back({"CellObject_Base", Kind::OneShot, 0.9f, {s::Knock(ClipName("CellObject_Base"))}});
        list.push_back(
            {"dw.settings.open", Kind::OneShot, 0.7f, {s::UiClick(ClipName("dw.settings.open"), true)}});
        list.push_back(
            {"dw.settings.close", Kind::OneShot, 0.7f, {s::UiClick(ClipName("dw.settings.close"), false)}});
        // Waits for the music thread, or renders the music here where the work is deferred. It
        // comes last so that the other sounds render in the meantime.
        list.front().clips.push_back(music.get());
        return list;
    }();
    return all;
}

Marlin::SfxClipSettings Entry(const Sound& sound) {
    std::vector<Marlin::SfxElement> elements;
    for (const auto& clip : sound.clips) {
        elements.push_back(Marlin::SfxElement().SetAudioClip(clip));
    }
    Marlin::SfxClipSettings entry;
    entry.SetSfxElements(std::move(elements))
        .SetAdvancedSettings(true)
        .SetSingletone(true)
        .SetVolume(sound.volume);
    if (sound.kind == Kind::Loop) {
        entry.SetIsLoop(true).SetUseCustomGroup(true).SetCustomGroup(
            Marlin::AudioGroupManager::Constants::MusicGroupID);
    } else {
        entry.SetUseRandomPitch(true).SetMinMaxPitch({0.95f, 1.05f});
    }
    return entry;
}

} // namespace

std::future<void> StartSfxSynthesis() {
    // With the deferred policy nothing runs until the future is waited for; if it is dropped
    // instead, RegisterSfxCatalogue does the rendering itself.
    return std::async(kOffThread, [] { Sounds(); });
}

std::shared_ptr<Marlin::IdToSfxList> RegisterSfxCatalogue(engine::Engine& engine) {
    Marlin::IdToSfxDictionary dictionary;
    for (const Sound& sound : Sounds()) {
        for (const auto& clip : sound.clips) {
            // Each variant is stored as a clip of its own, so GiveMoney adds two clips here but
            // one dictionary entry.
            engine::AddClip(engine.resources(), clip);
        }
        dictionary.emplace(sound.id, Entry(sound));
    }
    auto list = std::make_shared<Marlin::IdToSfxList>(std::move(dictionary));
    engine.resources().Add<Marlin::IdToSfxList>(kSfxCatalogueName, list);
    return list;
}

} // namespace content
