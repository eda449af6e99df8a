#pragma once

// The fuzz targets: each takes one input, must never crash, hang or trip a sanitizer, and
// aborts when an input breaks what it checks. libFuzzer drives them (scripts/fuzz); the inputs
// kept under tests/fuzz/<name>/ replay through them in ctest.

#include <cstddef>
#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

namespace fuzz {

using Target = void (*)(const std::uint8_t* data, std::size_t size);

struct NamedTarget {
    const char* name; // also the folder of its kept inputs
    Target run;
};

// Test output names the target, not its bytes.
inline void PrintTo(const NamedTarget& target, std::ostream* out) {
    *out << target.name;
}

// Text read by the simple JSON client into a type with every kind of field; what it reads
// writes back and reads again unchanged.
void JsonSimple(const std::uint8_t* data, std::size_t size);
// Text read by the full JSON client through the library's conversions; same round trip.
void JsonFull(const std::uint8_t* data, std::size_t size);
// Bytes read as a .wav file; the chunk walk agrees over 32- and 64-bit sizes, and a clip read
// holds exactly its frames.
void Wav(const std::uint8_t* data, std::size_t size);

// Text read as a level file with the shipped kinds and templates; a level that reads is written
// back by the level tools and reads again as the same hierarchy.
void Level(const std::uint8_t* data, std::size_t size);
// Bytes as the saved-values file (prefs.sqlite) that the game opens: the store always opens and
// takes a write, and a file it moves aside keeps every byte it had.
void Prefs(const std::uint8_t* data, std::size_t size);

const std::vector<NamedTarget>& Targets();

} // namespace fuzz
