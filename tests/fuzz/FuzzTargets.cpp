/*
 * Feeds arbitrary bytes to the JSON clients, the .wav reader, the level reader and the preferences
 * store, and aborts when a promise is broken. Input that a reader refuses is an ordinary outcome;
 * input it accepts must survive further checks, such as writing and reading back to the same
 * value. Each target silences the log and then works on its bytes alone, so inputs can be replayed
 * in any order within one process. Targets() pairs each function with the name used for its folder
 * of kept inputs.
 */
#include "FuzzTargets.h"

#include "app/json/JsonClient.h"
#include "content/level/ShippedLevel.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/WavChunks.h"
#include "engine/audio/WavFile.h"
#include "engine/core/Log.h"
#include "engine/prefs/SqlitePrefsStore.h"
#include "game/level/LevelJson.h"
#include "game/level/LevelLoader.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string_view>
#include <tuple>
#include <unistd.h>

namespace fuzz_types {

// The values have a gap, 1 and 2, and a 16-bit underlying type, so input can hold numbers that
// match no enumerator or do not fit.
enum class Wing : std::int16_t { North = 0, South = 3 };

struct Bunk {
    int number = 0;
    bool taken = false;
    std::string label;
    // RoundTrip compares with this, so a member added to the struct is compared without further
    // work.
    bool operator==(const Bunk&) const = default;
};

// Covers integers of several widths, floats, an enum, lists and nested structs for the simple
// client. A new member also has to be listed in JsonFields below; left out, it would keep its
// default in both reads and the comparison would not notice.
struct Block {
    int level = 1;
    unsigned char small = 7;
    std::int64_t big = 0;
    std::uint64_t huge = 0;
    short shortish = 0;
    float rate = 0.5f;
    double exact = 0.25;
    bool open = false;
    Wing wing = Wing::North;
    std::string name = "A";
    std::vector<int> beds;
    std::vector<float> rates;
    Bunk bunk;
    std::vector<Bunk> bunks;
    bool operator==(const Block&) const = default;
};

// The full client's counterpart to Block, with a map and a nested list added.
struct Ledger {
    int money = 0;
    unsigned count = 0;
    std::int64_t big = 0;
    std::uint64_t huge = 0;
    unsigned char small = 0;
    float rate = 0;
    double exact = 0;
    bool open = false;
    std::string name;
    std::vector<int> ids;
    std::map<std::string, float> piles;
    std::vector<std::vector<double>> grid;
    bool operator==(const Ledger&) const = default;
};
// The generated from_json needs all twelve keys, so an object that lacks one does not convert to a
// Ledger. The macro stands in the struct's own namespace so that the library finds its functions
// by argument-dependent lookup.
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE(Ledger, money, count, big, huge, small, rate, exact, open, name, ids,
                                   piles, grid)

} // namespace fuzz_types

// These specializations have to be declared before RoundTrip is instantiated with Block, which
// holds both a single Bunk and a list of them.
template <> struct Marlin::JsonFields<fuzz_types::Bunk> {
    using T = fuzz_types::Bunk;
    static constexpr auto fields =
        std::make_tuple(MakeJsonField("number", &T::number), MakeJsonField("taken", &T::taken),
                        MakeJsonField("label", &T::label));
};

template <> struct Marlin::JsonFields<fuzz_types::Block> {
    using T = fuzz_types::Block;
    static constexpr auto fields = std::make_tuple(
        MakeJsonField("level", &T::level), MakeJsonField("small", &T::small), MakeJsonField("big", &T::big),
        MakeJsonField("huge", &T::huge), MakeJsonField("shortish", &T::shortish),
        MakeJsonField("rate", &T::rate), MakeJsonField("exact", &T::exact), MakeJsonField("open", &T::open),
        MakeJsonField("wing", &T::wing), MakeJsonField("name", &T::name), MakeJsonField("beds", &T::beds),
        MakeJsonField("rates", &T::rates), MakeJsonField("bunk", &T::bunk),
        MakeJsonField("bunks", &T::bunks));
};

namespace fuzz {
namespace {

// Log lines would only slow the fuzzer down; what matters is that nothing goes wrong.
void SilenceLog() {
    // The static's initializer runs on the first call only, so later inputs pay just for a check.
    static const bool silenced = [] {
        engine::Log::SetSink([](const engine::LogLine&) {});
        return true;
    }();
    (void)silenced;
}

// Aborting, unlike returning an error, is what libFuzzer records as a crash, and it ends the
// replay test as well.
[[noreturn]] void Broken(const char* what) {
    std::fprintf(stderr, "fuzz: %s\n", what);
    std::abort();
}

// What `client` reads from `text` writes back and reads again as the same value.
template <class T> void RoundTrip(Marlin::IJsonConverter& client, std::string_view text) {
    const std::optional<T> read = client.TryDeserialize<T>(text);
    if (!read.has_value()) {
        return;
    }
    const std::optional<std::string> written = client.Serialize(*read);
    if (!written.has_value()) {
        return; // a value the library cannot write (not UTF-8) is refused, never half-written
    }
    // Compares values and not texts: spacing and key order in the input may differ from what the
    // client writes.
    const std::optional<T> again = client.TryDeserialize<T>(*written);
    if (!again.has_value() || !(*again == *read)) {
        Broken("a value read from JSON did not read back the same after writing it");
    }
}

// The hierarchy of a level as its nodes say it: kind, name, place, turn, activity, depth.
using NodeRow = std::tuple<std::string, std::string, float, float, float, float, bool, int>;

// Adds a node and then its children, parents first. The depth is part of the row because order
// alone would not show nesting: a node with one child followed by a sibling gives depths 0, 1, 0,
// while three siblings give 0, 0, 0.
void Flatten(const std::vector<prison::LevelNode>& nodes, int depth, std::vector<NodeRow>& rows) {
    for (const prison::LevelNode& node : nodes) {
        rows.emplace_back(node.kind, node.name, node.position.x, node.position.y, node.position.z,
                          node.yawDegrees, node.active, depth);
        Flatten(node.children, depth + 1, rows);
    }
}

std::vector<NodeRow> Rows(const prison::Level& level) {
    std::vector<NodeRow> rows;
    Flatten(level.objects, 0, rows);
    return rows;
}

std::string ReadAll(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// A folder of this process's own, on a memory file system where there is one.
const std::filesystem::path& ScratchFolder() {
    static const std::filesystem::path folder = [] {
        const std::filesystem::path shm = "/dev/shm";
        std::error_code error;
        // The error_code overload answers false where /dev/shm does not exist, instead of
        // throwing. The process id in the name keeps fuzzers running side by side apart.
        const std::filesystem::path base =
            std::filesystem::is_directory(shm, error) ? shm : std::filesystem::temp_directory_path();
        return base / ("warden-fuzz-prefs-" + std::to_string(::getpid()));
    }();
    return folder;
}

} // namespace

void JsonSimple(const std::uint8_t* data, std::size_t size) {
    SilenceLog();
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    Marlin::SimpleJsonClient client;
    RoundTrip<fuzz_types::Block>(client, text);
}

void JsonFull(const std::uint8_t* data, std::size_t size) {
    SilenceLog();
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    Marlin::FullJsonClient client;
    // The same text is tried as four types, and those that refuse it return early: 5 can pass as
    // an int, [1.5, 2] as a list of floats.
    RoundTrip<fuzz_types::Ledger>(client, text);
    RoundTrip<int>(client, text);
    RoundTrip<std::vector<float>>(client, text);
    RoundTrip<std::map<std::string, std::int64_t>>(client, text);
}

void Wav(const std::uint8_t* data, std::size_t size) {
    SilenceLog();
    // The layout reader is called directly only with at least 12 bytes, and only up to UINT32_MAX
    // so that the cast to 32 bits below drops nothing.
    if (size >= 12 && size <= UINT32_MAX) {
        using engine::wav_detail::ReadWavLayout;
        using engine::wav_detail::WavLayout;
        WavLayout<std::uint32_t> narrow;
        WavLayout<std::size_t> wide;
        std::string narrowProblem;
        std::string wideProblem;
        const bool narrowRead =
            ReadWavLayout<std::uint32_t>(data, static_cast<std::uint32_t>(size), narrow, narrowProblem);
        const bool wideRead = ReadWavLayout<std::size_t>(data, size, wide, wideProblem);
        // Both walks see the same bytes, so an offset that wraps around in 32-bit arithmetic but
        // not in 64-bit shows up as a difference in result, message or layout.
        if (narrowRead != wideRead || narrowProblem != wideProblem || narrow.hasData != wide.hasData ||
            narrow.dataOffset != wide.dataOffset || narrow.dataBytes != wide.dataBytes) {
            Broken("the chunk walk differs between 32- and 64-bit sizes");
        }
        // With a 60-byte file, data at offset 44 may span at most 16 bytes; 20 would end at 64 and
        // abort.
        if (wide.hasData && wide.dataOffset + wide.dataBytes > size) {
            Broken("the data chunk runs past the end of the file");
        }
    }
    // Called for any size, including those the layout comparison skips.
    const std::shared_ptr<engine::AudioClip> clip = engine::ReadWav(data, size, "fuzz", "fuzz.wav");
    if (clip == nullptr) {
        return;
    }
    // Counts one sample per channel and frame: 100 stereo frames need 200 stored samples, in
    // whichever of the two lists the format uses.
    const std::size_t samples = clip->frameCount() * static_cast<std::size_t>(clip->channels());
    const std::size_t stored = clip->format() == engine::SampleFormat::Int16 ? clip->int16Samples().size()
                                                                             : clip->floatSamples().size();
    if (clip->frameCount() == 0 || samples != stored) {
        Broken("a clip read from a .wav file does not hold exactly its frames");
    }
    float sum = 0;
    // Reads the last channel of each frame, so that a sanitizer can catch an access beyond the
    // stored samples; the sum only gives the reads a use.
    for (std::size_t frame = 0; frame < clip->frameCount(); ++frame) {
        sum += clip->SampleAt(frame, clip->channels() - 1);
    }
    (void)sum;
}

void Level(const std::uint8_t* data, std::size_t size) {
    SilenceLog();
    // Built once and kept, since it is the same for every input.
    static const prison::LevelVocabulary vocabulary = content::ShippedVocabulary();
    const std::string text(reinterpret_cast<const char*>(data), size);
    const engine::ContentResult<prison::Level> read = prison::ReadLevelText(text, "fuzz.json", vocabulary);
    if (!read.ok()) {
        // A refusal has to carry at least one error, or whoever edits the level could not tell
        // what to mend.
        if (read.errors().empty()) {
            Broken("a level that did not read names no fault");
        }
        return;
    }
    // It read, so it is JSON: the tools' writer and their renaming take it too.
    prison::LevelDocument document = prison::LevelDocument::parse(text);
    const std::string written = prison::WriteLevelText(document);
    const engine::ContentResult<prison::Level> again =
        prison::ReadLevelText(written, "fuzz.json", vocabulary);
    // The ok() test comes first because the value is used only after a successful read. Start
    // money is compared separately, as the rows describe nodes only.
    if (!again.ok() || Rows(again.value()) != Rows(read.value()) ||
        again.value().startMoney != read.value().startMoney) {
        Broken("a level written back by the level tools did not read as the same level");
    }
    (void)prison::SaveableNodes(document, *vocabulary.kinds);
    // Collecting and renaming only have to finish without a crash, since their results are not
    // compared. They come after the round trip, which needs the document as it was read.
    prison::RenameSaveableNodes(document, *vocabulary.kinds);
}

void Prefs(const std::uint8_t* data, std::size_t size) {
    SilenceLog();
    namespace fs = std::filesystem;
    const fs::path& folder = ScratchFolder();
    // Each input starts from an empty folder, so files left by the one before cannot change the
    // result.
    fs::remove_all(folder);
    fs::create_directories(folder);
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    {
        // The enclosing block closes the stream, which flushes the bytes to disk before the store
        // opens the file.
        std::ofstream out(folder / engine::SqlitePrefsStore::kFileName, std::ios::binary);
        out << bytes;
    }
    {
        // Open has to give a store for any bytes, even ones that are no database. The block ends
        // the store's life before the folder is searched below.
        const std::unique_ptr<engine::PrefsStore> store = engine::SqlitePrefsStore::Open(folder);
        if (store == nullptr) {
            Broken("the store did not open");
        }
        // Whatever the file held, reading the game's kinds of values goes on.
        for (const char* key : {"Money", "PrisonCell1_prisonerCount", "Kitchen", "fuzz"}) {
            (void)store->GetInt(key, -1);
            (void)store->GetFloat(key, -1.0f);
            (void)store->GetString(key, "none");
            (void)store->Find(key);
            (void)store->HasKey(key);
        }
        // A refused write is accepted; only one reported as taken must read back as 7.
        if (store->SetInt("fuzz", 7) && store->GetInt("fuzz", 0) != 7) {
            Broken("a write the store took did not read back");
        }
    }
    // A file moved aside holds the bytes it had, so nothing is lost that a person could recover.
    for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        const std::string aside = std::string(engine::SqlitePrefsStore::kFileName) + ".corrupt-";
        // rfind with position 0 matches only at the start, so this tests for the prefix. The copy
        // is compared with the input bytes, not with the store's current file, which may have been
        // made anew.
        if (name.rfind(aside, 0) == 0 && ReadAll(entry.path()) != bytes) {
            Broken("the file moved aside lost some of its bytes");
        }
    }
    fs::remove_all(folder);
}

// The replay test looks for a folder under tests/fuzz by each name here, and fails if it holds no
// input, so a new entry needs at least one kept file.
const std::vector<NamedTarget>& Targets() {
    static const std::vector<NamedTarget> targets = {
        {"json-simple", &JsonSimple},
        {"json-full", &JsonFull},
        {"wav", &Wav},
        {"level", &Level},
        {"prefs", &Prefs},
    };
    return targets;
}

} // namespace fuzz
