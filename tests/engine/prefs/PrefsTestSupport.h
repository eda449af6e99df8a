/*
 * Gives the preferences tests a scratch directory, edge-case samples and a matching pair of
 * helpers to write a sample and check it. A sample carries its type inside a variant, and both
 * helpers branch on that type to pick the setter or getter. Tests can therefore loop over mixed
 * types without naming them. Floats are compared by bit pattern, and reads pass defaults that
 * differ from the samples, so a missing entry cannot look like a match.
 */
#pragma once

// Shared by the preferences tests: a scratch directory, sample values of every type, and file
// helpers.

#include "engine/prefs/PrefsStore.h"

#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <random>
#include <string>
#include <unistd.h>
#include <vector>

namespace prefs_test {

namespace fs = std::filesystem;

// A fresh directory under the system temp directory, removed with everything in it.
class TempDirectory {
public:
    TempDirectory() {
        std::random_device random;
        // The process id keeps parallel test runs apart, and the random number separates
        // directories made within one process.
        _path = fs::temp_directory_path() /
                ("warden-prefs-" + std::to_string(getpid()) + "-" + std::to_string(random()));
        fs::create_directories(_path);
    }
    ~TempDirectory() {
        std::error_code error;
        // Restores the owner's rights on the directory itself, as its contents cannot be removed
        // while it is read-only. Both calls take an error code because a destructor must not
        // throw, so a failed cleanup goes unreported.
        fs::permissions(_path, fs::perms::owner_all, fs::perm_options::add, error);
        fs::remove_all(_path, error);
    }
    TempDirectory(const TempDirectory&) = delete;
    TempDirectory& operator=(const TempDirectory&) = delete;

    const fs::path& Path() const { return _path; }

private:
    fs::path _path;
};

inline std::string ReadBytes(const fs::path& file) {
    // Binary mode keeps the bytes as they are on disk. A file that cannot be opened gives an empty
    // string, the same as an empty file.
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void WriteBytes(const fs::path& file, const std::string& bytes) {
    // Truncation drops the old contents, so a shorter text leaves no tail of a longer one behind.
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

struct Sample {
    std::string key;
    engine::PrefsValue value;
};

// Values at the edges of each type, under keys that differ only slightly from each other.
inline const std::vector<Sample>& Samples() {
    // Built once and shared by reference. The explicit length 12 (6 + 1 + 5) keeps the text after
    // the embedded NUL, which a plain literal would lose. The UTF-8 literal is split after \xBC
    // because the b and e that follow are hex digits and would be read as part of the escape.
    static const std::vector<Sample> samples = {
        {"int.min", INT_MIN},
        {"int.max", INT_MAX},
        {"int.zero", 0},
        {"int.minus-one", -1},
        {"float.tenth", 0.1f},
        {"float.negative-zero", -0.0f},
        {"float.smallest-subnormal", std::nextafter(0.0f, 1.0f)},
        {"float.max", FLT_MAX},
        {"float.lowest", -FLT_MAX},
        {"float.infinity", INFINITY},
        {"float.minus-infinity", -INFINITY},
        {"string.empty", std::string()},
        {"string.utf8", std::string("Zelle 7 \xE2\x80\x94 \xC3\xBC"
                                    "berf\xC3\xBC"
                                    "llt \xE2\x9C\x93")},
        {"string.embedded-nul", std::string("before\0after", 12)},
        {"string.long", std::string(100000, 'x')},
        {"", std::string("empty key")},
        {"a", 1},
        {"A", 2},
        {"a ", 3},
        {"\xD0\xBA\xD0\xBB\xD1\x8E\xD1\x87", 4.5f},
        {std::string(300, 'k'), std::string("long key")},
    };
    return samples;
}

// Picks the setter from the type held in the variant; whatever is neither int nor float is taken
// to be a string.
inline void Store(engine::PrefsStore& store, const Sample& sample) {
    if (const int* number = std::get_if<int>(&sample.value)) {
        store.SetInt(sample.key, *number);
    } else if (const float* real = std::get_if<float>(&sample.value)) {
        store.SetFloat(sample.key, *real);
    } else {
        store.SetString(sample.key, std::get<std::string>(sample.value));
    }
}

// Lets floats be compared by representation: -0.0f == 0.0f is true, yet their bits are 0x80000000
// and 0, so a lost sign shows up. Copying with memcpy avoids the undefined behaviour of a pointer
// cast.
inline std::uint32_t Bits(float value) {
    std::uint32_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

// Defaults that no sample uses, so a default can never pass for a stored value.
constexpr int kIntDefault = 12345;
// 123.25 is exact in binary, so it can be compared with plain equality.
constexpr float kFloatDefault = 123.25f;
inline const std::string kStringDefault = "<default>";

// Checks that the sample reads back exactly through its own type's getter.
inline void ExpectReadsBack(const engine::PrefsStore& store, const Sample& sample) {
    SCOPED_TRACE("key '" + sample.key.substr(0, 40) + "'");
    // Presence is checked apart from the value, so a failure tells a missing key from a wrong
    // reading.
    EXPECT_TRUE(store.HasKey(sample.key));
    if (const int* number = std::get_if<int>(&sample.value)) {
        EXPECT_EQ(store.GetInt(sample.key, kIntDefault), *number);
    } else if (const float* real = std::get_if<float>(&sample.value)) {
        const float read = store.GetFloat(sample.key, kFloatDefault);
        EXPECT_EQ(Bits(read), Bits(*real)) << read << " vs " << *real;
    } else {
        EXPECT_EQ(store.GetString(sample.key, kStringDefault), std::get<std::string>(sample.value));
    }
}

} // namespace prefs_test
