// Every input kept under tests/fuzz/<target>/ (the seeds, and whatever the fuzzer found)
// replays through its target: a crash, a hang or a sanitizer report fails the test.

#include "FuzzTargets.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>

namespace {

namespace fs = std::filesystem;

// Takes one NamedTarget as its parameter, so each target is a test of its own.
class FuzzRegression : public ::testing::TestWithParam<fuzz::NamedTarget> {};

TEST_P(FuzzRegression, KeptInputsRunClean) {
    // The target's name is also its folder's name; a missing folder makes directory_iterator
    // throw, which fails the test.
    const fs::path folder = fs::path(WARDEN_SOURCE_DIR) / "tests" / "fuzz" / GetParam().name;
    std::vector<fs::path> inputs;
    for (const auto& entry : fs::directory_iterator(folder)) {
        if (entry.is_regular_file()) {
            inputs.push_back(entry.path());
        }
    }
    // Directory order is unspecified; sorting replays the inputs in the same order on each run.
    std::sort(inputs.begin(), inputs.end());
    ASSERT_FALSE(inputs.empty()) << "no inputs kept in " << folder;
    for (const fs::path& input : inputs) {
        SCOPED_TRACE(input.filename().string());
        // Binary mode keeps the bytes as they were stored, with no newline translation.
        std::ifstream in(input, std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        GetParam().run(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
    }
}

INSTANTIATE_TEST_SUITE_P(Targets, FuzzRegression, ::testing::ValuesIn(fuzz::Targets()),
                         [](const ::testing::TestParamInfo<fuzz::NamedTarget>& tested) {
                             // GoogleTest names may hold only letters, digits and underscores, so
                             // json-simple becomes json_simple.
                             std::string name = tested.param.name;
                             std::replace(name.begin(), name.end(), '-', '_');
                             return name;
                         });

} // namespace
