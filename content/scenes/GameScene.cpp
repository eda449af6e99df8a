#include "content/scenes/GameScene.h"

#include "content/kit/Props.h"
#include "engine/audio/AudioListener.h"
#include "engine/camera/Camera.h"
#include "engine/camera/CameraBrain.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/nav/NavigationSystem.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/UiShapeProperties.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/level/GameInstaller.h"
#include "game/level/GameReport.h"
#include "game/level/Level.h"
#include "game/level/LevelBuild.h"
#include "game/level/LevelLoader.h"
#include "game/level/PrisonInfo.h"
#include "game/level/SaveableObjectsHelper.h"
#include "game/presentation/JoystickView.h"
#include "game/presentation/MoneyView.h"
#include "game/presentation/SaveFailureNotice.h"
#include "game/presentation/SettingsPanel.h"
#include "game/presentation/UIManager.h"
#include "game/presentation/WidgetTemplates.h"

namespace content {

namespace {

engine::RectTransform& Place(engine::GameObject& parent, const std::string& name, glm::vec2 anchor,
                             glm::vec2 position, glm::vec2 size) {
    return engine::CreateUiObject(parent, name, anchor, position, size);
}

engine::Image& Panel(engine::GameObject& parent, const std::string& name, glm::vec2 anchor,
                     glm::vec2 position, glm::vec2 size, glm::vec4 colour, float radius,
                     bool catchesPointer = false) {
    auto& image = Place(parent, name, anchor, position, size).gameObject().AddComponent<engine::Image>();
    image.SetColor(colour);
    image.SetRaycastTarget(catchesPointer);
    image.material().SetFloat(engine::ui_shape::kCornerRadius, radius);
    return image;
}

engine::Text& Label(engine::GameObject& parent, const std::string& text, float size, glm::vec4 colour,
                    bool bold) {
    engine::RectTransform& rect = engine::CreateUiObject(parent, "Label");
    rect.SetAnchors({0, 0}, {1, 1});
    rect.SetSizeDelta({0, 0});
    auto& label = rect.gameObject().AddComponent<engine::Text>();
    label.SetText(text);
    label.SetFontSize(size);
    label.SetAlignment(engine::HorizontalAlign::Center, engine::VerticalAlign::Middle);
    label.SetColor(colour);
    label.SetRaycastTarget(false);
    if (bold) {
        label.material().SetFloat(engine::ui_shape::kBold, 1.0f);
    }
    return label;
}

void AddCamera(engine::Scene& scene) {
    engine::GameObject& object = scene.CreateObject("Main Camera");
    object.transform().SetPosition({0, 15, -18.5f});
    auto& camera = object.AddComponent<engine::Camera>();
    camera.SetMain(true);
    camera.SetClipPlanes(0.5f, 250.0f);
    object.AddComponent<engine::CameraBrain>().SetDefaultBlendSeconds(0.8f);
    object.AddComponent<engine::AudioListener>();
    // The views themselves are the level's camera rig.
}

void AddLight(engine::Engine& engine) {
    auto& settings = engine.System<engine::RenderSettings>();
    settings.clearColour = {0.62f, 0.83f, 0.95f, 1.0f};
    // The sun from the upper left of the screen (the camera looks along +z), 55 degrees high.
    settings.lighting.sunDirection = {0.5f, -1.2f, -0.45f};
    // Sun and sky add up to about 1 on a floor, so floors show their own colours instead of
    // washing out to white, and the sides of walls and props fall into a readable shade.
    settings.lighting.sunColour = {0.72f, 0.68f, 0.61f};
    settings.lighting.skyAmbient = {0.34f, 0.39f, 0.47f};
    settings.lighting.groundAmbient = {0.26f, 0.24f, 0.21f};
}

struct Hud {
    engine::GameObject* canvas = nullptr;
    engine::Joystick* joystick = nullptr;
};

Hud AddHud(engine::Scene& scene) {
    engine::Canvas& canvas = engine::CreateCanvas(scene, "Interface");
    engine::GameObject& root = canvas.gameObject();

    // The wallet at the top: a white plate with a banknote and the balance. The balance's box
    // starts right of the banknote and holds the longest abbreviation ("999.9k") at its size.
    engine::Image& plate = Panel(root, "MoneyView", {0.5f, 1}, {0, -50}, {480, 120}, {1, 1, 1, 0.95f}, 60);
    engine::Image& note =
        Panel(plate.gameObject(), "Banknote", {0, 0.5f}, {40, 0}, {96, 60}, Hex("#3DBB5C"), 10);
    Panel(note.gameObject(), "Band", {0.5f, 0.5f}, {0, 0}, {22, 60}, Hex("#2A8F45"), 0);
    engine::RectTransform& text = Place(plate.gameObject(), "Balance", {1, 0.5f}, {-24, 0}, {300, 110});
    engine::Text& balance = Label(text.gameObject(), "0", 72, Hex("#2D3142"), true);
    text.gameObject().AddComponent<prison::MoneyView>(balance);

    // Said while saving fails, under the wallet.
    engine::Image& notice = Panel(root, "SaveNotice", {0.5f, 1}, {0, -190}, {560, 70}, Hex("#EB5757"), 35);
    Label(notice.gameObject(), prison::SaveFailureNotice::kText, 40, {1, 1, 1, 1}, true);
    root.AddComponent<prison::SaveFailureNotice>(notice.gameObject());

    // The joystick over the lower part of the screen; its ring and knob follow the stick.
    const float radius = 140.0f;
    engine::Image& area = Panel(root, "Joystick Area", {0.5f, 0}, {0, 0}, {1080, 900}, {1, 1, 1, 0}, 0, true);
    auto& stick = area.gameObject().AddComponent<engine::Joystick>(engine::JoystickDef{.radius = radius});
    engine::Image& ring =
        Panel(root, "Joystick Ring", {0, 0}, {0, 0}, glm::vec2(radius * 2), {1, 1, 1, 0.6f}, radius);
    ring.material().SetFloat(engine::ui_shape::kBorderWidth, radius * 0.14f);
    engine::Image& knob =
        Panel(root, "Joystick Knob", {0, 0}, {0, 0}, glm::vec2(radius * 0.9f), Hex("#2F80ED"), radius);
    for (engine::Image* image : {&ring, &knob}) {
        image->gameObject().GetComponent<engine::RectTransform>()->SetPivot({0.5f, 0.5f});
    }
    ring.gameObject().AddComponent<prison::JoystickView>(
        stick, *ring.gameObject().GetComponent<engine::RectTransform>(),
        *knob.gameObject().GetComponent<engine::RectTransform>());

    // The settings gear in the top right corner, over everything else.
    prison::BuildSettingsPanel(root);
    return {&root, &stick};
}

} // namespace

void BuildGameScene(engine::Scene& scene, const prison::Level& level) {
    engine::Engine& engine = scene.engine();
    AddCamera(scene);
    AddLight(engine);
    const Hud hud = AddHud(scene);

    // The lawn round the lot, a little below the floors.
    engine::GameObject& ground = scene.CreateObject("Ground");
    AddProp(ground, "Lawn",
            {.position = {0, -0.25f, -4}, .size = {400, 0.1f, 400}, .colour = Hex("#7BC96F")});

    engine::GameObject& prisonRoot = scene.CreateObject("Prison");
    auto& info = prisonRoot.AddComponent<prison::PrisonInfo>(level.settings);
    prisonRoot.AddComponent<prison::SaveableObjectsHelper>();

    engine::GameObject& installerObject = scene.CreateObject("GameInstaller");
    installerObject.AddComponent<prison::GameReport>();
    auto& installer = installerObject.AddComponent<prison::GameInstaller>();
    installer.prisonInfo = &info;
    installer.joystick = hud.joystick;
    installer.uiManager = &prison::BuildUIManager(scene);
    // Bound before the level is built: its zones ask for the interface manager for their labels.
    installer.InstallBindings(scene.container());

    prison::LevelBuild build(scene);
    build.root = &prisonRoot;
    build.prisonInfo = &info;
    build.installer = &installer;
    prison::BuildLevelObjects(level, build);
    installer.InstallSpawnerBindings(scene.container());
    installer.InstallCameraRigBinding(scene.container());
    // Eroded by the agents' radius (every character's template uses 0.35 m) on a 0.2 m grid: the
    // default 0.25 m grid rounds the erosion up to 0.5 m, which closes the 1.4 m cell doors.
    engine.System<engine::NavigationSystem>().BuildNavMesh(
        build.navGeometry(), engine::NavMeshDef{.cellSize = 0.2f, .agentRadius = 0.35f});
}

} // namespace content
