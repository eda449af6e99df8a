/*
 * Opens the real desktop window under SDL's offscreen driver and checks what passes between it,
 * the engine and the files it writes. Input is pushed into SDL's own event queue, then the window
 * runs single frames or a whole run, and the results are read from the engine's systems or from
 * the saved PNG. The fixture builds the scene before a window is opened, and the window definition
 * must be filled in before that too. Tests are skipped where no such window can be made.
 */
#include "frontends/desktop/DesktopWindow.h"

#include "engine/audio/AudioSystem.h"
#include "engine/camera/Camera.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ProceduralMesh.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/gl/RenderTestScene.h"
#include "engine/render/gl/RgbaImage.h"
#include "engine/ui/BackButton.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiInputSystem.h"

#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// One non-empty value is enough. Empty strings count as not set, as the second case shows.
TEST(DisplayAvailable, AnyOfTheDriverOrADisplay) {
    struct Case {
        const char* driver;
        const char* x11;
        const char* wayland;
        bool expected;
    };
    const Case cases[] = {
        {nullptr, nullptr, nullptr, false},    {"", "", "", false},
        {nullptr, ":0", nullptr, true},        {nullptr, nullptr, "wayland-0", true},
        {"offscreen", nullptr, nullptr, true},
    };
    for (const Case& c : cases) {
        // Null pointers are printed as a dash, since streaming a null character pointer is
        // undefined.
        EXPECT_EQ(frontend::DisplayAvailable(c.driver, c.x11, c.wayland), c.expected)
            << (c.driver ? c.driver : "-") << " " << (c.x11 ? c.x11 : "-") << " "
            << (c.wayland ? c.wayland : "-");
    }
}

// The window path under SDL's offscreen video driver, which needs no display server: a red cube
// on a blue background under a main camera, and a joystick over the lower half of the screen.
struct OffscreenWindow : ::testing::Test {
    // The process id keeps test processes that run side by side out of each other's folder. Tests
    // within one process share the path, so it is removed after each of them.
    fs::path folder = fs::temp_directory_path() / ("warden-window-" + std::to_string(::getpid()));
    engine::Engine engine;
    engine::Camera* camera = nullptr;
    engine::Joystick* stick = nullptr;
    frontend::WindowDef def;

    void SetUp() override {
        fs::create_directories(folder / "runtime");
        // The runtime directory is meant to be private to its user, so all other permissions are
        // taken away.
        fs::permissions(folder / "runtime", fs::perms::owner_all, fs::perm_options::replace);
        // A driver named by the caller wins: SDL_VIDEODRIVER=x11 under xvfb-run runs these on X11.
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        // The final 0 keeps a value that is already set. The variable outlives the test, but later
        // tests in this process build the same path and create it again.
        setenv("XDG_RUNTIME_DIR", (folder / "runtime").c_str(), 0);
        // Limits the worker threads of Mesa's software rasteriser, again only where the caller has
        // not chosen a number.
        setenv("LP_NUM_THREADS", "2", 0);

        auto& eye = engine.activeScene().CreateObject("Camera");
        eye.transform().SetPosition({0, 0, -5});
        eye.transform().LookAt({0, 0, 0});
        camera = &eye.AddComponent<engine::Camera>();
        camera->SetMain(true);
        engine.System<engine::RenderSettings>().clearColour = {0, 0, 1, 1};
        auto red = std::make_shared<engine::Material>("red", glm::vec4(1, 0, 0, 1));
        // Unlit keeps the cube's colour independent of lights, which the pixel checks rely on.
        red->SetUnlit(true);
        engine.activeScene().CreateObject("Cube").AddComponent<engine::MeshRenderer>(
            engine::ShareMesh(engine::MakeBox(glm::vec3(1))), red);

        engine::Canvas& canvas = engine::CreateCanvas(engine.activeScene(), "HUD");
        engine::RectTransform& area = engine::CreateUiObject(canvas.gameObject(), "Stick");
        // Anchors at the corners of the lower half with no extra size make the area follow the
        // window when it is resized.
        area.SetAnchors({0, 0}, {1, 0.5f});
        area.SetSizeDelta({0, 0});
        // The image gives pointers something to hit; zero alpha keeps it from changing the pixels
        // that the screenshots are checked for.
        area.gameObject().AddComponent<engine::Image>().SetColor({1, 1, 1, 0});
        stick = &area.gameObject().AddComponent<engine::Joystick>();

        def.width = 90;
        def.height = 160;
        def.screenshotDirectory = folder;
        def.regularFontPath = WARDEN_SOURCE_DIR "/assets/fonts/DejaVuSans.ttf";
        def.boldFontPath = WARDEN_SOURCE_DIR "/assets/fonts/DejaVuSans-Bold.ttf";
    }
    void TearDown() override {
        // The window is a local of the test body, so it is already destroyed when SDL shuts down
        // here.
        SDL_Quit();
        // With an error code the removal reports failure instead of throwing, so leftovers do not
        // fail a test.
        std::error_code ignored;
        fs::remove_all(folder, ignored);
    }

    // Returns void because the ASSERT macros can only be used in such functions. The event is
    // taken by value since SDL wants a pointer to a non-const one, and SDL copies it into the
    // queue. A result of 1 means queued; 0 means filtered out.
    static void Push(SDL_Event event) { ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError(); }
    static void PushKey(Uint32 type, SDL_Scancode code) {
        // Zeroed first, so the fields not set here do not carry random values into the handler.
        SDL_Event e{};
        e.type = type;
        e.key.keysym.scancode = code;
        Push(e);
    }
    static void PushWindowEvent(SDL_WindowEventID id) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = static_cast<Uint8>(id);
        Push(e);
    }
};

// Skips when SDL's offscreen driver cannot make a window with GL on this machine.
#define WARDEN_OPEN_OR_SKIP(window)                                                                          \
    std::string openError_;                                                                                  \
    auto window = frontend::DesktopWindow::Open(engine, def, openError_);                                    \
    if (window == nullptr) {                                                                                 \
        GTEST_SKIP() << "no window under SDL's offscreen driver: " << openError_;                            \
    }                                                                                                        \
    rendertest::PinLoadedLibraries();

TEST_F(OffscreenWindow, RunsTheFramesAskedForAndWritesTheLastOne) {
    // The macro below hands def to the window as it opens, so the limits and paths are set
    // beforehand.
    def.frames = 5;
    def.screenshotPath = folder / "shots" / "last.png";
    WARDEN_OPEN_OR_SKIP(window);
    // No frame has run yet: opening the window alone must already pass its size on to the
    // interface and the camera.
    EXPECT_EQ(window->drawableSize(), glm::ivec2(90, 160));
    EXPECT_EQ(engine.System<engine::UiInputSystem>().screenSize(), glm::vec2(90, 160));
    EXPECT_EQ(camera->viewportWidth(), 90);
    EXPECT_EQ(camera->viewportHeight(), 160);

    PushKey(SDL_KEYDOWN, SDL_SCANCODE_W); // reaches the joystick through the event queue
    EXPECT_EQ(window->Run(), 0);
    EXPECT_EQ(window->framesRun(), 5);
    EXPECT_EQ(engine.time().frameCount, 5);
    // No key-up was sent, so W still counts as held after the last frame and pushes straight up.
    EXPECT_EQ(stick->externalInput(), glm::vec2(0, 1));

    engine::RgbaImage shot;
    ASSERT_TRUE(engine::ReadPng((folder / "shots" / "last.png").string(), shot));
    EXPECT_EQ(shot.width, 90);
    EXPECT_EQ(shot.height, 160);
    const glm::u8vec4 centre = shot.At(45, 80);
    const glm::u8vec4 corner = shot.At(2, 2);
    // Loose limits instead of exact colours leave room for differences between renderers while
    // still telling red from blue.
    EXPECT_GT(centre.x, 200) << "the red cube in the middle";
    EXPECT_LT(centre.z, 50);
    EXPECT_GT(corner.z, 200) << "the blue background at the edge";
    EXPECT_LT(corner.x, 50);
}

TEST_F(OffscreenWindow, ResizeFocusAndScreenshotKeyReachTheGame) {
    WARDEN_OPEN_OR_SKIP(window);
    engine::AudioSystem& audio = engine.System<engine::AudioSystem>();
    engine::UiInputSystem& ui = engine.System<engine::UiInputSystem>();

    // The new size is picked up by the next frame, which has to pass it to the interface and the
    // camera.
    SDL_SetWindowSize(window->sdlWindow(), 120, 200);
    ASSERT_TRUE(window->Frame(1.0f / 60.0f));
    EXPECT_EQ(window->drawableSize(), glm::ivec2(120, 200));
    EXPECT_EQ(ui.screenSize(), glm::vec2(120, 200));
    EXPECT_EQ(camera->viewportWidth(), 120);
    EXPECT_EQ(camera->viewportHeight(), 200);

    PushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
    ASSERT_TRUE(window->Frame(1.0f / 60.0f));
    // Losing focus stops game time and sound, but the window keeps running frames; otherwise it
    // could not notice the focus coming back.
    EXPECT_EQ(engine.time().timeScale, 0.0f);
    EXPECT_TRUE(audio.isPaused());
    PushWindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
    ASSERT_TRUE(window->Frame(1.0f / 60.0f));
    EXPECT_EQ(engine.time().timeScale, 1.0f);
    EXPECT_FALSE(audio.isPaused());

    engine::LogCapture log;
    PushKey(SDL_KEYDOWN, SDL_SCANCODE_F12);
    ASSERT_TRUE(window->Frame(1.0f / 60.0f));
    std::vector<fs::path> shots;
    // No screenshot path is set in this test, so the key press is the one source of PNG files
    // here. The extension check passes over the runtime folder.
    for (const auto& entry : fs::directory_iterator(folder)) {
        if (entry.path().extension() == ".png") {
            shots.push_back(entry.path());
        }
    }
    ASSERT_EQ(shots.size(), 1u);
    // Searching backwards from position 0 can only match at the start, so this tests the prefix.
    EXPECT_EQ(shots[0].filename().string().rfind("warden-", 0), 0u) << shots[0];
    EXPECT_EQ(log.Count("Screenshot: " + shots[0].string()), 1);
    engine::RgbaImage shot;
    ASSERT_TRUE(engine::ReadPng(shots[0].string(), shot));
    EXPECT_EQ(shot.width, 120) << "the screenshot has the new size";
    // A second one in the same second gets a name of its own.
    const auto second = window->WriteTimestampedScreenshot();
    ASSERT_TRUE(second.has_value());
    EXPECT_NE(*second, shots[0]);
    // Plain string order must match the order of taking, also for two pictures within one second.
    EXPECT_LT(shots[0].filename().string(), second->filename().string()) << "names sort as taken";
}

TEST_F(OffscreenWindow, EscapeAndClosingEndTheRun) {
    {
        // Each block has its own scope because the macro declares an error string and a window,
        // and so that the first window is gone before the second opens.
        WARDEN_OPEN_OR_SKIP(window);
        ASSERT_TRUE(window->Frame(1.0f / 60.0f));
        PushKey(SDL_KEYDOWN, SDL_SCANCODE_ESCAPE);
        EXPECT_EQ(window->Run(), 0);
        // The count includes the frame stepped by hand above; the run itself added none because
        // Escape was already queued.
        EXPECT_EQ(window->framesRun(), 1) << "no frame after Escape";
    }
    {
        def.screenshotPath = folder / "never.png";
        WARDEN_OPEN_OR_SKIP(window);
        SDL_Event quit{};
        quit.type = SDL_QUIT;
        // Queued before the run starts, so the loop ends without a picture to save. The run then
        // reports failure through its exit code and names the missing file in the log.
        Push(quit);
        engine::LogCapture log;
        EXPECT_EQ(window->Run(), 1) << "closed before any frame: the screenshot asked for cannot exist";
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "never.png"));
        EXPECT_FALSE(fs::exists(folder / "never.png"));
    }
}

// Escape is the back button: what takes it (an open panel) keeps the run going.
TEST_F(OffscreenWindow, EscapeGoesToWhatTakesTheBackFirst) {
    WARDEN_OPEN_OR_SKIP(window);
    int taken = 0;
    // The address of the counter serves as the key for removal. The handler returns true on the
    // first call, which uses up the Escape, and false on the second, which lets it through to end
    // the run.
    engine.System<engine::BackButton>().Add(&taken, [&] { return ++taken == 1; });
    PushKey(SDL_KEYDOWN, SDL_SCANCODE_ESCAPE);
    EXPECT_TRUE(window->Frame(1.0f / 60.0f));
    EXPECT_EQ(taken, 1);
    EXPECT_FALSE(engine.quitRequested());
    PushKey(SDL_KEYDOWN, SDL_SCANCODE_ESCAPE);
    EXPECT_FALSE(window->Frame(1.0f / 60.0f));
    EXPECT_EQ(taken, 2);
    // The handler refers to a local variable while the engine lives on in the fixture, so it has
    // to be taken out before the test returns.
    engine.System<engine::BackButton>().Remove(&taken);
}

} // namespace
