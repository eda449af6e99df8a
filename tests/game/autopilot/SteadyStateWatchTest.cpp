/*
 * Runs a thousand seconds of made-up play through a SteadyStateWatch and checks when it reports
 * growth and what its summary says. Each scenario is a function from game time to figures; Play
 * calls it once a second and passes the result to Sample until a report comes back. The table
 * covers steady, growing and missing figures, the second test the single report and the summary
 * texts. A watch carries its ceilings from sample to sample, so each scenario needs a new one.
 */
#include "game/autopilot/SteadyStateWatch.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <gtest/gtest.h>
#include <optional>
#include <string>

namespace {

using prison::SteadyStateWatch;

// A prison bought in full at 100 s, sampled every second until 1000 s: settled at 160 s, its
// ceilings set until 340 s, compared after.
constexpr double kFullAt = 100.0;

struct Figures {
    bool full;
    double objects;
    // In MiB, as the summary prints it; empty stands for a system without the figure.
    std::optional<double> memory;
};

// The first report and the game time it came at; none when all stayed flat.
struct Outcome {
    std::optional<std::string> report;
    double at = 0.0;
};

Outcome Play(SteadyStateWatch& watch, const std::function<Figures(double)>& play) {
    for (double t = 0.0; t <= 1000.0; t += 1.0) {
        const Figures f = play(t);
        if (std::optional<std::string> report = watch.Sample(t, f.full, f.objects, f.memory)) {
            return {report, t};
        }
    }
    return {};
}

// Steady play's noise: a few objects and a little memory up and down.
double Wobble(double t, double size) {
    // One swing takes about 17 s (2 pi / 0.37), so the ceilings, set over 180 s, have met the
    // peaks before comparing starts.
    return size * std::sin(t * 0.37);
}

TEST(SteadyStateWatch, TellsGrowthFromSteadyPlay) {
    struct Case {
        const char* name;
        std::function<Figures(double)> play;
        const char* reported; // null: stays flat
        double notBefore;
    };
    const Case cases[] = {
        {"steady play with noise",
         [](double t) {
             return Figures{t >= kFullAt, 10000 + Wobble(t, 60), 30.0 + Wobble(t, 0.4)};
         },
         nullptr, 0},
        {"growth while the prison is still being bought",
         [](double t) {
             // Objects climb from 5000 to 11000 and stop at 600 s, just when the prison counts as
             // full, so none of this growth may be reported.
             const double bought = std::min(t, 600.0);
             return Figures{t >= 600, 5000 + 10 * bought, 20.0 + bought * 0.05};
         },
         nullptr, 0},
        {"a leak of one object every two seconds",
         [](double t) {
             return Figures{t >= kFullAt, 10000 + t / 2, 30.0};
         },
         "live objects (prisoners and escorts aside) grew to", 341},
        {"a sudden jump in objects",
         [](double t) {
             return Figures{t >= kFullAt, t < 700 ? 10000.0 : 10500.0, 30.0};
         },
         "ceiling 10000", 700},
        {"memory creeping up",
         [](double t) {
             return Figures{t >= kFullAt, 10000, 30.0 + t * 0.02};
         },
         "resident memory grew to", 341},
        {"no memory figure on this system",
         [](double t) {
             return Figures{t >= kFullAt, 10000, std::nullopt};
         },
         nullptr, 0},
    };
    for (const Case& c : cases) {
        SteadyStateWatch watch;
        const Outcome outcome = Play(watch, c.play);
        if (c.reported == nullptr) {
            EXPECT_EQ(outcome.report, std::nullopt) << c.name;
            continue;
        }
        ASSERT_TRUE(outcome.report) << c.name;
        EXPECT_NE(outcome.report->find(c.reported), std::string::npos) << c.name << ": " << *outcome.report;
        EXPECT_GE(outcome.at, c.notBefore) << c.name;
    }
}

TEST(SteadyStateWatch, ReportsOnceAndSummarisesWhatItCompared) {
    SteadyStateWatch never;
    EXPECT_EQ(Play(never, [](double) { return Figures{false, 1, 1.0}; }).report, std::nullopt);
    EXPECT_EQ(never.Summary(), "not compared: the prison was never full");

    SteadyStateWatch late;
    // Full for only 100 s, while settling and setting the ceilings take 240 s (from 100 s to 340 s
    // in the plays above).
    Play(late, [](double t) { return Figures{t >= 900, 1, 1.0}; });
    EXPECT_EQ(late.Summary(), "not compared: too little play once the prison was full");

    SteadyStateWatch leaking;
    int reports = 0;
    for (double t = 0.0; t <= 1000.0; t += 1.0) {
        // Sampling goes on after the report while the objects keep growing, so a second report
        // would be counted. The ceiling is the figure at 339 s, 10000 + 339, and the 900 s run
        // from 100 s to 1000 s.
        reports += leaking.Sample(t, t >= kFullAt, 10000 + t, 30.0) ? 1 : 0;
    }
    EXPECT_EQ(reports, 1);
    EXPECT_EQ(leaking.Summary(),
              "live objects (prisoners and escorts aside) 11000 at most (ceiling 10339), "
              "resident memory 30.0 MiB at most (ceiling 30.0 MiB), over 900 s of full prison");
}

} // namespace
