// The camera rig's level kinds refuse bad fields with a message naming the place.

#include "tests/content/level/LevelFaults.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using level_faults::Faults;

// A bare "cameras" member without outer braces, to be joined into a cameraRig node. It holds the
// seven views and the Focus, which must stay last and keep its exact text, because a test below
// cuts it out by that text.
const std::string kRigCameras = R"("cameras": {
    "Default": {"offset": [0, 15, -12.5]}, "RightSide": {"offset": [-4.5, 10, -7]},
    "LeftSide": {"offset": [4.5, 10, -7]}, "LeftCorridor": {"offset": [0, 15.5, -11.5]},
    "RightCorridor": {"offset": [0, 15.5, -11.5]}, "LeftCellDefault": {"offset": [0, 16.5, -12]},
    "RightCellDefault": {"offset": [0, 16.5, -12]}, "Focus": {"offset": [0, 11, -9]}})";

TEST(CameraKindsTest, BadCameraFieldsAreFaultsAtTheirPlace) {
    struct Case {
        const char* name;
        std::string objects;
        std::string fault;
    };
    // Each case breaks a single field, and the whole message is compared. Focus is missing from
    // the listed views: a rig must define it, but a volume or cell cannot ask for it.
    const Case cases[] = {
        {"unknown view", R"([{"kind": "cameraVolume", "name": "V", "size": [1, 1, 1], "view": "Sideways"}])",
         "fixture.json: /objects/0/view: unknown camera view \"Sideways\" (one of Default, RightSide, "
         "LeftSide, LeftCorridor, RightCorridor, LeftCellDefault, RightCellDefault)"},
        {"flat volume", R"([{"kind": "cameraVolume", "name": "V", "size": [1, 0, 1], "view": "Default"}])",
         "fixture.json: /objects/0/size: a camera volume needs a size above 0 on every axis"},
        {"cell with an unknown view",
         R"([{"kind": "cell", "name": "PrisonCell1", "zones": [], "view": "Up"}])",
         "fixture.json: /objects/0/view: unknown camera view \"Up\" (one of Default, RightSide, "
         "LeftSide, LeftCorridor, RightCorridor, LeftCellDefault, RightCellDefault)"},
    };
    for (const Case& c : cases) {
        const std::vector<std::string> faults = Faults(c.objects);
        // Must stop the test here, since front() on an empty list is undefined. When there are too
        // many faults, the message shows the first.
        ASSERT_EQ(faults.size(), 1u) << c.name << (faults.empty() ? "" : ": " + faults.front());
        EXPECT_EQ(faults.front(), c.fault) << c.name;
    }
}

TEST(CameraKindsTest, ARigNeedsEveryViewAndTheFocus) {
    // The complete rig has to read without faults first, so that the fault below can come only
    // from the missing Focus.
    EXPECT_TRUE(Faults("[{\"kind\": \"cameraRig\", \"name\": \"Rig\", " + kRigCameras + "}]").empty());

    std::string withoutFocus = kRigCameras;
    // Cuts from the comma before Focus to its own closing brace. The brace that closes "cameras"
    // stays, so the text is still valid JSON and the fault is about the missing camera, not the
    // syntax.
    withoutFocus.erase(withoutFocus.find(", \"Focus\""),
                       std::string(", \"Focus\": {\"offset\": [0, 11, -9]}").size());
    const std::vector<std::string> faults =
        Faults("[{\"kind\": \"cameraRig\", \"name\": \"Rig\", " + withoutFocus + "}]");
    ASSERT_EQ(faults.size(), 1u);
    // Only the place is checked here, so the wording of the message may change freely.
    EXPECT_NE(faults.front().find("/objects/0/cameras/Focus"), std::string::npos) << faults.front();
}

} // namespace
