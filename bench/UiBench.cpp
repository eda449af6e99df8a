/*
 * Times how fast the interface finds the element under a touch, on a mock game screen of 199
 * objects. BuildGameScreen assembles the screen from small helpers that create a rectangle and
 * attach images, labels and buttons to it. Both benchmarks build it once, outside the timed loop,
 * and then call Raycast on the engine's UiInputSystem. One sends a fixed set of random points at
 * an unchanged layout; the other moves the shop panel before each single query.
 */
#include "engine/core/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiInputSystem.h"

#include <benchmark/benchmark.h>
#include <random>
#include <string>
#include <vector>

namespace {

using engine::RectTransform;

// Equal anchors pin the element to one point of its parent, and `size` is then its full size.
// Different anchors stretch it, and `size` is added to the stretched span: {0, 160} on the top bar
// means full width and 160 high.
RectTransform& Element(engine::GameObject& parent, const std::string& name, glm::vec2 anchorMin,
                       glm::vec2 anchorMax, glm::vec2 position, glm::vec2 size) {
    RectTransform& r = engine::CreateUiObject(parent, name);
    r.SetAnchors(anchorMin, anchorMax);
    r.SetAnchoredPosition(position);
    r.SetSizeDelta(size);
    return r;
}

engine::Image& AddImage(RectTransform& r, bool raycast) {
    auto& image = r.gameObject().AddComponent<engine::Image>();
    image.SetRaycastTarget(raycast);
    return image;
}

// Labels are not raycast targets, so a touch on the text falls through to the image behind it.
void AddLabel(RectTransform& r, const char* text) {
    auto& label = r.gameObject().AddComponent<engine::Text>();
    label.SetText(text);
    label.SetRaycastTarget(false);
}

// A button: background image, icon, label.
RectTransform& AddButton(engine::GameObject& parent, const std::string& name, glm::vec2 anchor,
                         glm::vec2 position, glm::vec2 size) {
    // Only the background takes hits, so a touch on the icon or label still lands on the object
    // carrying the Button. Each call creates three objects, which the caller must add to its own
    // count.
    RectTransform& b = Element(parent, name, anchor, anchor, position, size);
    AddImage(b, true);
    b.gameObject().AddComponent<engine::Button>();
    // Icon and label derive from the height: at 120 the icon is 96 square at offset 60, and the
    // label is 120 narrower and moved 60 right to clear it.
    AddImage(Element(b.gameObject(), "Icon", {0, 0.5f}, {0, 0.5f}, {size.y * 0.5f, 0},
                     {size.y * 0.8f, size.y * 0.8f}),
             false);
    AddLabel(Element(b.gameObject(), "Label", {0, 0}, {1, 1}, {size.y * 0.5f, 0}, {-size.y, 0}), "Button");
    return b;
}

// The game's screen as it looks with the shop open: joystick area, top bar, side buttons, and a
// shop panel with a 4 x 6 grid of cards. Returns the number of interface objects.
int BuildGameScreen(engine::Engine& engine) {
    engine::Canvas& canvas = engine::CreateCanvas(engine.activeScene(), "Hud");
    engine::GameObject& root = canvas.gameObject();
    // Kept by hand, starting with the canvas itself; whoever adds an element below must raise it
    // too, or the reported "elements" figure drifts.
    int count = 1;

    RectTransform& stick = Element(root, "StickArea", {0, 0}, {1, 0.6f}, {0, 0}, {0, 0});
    // Alpha 0 hides the area, yet it remains a raycast target, so it takes part in hit tests like
    // a visible element.
    AddImage(stick, true).SetColor({0, 0, 0, 0});
    stick.gameObject().AddComponent<engine::Joystick>();
    AddImage(Element(stick.gameObject(), "Ring", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {240, 240}), false);
    AddImage(Element(stick.gameObject(), "Knob", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 100}), false);
    count += 3;

    RectTransform& bar = Element(root, "TopBar", {0, 1}, {1, 1}, {0, -80}, {0, 160});
    AddImage(bar, true);
    ++count;
    for (int i = 0; i < 3; ++i) {
        // Slots sit at x = 180, 480 and 780; being 260 wide, they leave gaps of 40.
        RectTransform& slot = Element(bar.gameObject(), "Currency" + std::to_string(i), {0, 0.5f}, {0, 0.5f},
                                      {180.0f + 300.0f * static_cast<float>(i), 0}, {260, 90});
        AddImage(slot, true);
        AddImage(Element(slot.gameObject(), "Icon", {0, 0.5f}, {0, 0.5f}, {45, 0}, {70, 70}), false);
        AddLabel(Element(slot.gameObject(), "Amount", {0, 0}, {1, 1}, {40, 0}, {-80, 0}), "1,250");
        count += 3;
    }
    AddButton(bar.gameObject(), "Settings", {1, 0.5f}, {-80, 0}, {120, 120});
    count += 3;

    for (int i = 0; i < 6; ++i) {
        RectTransform& b = AddButton(root, "Side" + std::to_string(i), {1, 0.75f},
                                     {-90, -140.0f * static_cast<float>(i)}, {150, 120});
        AddImage(Element(b.gameObject(), "Badge", {1, 1}, {1, 1}, {-10, -10}, {40, 40}), false);
        count += 4;
    }

    RectTransform& shop = Element(root, "Shop", {0.05f, 0.15f}, {0.95f, 0.85f}, {0, 0}, {0, 0});
    AddImage(shop, true);
    AddLabel(Element(shop.gameObject(), "Title", {0, 1}, {1, 1}, {0, -60}, {0, 100}), "Shop");
    AddButton(shop.gameObject(), "Close", {1, 1}, {-60, -60}, {90, 90});
    count += 5;
    RectTransform& grid = Element(shop.gameObject(), "Grid", {0, 0}, {1, 1}, {0, -60}, {-40, -160});
    ++count;
    for (int row = 0; row < 6; ++row) {
        for (int col = 0; col < 4; ++col) {
            // Columns are centred at 0.125, 0.375, 0.625 and 0.875 of the grid's width; rows
            // descend from 0.92 to 0.095 of its height.
            const glm::vec2 anchor{0.125f + 0.25f * static_cast<float>(col),
                                   0.92f - 0.165f * static_cast<float>(row)};
            RectTransform& card = Element(grid.gameObject(), "Card", anchor, anchor, {0, 0}, {210, 200});
            AddImage(card, true);
            AddImage(Element(card.gameObject(), "Icon", {0.5f, 1}, {0.5f, 1}, {0, -60}, {100, 100}), false);
            AddLabel(Element(card.gameObject(), "Name", {0, 0.5f}, {1, 0.5f}, {0, -10}, {0, 30}), "Guard");
            AddButton(card.gameObject(), "Buy", {0.5f, 0}, {0, 35}, {160, 60});
            count += 6;
        }
    }
    // Toasts are created last, over the shop's area, but neither their image nor their text is a
    // raycast target, so they add elements without taking hits.
    for (int i = 0; i < 4; ++i) {
        RectTransform& toast = Element(root, "Toast" + std::to_string(i), {0.5f, 0.7f}, {0.5f, 0.7f},
                                       {0, -90.0f * static_cast<float>(i)}, {600, 80});
        AddImage(toast, false);
        AddLabel(Element(toast.gameObject(), "Text", {0, 0}, {1, 1}, {0, 0}, {0, 0}), "Cell block B is full");
        count += 2;
    }
    return count;
}

std::vector<glm::vec2> ScreenPoints(int n) {
    // The constant seed gives the same points on each run of a build, so timings and hit rate stay
    // comparable.
    std::mt19937 random(7);
    std::uniform_real_distribution<float> x(0, 1080), y(0, 1920);
    std::vector<glm::vec2> points;
    for (int i = 0; i < n; ++i) {
        points.emplace_back(x(random), y(random));
    }
    return points;
}

// 1,000 hit tests over the ~200-element screen, with the frame's snapshot already built.
void BM_UiHitTest1000(benchmark::State& state) {
    engine::Engine engine;
    const int elements = BuildGameScreen(engine);
    auto& input = engine.System<engine::UiInputSystem>();
    const auto points = ScreenPoints(1000);
    int hits = 0;
    for (auto _ : state) {
        for (const glm::vec2& p : points) {
            // The count runs on over all iterations, which is why the hit rate below divides by
            // iterations times 1000: 1,800 hits in 3 iterations give 0.6.
            hits += input.Raycast(p) != nullptr ? 1 : 0;
        }
        benchmark::DoNotOptimize(hits);
    }
    state.counters["elements"] = elements;
    state.counters["hitRate"] =
        static_cast<double>(hits) / (static_cast<double>(state.iterations()) * 1000.0);
    state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_UiHitTest1000)->Unit(benchmark::kMicrosecond);

// Rebuilding the hit snapshot of the same screen after a layout change (once per frame at most).
void BM_UiHitSnapshotRebuild(benchmark::State& state) {
    engine::Engine engine;
    BuildGameScreen(engine);
    auto& input = engine.System<engine::UiInputSystem>();
    // Looks the panel up by the name BuildGameScreen gives it, so the two strings must stay equal.
    RectTransform* shop = engine.activeScene().Find("Shop")->GetComponent<RectTransform>();
    float offset = 0;
    for (auto _ : state) {
        // Runs 1, 2, ... 11, 0, 1, ..., so the position differs from the previous one in every
        // iteration and the layout really changes before each query.
        offset = offset > 10 ? 0 : offset + 1;
        shop->SetAnchoredPosition({offset, 0});
        benchmark::DoNotOptimize(input.Raycast({540, 960}));
    }
}
BENCHMARK(BM_UiHitSnapshotRebuild)->Unit(benchmark::kMicrosecond);

} // namespace
