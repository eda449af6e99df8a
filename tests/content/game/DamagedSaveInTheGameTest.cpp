// The shipped game started on a damaged or hostile save (a SQLite store in a fresh folder, seeded
// as the other game tests seed it). It starts and runs; what cannot be true is read as the
// nearest sound value with one warning line, the store keeps it until the game next writes that
// key, and the rest of the progress is kept. A file that is not a store is moved aside whole.

#include "content/level/ShippedLevel.h"
#include "content/scenes/Scenes.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/prefs/SqlitePrefsStore.h"
#include "game/cells/Cell.h"
#include "game/level/MoneyManager.h"
#include "game/prisoners/PrisonerInteractZone.h"
#include "game/zones/MoneyKeeper.h"

#include <climits>
#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <iterator>
#include <memory>
#include <random>
#include <string>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
// Play steps the engine by this fixed 1/60 s, so its two seconds are about 120 frames however fast
// the machine runs.
constexpr float kFrame = 1.0f / 60.0f;

// The first cell bought (so its inmates are restored) and the second one too: the progress that
// must survive every damage below.
void BoughtCells(engine::PrefsStore& store) {
    // A remaining cost of 0 marks a zone as paid. The checks rely on both: PrisonCell1 and
    // PrisonCell2 must be active after the start, and zone 4's stored 0 must still be there.
    store.SetInt("BuyingZone_3_currentCost", 0);
    store.SetInt("BuyingZone_4_currentCost", 0);
}

// Binary mode keeps the bytes unchanged, which the byte-for-byte comparison needs. A file that
// cannot be opened reads as an empty string.
std::string ReadBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Truncating matters because the damaged content can be shorter than the store it replaces. The
// stream closes on return, so the bytes are in the file before Play opens it.
void WriteBytes(const fs::path& file, const std::string& bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << bytes;
}

// Each case runs in the order Reset, Seed, Play, then its checks. The lookup helpers below use the
// engine without testing it, so they are valid only after Play. The members are public because the
// lambdas in the case table reach them through a DamagedSave reference.
class DamagedSave : public ::testing::Test {
public:
    DamagedSave() {
        // Process id and test name keep parallel test processes out of each other's folders. An id
        // can be reused, so a leftover folder is removed before the test starts.
        dir = fs::temp_directory_path() / ("warden-damaged-" + std::to_string(::getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
    }
    ~DamagedSave() override {
        // The engine holds the open store, so it has to go before its folder is deleted. Members
        // are destroyed only after this body, hence the explicit reset.
        engine.reset();
        fs::remove_all(dir);
    }

    // The fixture is built once per test, not once per table row, so each row clears the previous
    // game, log and folder here. The engine goes before the log, so lines written while it shuts
    // down still have their capture.
    void Reset() {
        engine.reset();
        log.reset();
        fs::remove_all(dir);
    }
    // Writes the saved data through a store of its own, closed again before the game opens it.
    void Seed(const std::function<void(engine::PrefsStore&)>& seed) {
        std::unique_ptr<engine::PrefsStore> store = engine::SqlitePrefsStore::Open(dir);
        seed(*store);
    }
    fs::path StoreFile() const { return dir / engine::SqlitePrefsStore::kFileName; }
    // The game on that folder, run for two seconds, every line it logs captured.
    void Play() {
        // Capturing starts before the store is opened, because the warning about an unusable file
        // is expected from a start on such a file.
        log = std::make_unique<engine::LogCapture>();
        engine = std::make_unique<engine::Engine>();
        engine->SetPrefs(engine::SqlitePrefsStore::Open(dir));
        auto level =
            content::ReadGameLevel(fs::path(WARDEN_SOURCE_DIR) / "assets" / content::kShippedLevelFile);
        ASSERT_TRUE(level.ok());
        content::RegisterScenes(*engine, std::make_shared<const prison::Level>(std::move(level.value())));
        ASSERT_TRUE(engine->LoadScene(content::kGameScene));
        engine->StepSeconds(2.0, kFrame);
    }

    // Null means either that no object has this name or that it lacks the component.
    template <class T> T* Component(const std::string& name) const {
        engine::GameObject* object = engine->activeScene().Find(name);
        return object != nullptr ? object->GetComponent<T>() : nullptr;
    }
    // A missing object also counts as inactive, so expecting false does not prove that the object
    // exists.
    bool Active(const std::string& name) const {
        engine::GameObject* object = engine->activeScene().Find(name);
        return object != nullptr && object->activeInHierarchy();
    }
    // The INT_MIN default tells an absent key from a stored 0 or a stored negative such as -50.
    int Stored(const std::string& key) const { return engine->prefs().GetInt(key, INT_MIN); }
    prison::MoneyManager& Wallet() const { return *engine->container().Resolve<prison::MoneyManager>(); }

    fs::path dir;
    std::unique_ptr<engine::LogCapture> log;
    std::unique_ptr<engine::Engine> engine;
};

TEST_F(DamagedSave, ValuesNoPlayProducesReadAsTheNearestSoundOneWithOneWarningUntilTheNextWrite) {
    struct Case {
        const char* name;
        std::function<void(engine::PrefsStore&)> seed;
        // The warning line (empty: none may be logged).
        std::string warning;
        // The value in memory, the stored value after two seconds of play, then the next write.
        std::function<void(DamagedSave&)> check;
    };
    const Case cases[] = {
        {"more inmates than the cell has beds",
         [](engine::PrefsStore& s) { s.SetInt("PrisonCell1_prisonerCount", 9); },
         "'PrisonCell1_prisonerCount' holds 9, outside 0..2; using 2",
         [](DamagedSave& t) {
             prison::Cell* cell = t.Component<prison::Cell>("PrisonCell1");
             ASSERT_NE(cell, nullptr);
             EXPECT_EQ(cell->Prisoners.size(), 2u) << "one inmate a bed";
             EXPECT_EQ(t.Stored("PrisonCell1_prisonerCount"), 9) << "kept until an inmate comes or goes";
         }},
        {"a negative inmate count", [](engine::PrefsStore& s) { s.SetInt("PrisonCell1_prisonerCount", -4); },
         "'PrisonCell1_prisonerCount' holds -4, outside 0..2; using 0",
         [](DamagedSave& t) {
             EXPECT_TRUE(t.Component<prison::Cell>("PrisonCell1")->Prisoners.empty());
             EXPECT_EQ(t.Stored("PrisonCell1_prisonerCount"), -4);
         }},
        {"a counter's stock below -1", [](engine::PrefsStore& s) { s.SetInt("BuyingZone_1", -7); },
         "'BuyingZone_1' holds -7, outside -1..2147483647; using -1",
         [](DamagedSave& t) {
             // A start normally uses up one serving, but here -7 is read as -1 and stays -1, and
             // nothing is written back.
             auto* kitchen = t.Component<prison::PrisonerInteractZone>("BuyingZone_1");
             ASSERT_NE(kitchen, nullptr);
             EXPECT_EQ(kitchen->CurrentStamina(), -1);
             EXPECT_TRUE(kitchen->IsClosed());
             EXPECT_EQ(t.Stored("BuyingZone_1"), -7) << "kept until the counter is filled again";
         }},
        {"negative money on a pile", [](engine::PrefsStore& s) { s.SetInt("MoneyKeeper_1_Money", -50); },
         "'MoneyKeeper_1_Money' holds -50, outside 0..2147483647; using 0",
         [](DamagedSave& t) {
             prison::MoneyKeeper* pile = t.Component<prison::MoneyKeeper>("MoneyKeeper_1");
             ASSERT_NE(pile, nullptr);
             EXPECT_EQ(pile->Money(), 0);
             EXPECT_EQ(t.Stored("MoneyKeeper_1_Money"), -50);
             // The sum starts from the value in memory: 0 + 30 stores 30, where the damaged value
             // would have given -20.
             pile->AddMoney(30);
             EXPECT_EQ(t.Stored("MoneyKeeper_1_Money"), 30) << "the next write stores the sound value";
         }},
        {"a banknote count below the pile's first note",
         [](engine::PrefsStore& s) {
             s.SetInt("MoneyKeeper_1_Money", 40);
             s.SetInt("MoneyKeeper_1_cashModelsCount", -3);
         },
         "'MoneyKeeper_1_cashModelsCount' holds -3, outside 0..",
         [](DamagedSave& t) {
             prison::MoneyKeeper* pile = t.Component<prison::MoneyKeeper>("MoneyKeeper_1");
             EXPECT_EQ(pile->ActiveCashModelsCount(), 0);
             EXPECT_EQ(t.Stored("MoneyKeeper_1_cashModelsCount"), -3);
             pile->AddMoney(10); // showed the note at index -3 before
             EXPECT_EQ(pile->Money(), 50);
             EXPECT_EQ(t.Stored("MoneyKeeper_1_cashModelsCount"), 1);
         }},
        {"a text where the wallet's int is kept", [](engine::PrefsStore& s) { s.SetString("Money", "lots"); },
         "'Money' holds a text (\"lots\") where an int is kept; using 0",
         [](DamagedSave& t) {
             EXPECT_EQ(t.Wallet().Money(), 0) << "the level's start money";
             EXPECT_EQ(t.engine->prefs().GetString("Money"), "lots");
             t.Wallet().AddMoney(5);
             EXPECT_EQ(t.Stored("Money"), 5);
         }},
        {"a paid zone's negative price and a large wallet are sound",
         [](engine::PrefsStore& s) {
             // Neither value is damaged: a remaining price of -20 counts as paid, and a wallet 5
             // below the int limit must load unchanged, so this row expects no warning.
             s.SetInt("BuyingZone_5_currentCost", -20);
             s.SetInt("Money", INT_MAX - 5);
         },
         "",
         [](DamagedSave& t) {
             EXPECT_TRUE(t.Active("PrisonCell3")) << "a negative remaining price is paid";
             EXPECT_EQ(t.Stored("BuyingZone_5_currentCost"), -20);
             EXPECT_EQ(t.Wallet().Money(), INT_MAX - 5);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Reset();
        Seed([&](engine::PrefsStore& s) {
            // The bought cells are written first, so a case's own seed has the last word on a key.
            BoughtCells(s);
            c.seed(s);
        });
        Play();
        // A failed ASSERT inside Play returns only from Play, so the test must stop here itself.
        // The flag covers the whole test, so a fatal failure in an earlier row's check also ends
        // the loop here.
        if (HasFatalFailure()) {
            return;
        }
        c.check(*this);
        EXPECT_TRUE(Active("PrisonCell1") && Active("PrisonCell2")) << "the rest of the progress is kept";
        EXPECT_EQ(Stored("BuyingZone_4_currentCost"), 0);
        int warnings = 0;
        for (const engine::LogLine& line : log->Lines()) {
            EXPECT_NE(line.level, engine::LogLevel::Error) << line.text;
            warnings += line.level == engine::LogLevel::Warning ? 1 : 0;
        }
        if (c.warning.empty()) {
            EXPECT_EQ(warnings, 0);
        } else {
            // The two counts work together: the expected line appears once, and no other warning
            // was logged beside it.
            EXPECT_EQ(log->Count(c.warning), 1) << "one warning, though it is read every frame";
            EXPECT_EQ(warnings, 1);
        }
    }
}

TEST_F(DamagedSave, AFileThatIsNoLongerAStoreIsMovedAsideWholeAndANewGameStarts) {
    // The fixed seed gives the same noise on every run, so a failure can be repeated.
    std::mt19937 random(7);
    std::string noise(4096, '\0');
    for (char& byte : noise) {
        byte = static_cast<char>(random() & 0xFF);
    }
    const struct {
        const char* name;
        std::function<std::string(const std::string& store)> damage;
    } cases[] = {
        {"truncated",
         [](const std::string& store) {
             // The cut keeps the start of the file, including SQLite's 100-byte header, and loses
             // the later pages. A 40960-byte store, for example, is cut to 20580 bytes, in the
             // middle of a page.
             return store.substr(0, store.size() / 2 + 100);
         }},
        {"random bytes",
         [&](const std::string&) {
             // The store's content is ignored, so here even the header is gone.
             return noise;
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Reset();
        Seed([](engine::PrefsStore& s) {
            BoughtCells(s);
            // The values alone come to 200 x 64 = 12800 bytes, so cutting the file in half removes
            // real data.
            for (int i = 0; i < 200; ++i) { // enough to fill a few pages
                s.SetString("Filler_" + std::to_string(i), std::string(64, 'x'));
            }
        });
        const std::string damaged = c.damage(ReadBytes(StoreFile()));
        WriteBytes(StoreFile(), damaged);
        Play();
        if (HasFatalFailure()) {
            return;
        }
        EXPECT_EQ(log->Count("is not a usable Warden store"), 1);
        int aside = 0;
        for (const fs::directory_entry& entry : fs::directory_iterator(dir)) {
            // Searching backwards from position 0 can match only at the start of the name, so this
            // is a prefix test. The new store's own file lacks the suffix and is not counted.
            if (entry.path().filename().string().rfind("prefs.sqlite.corrupt-", 0) == 0) {
                ++aside;
                EXPECT_EQ(ReadBytes(entry.path()), damaged) << "moved aside byte for byte";
            }
        }
        EXPECT_EQ(aside, 1);
        // INT_MIN shows that the key is absent, so the paid zone was not carried over into the new
        // store.
        EXPECT_EQ(Stored("BuyingZone_3_currentCost"), INT_MIN) << "a new game";
        EXPECT_FALSE(Active("PrisonCell1"));
        Wallet().AddMoney(7);
        // Comparing with the wallet instead of 7 keeps the check independent of the level's start
        // money.
        EXPECT_EQ(Stored("Money"), Wallet().Money()) << "the new store saves";
    }
}

} // namespace
