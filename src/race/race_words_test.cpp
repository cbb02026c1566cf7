#include "race/race_words.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "game/schedule.h"
#include "race/entries.h"
#include "scripted_game.h"

namespace turfdash {
namespace {

constexpr int ALWAYS_MOVES = 201;  // beats every draw from 1 to 200
constexpr int NEVER_MOVES = 1;
constexpr std::uint8_t HORSE_GLYPH = 0xD6;

// Keeps every sentence told with the screen as it stood when it was told, and a fingerprint of
// every screen shown (cells, cursor), so two runs can be compared to the byte.
struct ListeningBackend : ScriptedBackend {
    ListeningBackend() {
        keep_screens = true;
        set_responder([](const Screen&) { return std::string(" "); });
    }
    void present(const Screen& screen) override {
        ScriptedBackend::present(screen);
        live = &screen;
        for (int row = 1; row <= SCREEN_ROWS; ++row) {
            for (int column = 1; column <= SCREEN_COLUMNS; ++column) {
                fold(screen.at(row, column).glyph);
                fold(screen.at(row, column).colour);
            }
        }
        fold(static_cast<std::uint8_t>(screen.row()));
        fold(static_cast<std::uint8_t>(screen.column()));
        fold(screen.cursor_shown ? 1 : 0);
        ++presents;
    }
    void tell(std::string_view words) override {
        ScriptedBackend::tell(words);
        told_over.push_back(*live);
    }
    void fold(std::uint8_t byte) { shown_fingerprint = (shown_fingerprint ^ byte) * 0x100000001B3; }

    const Screen* live = nullptr;
    std::vector<Screen> told_over;  // by sentence
    std::uint64_t shown_fingerprint = 0xCBF29CE484222325;
    int presents = 0;
};

struct RaceSetting {
    const char* name;
    std::uint64_t seed;
    int race_number;
    int finish_column;
    int race_grade;
    std::vector<std::pair<int, int>> horses_and_fitness;
};

struct ToldRace {
    explicit ToldRace(const RaceSetting& setting) : random(setting.seed) {
        seat_players(state, {{"Alice", "Dobbin", "Trigger"}, {"Bob", "Shadowfax", "Binky"}});
        state.race_number = setting.race_number;
        state.finish_column = setting.finish_column;
        state.race_grade = setting.race_grade;
        state.race_name = "Test Stakes";
        for (auto [horse, fitness] : setting.horses_and_fitness) {
            state.horses[horse].fitness = fitness;
            enter_horse(state, horse);
        }
        run_race(game);
    }
    std::string name(int slot) const { return state.runner_horse(slot).name; }

    ListeningBackend backend;
    Console console{backend};
    GameState state = new_game_state();
    Random random;
    Game game{state, console, random};
};

// The leaders as the track on `screen` shows them: the horse furthest right first, horses level
// in slot order, runners out of the race left out.
std::vector<int> leaders_on_track(const ToldRace& race, const Screen& screen) {
    std::vector<std::pair<int, int>> columns_and_slots;
    for (int slot = 1; slot <= race.state.runner_count; ++slot) {
        if (race.state.runners[slot].state != RUNNER_IN) continue;
        for (int column = SCREEN_COLUMNS; column >= 1; --column) {
            if (screen.at(slot, column).glyph == HORSE_GLYPH) {
                columns_and_slots.push_back({-column, slot});
                break;
            }
        }
    }
    std::sort(columns_and_slots.begin(), columns_and_slots.end());
    std::vector<int> slots;
    for (auto [column, slot] : columns_and_slots) slots.push_back(slot);
    if (slots.size() > 3) slots.resize(3);
    return slots;
}

int leader_column(const ToldRace& race, const Screen& screen) {
    const std::vector<int> leaders = leaders_on_track(race, screen);
    for (int column = SCREEN_COLUMNS; column >= 1; --column) {
        if (screen.at(leaders.at(0), column).glyph == HORSE_GLYPH) return column;
    }
    return 0;
}

// The placed horses as the result screen reads them out.
std::vector<std::string> placed_on_result(const ToldRace& race) {
    const std::string result = race.console.screen().text();
    std::vector<std::string> names;
    for (const char* said : {"The winner was ", "Second was ", "Third was ", "Fourth was "}) {
        const std::size_t at = result.find(said);
        if (at == std::string::npos) break;
        const std::size_t start = at + std::string(said).size();
        names.push_back(result.substr(start, result.find(" of ", start) - start));
    }
    return names;
}

// clang-format off
const RaceSetting RACES[] = {
    {"ordinary",        7, 1, 30, 0, {{1, 120}, {2, 140}, {3, 130}, {5, 150}, {7, 110}}},
    {"ordinary, long", 21, 2, 60, 0, {{2, 170}, {4, 170}, {6, 90}, {8, 160}, {9, 175}, {11, 60}}},
    {"trophy",         33, 3, 32, 2, {{1, 100}, {3, 180}, {4, 150}, {10, 140}, {12, 130}, {14, 120}}},
    {"grade three",    45, 4, 40, 3, {{1, 150}, {2, 150}, {3, 150}, {4, 150}, {5, 150}, {6, 150}, {7, 150}}},
    {"national", 9, NATIONAL_RACE_NUMBER, 45, 3,
        {{1, 160}, {2, 150}, {3, 140}, {4, 130}, {5, 120}, {6, 110}, {7, 100}, {8, 90}, {9, 150}}},
};
// clang-format on

TEST(RaceWordsTest, LeadersAtEachQuarterAndThePlacedAtTheFinishAreTheRaceAsRun) {
    for (const RaceSetting& setting : RACES) {
        SCOPED_TRACE(setting.name);
        const ToldRace race(setting);
        const std::vector<std::string>& told = race.backend.told;
        ASSERT_EQ(5u, told.size());

        int in_race = 0;
        for (int slot = 1; slot <= race.state.runner_count; ++slot) {
            in_race += race.state.runners[slot].state == RUNNER_IN ? 1 : 0;
        }
        EXPECT_EQ("BRODEN ASHMEAD: They're off! " + std::to_string(in_race) + " runners.", told[0]);

        const char* quarters[] = {"A quarter of the way, and it's ", "Halfway, and it's ",
                                  "Three quarters gone, and it's "};
        const int distance = setting.finish_column - 2;
        for (int quarter = 1; quarter <= 3; ++quarter) {
            SCOPED_TRACE(quarter);
            const Screen& screen = race.backend.told_over[static_cast<std::size_t>(quarter)];
            std::string expected = std::string("BRODEN ASHMEAD: ") + quarters[quarter - 1];
            const std::vector<int> leaders = leaders_on_track(race, screen);
            for (std::size_t i = 0; i < leaders.size(); ++i) {
                expected += (i > 0 ? ", then " : "") + race.name(leaders[i]);
            }
            EXPECT_EQ(expected + "!", told[static_cast<std::size_t>(quarter)]);
            // Told at the step the leader reached the quarter: one column short the step before.
            EXPECT_EQ(2 + (distance * quarter + 3) / 4, leader_column(race, screen));
        }

        const std::vector<std::string> placed = placed_on_result(race);
        ASSERT_FALSE(placed.empty());
        const char* places[] = {"first ", "second ", "third ", "fourth "};
        std::string expected = "BRODEN ASHMEAD: Past the post: ";
        for (std::size_t i = 0; i < placed.size(); ++i) {
            expected += (i > 0 ? ", " : "") + std::string(places[i]) + placed[i];
        }
        EXPECT_EQ(expected + ".", told[4]);
        // The finish is told over the finished track, before the space bar is asked for.
        EXPECT_EQ(std::string::npos, race.backend.told_over[4].text().find("PRESS SPACE"));
    }
}

// Slots go by the order of entry: Shadowfax 1, Dobbin 2, Binky 3, Trigger 4.
TEST(RaceWordsTest, HorsesLevelAreToldInSlotOrder) {
    const ToldRace race(
        {"level",
         1,
         1,
         30,
         0,
         {{3, ALWAYS_MOVES}, {1, ALWAYS_MOVES}, {4, NEVER_MOVES}, {2, NEVER_MOVES}}});
    const std::vector<std::string> expected = {
        "BRODEN ASHMEAD: They're off! 4 runners.",
        "BRODEN ASHMEAD: A quarter of the way, and it's Shadowfax, then Dobbin, then Binky!",
        "BRODEN ASHMEAD: Halfway, and it's Shadowfax, then Dobbin, then Binky!",
        "BRODEN ASHMEAD: Three quarters gone, and it's Shadowfax, then Dobbin, then Binky!",
        "BRODEN ASHMEAD: Past the post: first Shadowfax, second Dobbin.",
    };
    EXPECT_EQ(expected, race.backend.told);
}

TEST(RaceWordsTest, RaceThatNobodyFinishesSaysSo) {
    const ToldRace race({"nobody", 1, 1, 30, 0, {{1, NEVER_MOVES}, {2, 0}, {3, -12}}});
    const std::vector<std::string> expected = {
        "BRODEN ASHMEAD: They're off! 3 runners.",
        "BRODEN ASHMEAD: It's all over, and not one of them finished!",
    };
    EXPECT_EQ(expected, race.backend.told);
}

TEST(RaceWordsTest, CancelledRaceIsNotTold) {
    const ToldRace race({"cancelled", 1, 3, 32, 2, {{1, 150}, {2, 150}, {3, 150}, {4, 150}}});
    EXPECT_NE(std::string::npos, race.console.screen().text().find("Race cancelled!!"));
    EXPECT_TRUE(race.backend.told.empty());
}

TEST(RaceWordsTest, NationalIsToldFromTheTrackAfterItsStart) {
    const ToldRace race(RACES[4]);
    ASSERT_FALSE(race.backend.told.empty());
    // This seed's start is false once and puts a runner out at the first fence; the field told
    // is the runners left.
    std::string screens;
    for (const Screen& screen : race.backend.screens) screens += screen.text();
    EXPECT_NE(std::string::npos, screens.find("jumped first fence and is disqualified."));
    EXPECT_EQ("BRODEN ASHMEAD: They're off! 8 runners.", race.backend.told.front());
    // The start sequence stood on the screen until the track was drawn over it.
    const std::string at_start = race.backend.told_over.front().text();
    EXPECT_EQ(std::string::npos, at_start.find("Go!!!!"));
    EXPECT_NE(std::string::npos, at_start.find("\u03A6"));  // the finish posts
}

// The race draws and draws lots exactly as it did before it was told: the screens shown, the
// number of them and the chances left afterwards are those the same races gave when run without
// their words (taken from that build).
TEST(RaceWordsTest, SightedRaceIsUnchangedToTheByte) {
    struct Expected {
        std::uint64_t shown_fingerprint;
        int presents;
        int next_draw;
    };
    const Expected before_words[] = {
        {0xAD304E1CDBB4BB32, 228, 699849}, {0x501EA0F8D9126933, 222, 738824},
        {0xC983C2B9F24AAFFA, 232, 430809}, {0xD96D9D034E3FF869, 232, 721266},
        {0xBC3B861A367559C0, 406, 55516},
    };
    for (std::size_t i = 0; i < std::size(RACES); ++i) {
        SCOPED_TRACE(RACES[i].name);
        ToldRace race(RACES[i]);
        EXPECT_EQ(before_words[i].shown_fingerprint, race.backend.shown_fingerprint);
        EXPECT_EQ(before_words[i].presents, race.backend.presents);
        EXPECT_EQ(before_words[i].next_draw, race.random.upto(1'000'000));
    }
}

TEST(RaceWordsTest, TellingLeavesTheScreenTheClockAndTheKeysAlone) {
    ScriptedBackend backend("x");
    Console console(backend);
    console.set_colour(YELLOW);
    console.move_cursor(7, 12);
    console.print_text("before");
    const std::string text = console.screen().text();
    const std::uint64_t writes = console.screen().writes();
    const long ticks = backend.ticks_elapsed();
    console.tell("BRODEN ASHMEAD: They're off! 9 runners.");
    EXPECT_EQ(text, console.screen().text());
    EXPECT_EQ(writes, console.screen().writes());
    EXPECT_EQ(7, console.screen().row());
    EXPECT_EQ(18, console.screen().column());
    EXPECT_EQ(YELLOW, console.screen().colour());
    EXPECT_EQ(ticks, backend.ticks_elapsed());
    EXPECT_EQ(0, backend.key_waits());
    EXPECT_EQ((std::vector<std::string>{"BRODEN ASHMEAD: They're off! 9 runners."}), backend.told);
}

}  // namespace
}  // namespace turfdash
