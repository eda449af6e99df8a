/*
 * Supplies named builders for two escorts and three standing workers. Each builder dresses an
 * empty root object: first the figure, then an animator with a shared graph, then the pose and the
 * controllers. Escorts also get navigation, AI, a body collider and a renderer view, which workers
 * don't. The two graphs are made on first use and fetched from the engine's resource store after
 * that.
 */
#include "content/templates/EscortTemplates.h"

#include "content/figures/RoleFigures.h"
#include "content/kit/Props.h"
#include "engine/anim/AnimationGraph.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/figure/FigureBuilder.h"
#include "engine/figure/FigurePose.h"
#include "engine/nav/NavAgent.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/resources/ResourceStore.h"
#include "game/presentation/CharacterAnimationGraph.h"
#include "game/presentation/RendererView.h"
#include "game/presentation/WorkerAnimationGraph.h"
#include "game/prisoners/ReceptionManAnimationController.h"
#include "game/prisoners/SequrityAI.h"
#include "game/prisoners/SequrityAnimatorController.h"

namespace content {

namespace {

struct EscortGraphs {
    std::shared_ptr<const engine::AnimationGraph> character;
    std::shared_ptr<const engine::AnimationGraph> worker;
};

// One pair of graphs per engine, shared by every escort and worker.
const EscortGraphs& Graphs(engine::Engine& engine) {
    // Both graphs live under one name, so whichever template is built first creates the pair for
    // the other as well.
    constexpr const char* kName = "prison/escort-and-worker-graphs";
    if (auto asset = engine.resources().Load<EscortGraphs>(kName)) {
        return *asset;
    }
    auto asset = std::make_shared<EscortGraphs>(
        EscortGraphs{prison::MakeCharacterAnimationGraph(), prison::MakeWorkerAnimationGraph()});
    engine.resources().Add(kName, asset);
    // The caller gets a reference into the stored asset, not a share of it, so it is valid only
    // while the store keeps the entry.
    return *asset;
}

// Starts from the common escort figure and overrides its colours; headwear is the one thing that
// differs between the two escorts.
engine::FigureDef EscortLook(engine::FigureHeadwear headwear) {
    engine::FigureDef figure = EscortFigure();
    figure.shirtColour = Hex("#1F3A93");
    figure.trousersColour = Hex("#16295E");
    figure.hatColour = Hex("#142455");
    figure.accentColour = Hex("#F2C94C");
    figure.headwear = headwear;
    return figure;
}

void BuildEscort(engine::GameObject& root, const engine::FigureDef& look) {
    engine::BuildFigure(root, look);
    auto& animator = root.AddComponent<engine::Animator>();
    animator.SetGraph(Graphs(root.engine()).character);
    root.AddComponent<engine::FigurePose>();
    // The 0.35 radius equals the one the Game scene's navmesh is eroded by. A larger agent would
    // be sent along paths too narrow for it, so change both together.
    root.AddComponent<engine::NavAgent>(engine::NavAgentDef{
        .speed = 4.2f, .acceleration = 16.0f, .stoppingDistance = 0.4f, .radius = 0.35f, .height = 1.9f});
    root.AddComponent<prison::SequrityAnimatorController>();
    root.AddComponent<prison::SequrityAI>();

    // The body on a direct child, so that a floor boundary finds the escort's view on its parent.
    engine::GameObject& body = root.scene().CreateObject("Body", &root);
    // The centre height of 0.9 is half of 1.8, which puts the capsule's middle halfway up the
    // body. Its radius matches the agent's.
    auto& collider = body.AddComponent<engine::CapsuleCollider>(glm::vec3(0.0f, 0.9f, 0.0f), 0.35f, 1.8f);
    collider.isCharacter = true;
    // Escorts start on the ground floor, where they are released.
    root.AddComponent<prison::RendererView>().FindAll();
}

// Returns a builder rather than building at once. The colours are captured by value, since the
// builder runs after this call has ended.
engine::TemplateBuilder Worker(glm::vec4 shirt, glm::vec4 accent) {
    return [shirt, accent](engine::GameObject& root) {
        engine::FigureDef figure = WorkerFigure();
        figure.shirtColour = shirt;
        figure.accentColour = accent;
        engine::BuildFigure(root, figure);
        auto& animator = root.AddComponent<engine::Animator>();
        animator.SetGraph(Graphs(root.engine()).worker);
        // Workers pass their own pose definition, where escorts use the component's default.
        root.AddComponent<engine::FigurePose>(prison::WorkerFigurePoseDef());
        root.AddComponent<prison::ReceptionManAnimationController>();
    };
}

} // namespace

std::vector<std::pair<std::string, engine::TemplateBuilder>> EscortAndWorkerTemplates() {
    return {
        {templates::kEscortA,
         [](engine::GameObject& root) {
             BuildEscort(root, EscortLook(engine::FigureHeadwear::Cap));
         }},
        {templates::kEscortB,
         [](engine::GameObject& root) {
             BuildEscort(root, EscortLook(engine::FigureHeadwear::Helmet));
         }},
        // White shirt with a navy tie.
        {templates::kReceptionist, Worker(Hex("#FFFFFF"), Hex("#1F3A93"))},
        {templates::kCook, Worker(Hex("#FFFFFF"), Hex("#BDBDBD"))},
        {templates::kPharmacist, Worker(Hex("#6FD3B0"), Hex("#FFFFFF"))},
    };
}

} // namespace content
