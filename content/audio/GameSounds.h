#pragma once

#include <memory>
#include <string>

namespace engine {
class AudioClip;
}

// The game's sound effects and loops, synthesized (mono, 44.1 kHz). Each call renders anew and
// gives the same samples every time; the catalogue renders each once per process.
namespace content::sounds {

// Length of one pass of the music loop: 12 bars of 4 beats at 90 beats per minute.
constexpr double kMusicLoopSeconds = 32.0;
constexpr double kCrowdLoopSeconds = 8.0;

// Coins pouring into the wallet: a short cascade of clinks.
std::shared_ptr<engine::AudioClip> CoinCascade(std::string name);
// One coin dropped on a pile; `variant` 0 or 1 gives two slightly different coins.
std::shared_ptr<engine::AudioClip> CoinClink(std::string name, int variant);
// A bright chime rising over four bell notes.
std::shared_ptr<engine::AudioClip> RisingChime(std::string name);
// Two knocks on a solid door.
std::shared_ptr<engine::AudioClip> Knock(std::string name);
// Glass shattering over a metal clang.
std::shared_ptr<engine::AudioClip> GlassAndMetalCrash(std::string name);
// A desk bell struck once.
std::shared_ptr<engine::AudioClip> DeskBell(std::string name);
// A soft pop sweeping up (`rising`) or down.
std::shared_ptr<engine::AudioClip> SoftPop(std::string name, bool rising);
// A short shout: a voice-like buzz through three vowel formants, with a breathy onset.
std::shared_ptr<engine::AudioClip> Shout(std::string name);
// An interface click ending in a tick that steps up (`opening`) or down.
std::shared_ptr<engine::AudioClip> UiClick(std::string name, bool opening);
// A calm loop: a chord progression with bass, a soft arpeggio and a melody; ends where it
// starts (release tails wrap into the beginning).
std::shared_ptr<engine::AudioClip> BackgroundMusic(std::string name);
// The murmur of a crowd: band-passed noise voices whose levels wobble like speech; seamless.
std::shared_ptr<engine::AudioClip> CrowdMurmur(std::string name);

} // namespace content::sounds
