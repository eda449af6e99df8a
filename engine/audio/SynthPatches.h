#pragma once

#include <memory>
#include <string>

namespace engine {

class AudioClip;

// Example sounds built on Synth, for content to use or copy. Each returns a mono 44.1 kHz clip
// with the given name, the same on every call.
namespace patches {

// A bright two-note ding (B5 then E6), about 0.4 s.
std::shared_ptr<AudioClip> CoinDing(std::string name = "CoinDing");
// A short dry tick for buttons, about 15 ms.
std::shared_ptr<AudioClip> Click(std::string name = "Click");
// A rounded low pop, a falling sine, about 0.12 s.
std::shared_ptr<AudioClip> SoftPop(std::string name = "SoftPop");
// Two bell-like notes (C6 then G6) with inharmonic partials and a long tail, about 1.4 s.
std::shared_ptr<AudioClip> Chime(std::string name = "Chime");

} // namespace patches
} // namespace engine
