#pragma once

#include <string>
#include <string_view>

#include "game/one_based.h"

namespace turfdash {

// The version the project gives itself (CMakeLists.txt), as the screens print it.
inline constexpr const char* GAME_VERSION = TURFDASH_VERSION;
inline constexpr const char* GAME_TITLE = "TURFDASH";

inline constexpr int OWNER_COUNT = 20;
inline constexpr int HORSE_COUNT = 40;
inline constexpr int JOCKEY_COUNT = 40;
inline constexpr int RACING_HORSES = 20;  // the horses of owners 1 to 10, the only ones that race
inline constexpr int RUNNER_CAPACITY = 35;
inline constexpr int PHRASE_COUNT = 15;
inline constexpr int MAX_PLAYERS = 10;
inline constexpr int FAME_ENTRIES = 20;
inline constexpr int ROLL_CAPACITY = 250;
// What a winner's name carries after it once the game is won.
inline constexpr std::string_view WINNER_SUFFIX = " (winner)";

// Texts are code page 437 bytes throughout.
struct Owner {
    std::string name;
    int rating = 0;  // computer owners only: drives their entry rules
    long money = 0;  // prize money won this game, whole pounds; never falls
};

// A horse's fitness, a percentage, never rises above this but has no floor; every horse starts
// the game at it.
inline constexpr int FITNESS_CAP = 100;

struct Horse {
    std::string name;
    int owner = 0;
    int fitness = FITNESS_CAP;
    bool entered = false;
    int wins = 0;
    int jockey = 0;
};

struct Jockey {
    std::string name;
    int wins = 0;
};

enum RunnerState { RUNNER_IN = 0, RUNNER_OUT = 3 };

struct RunnerSlot {
    int horse = 0;
    int column = 0;
    RunnerState state = RUNNER_IN;
};

// Record numbers are kept as read: a file written elsewhere may hold fractions.
struct FameEntry {
    std::string name;
    double prize = 0;
    double year = 0;
    bool operator==(const FameEntry&) const = default;
};

struct HallOfFame {
    OneBased<FameEntry, FAME_ENTRIES> entries;
};

struct ChampionEntry {
    std::string name;
    double prize = 0;
    double players = 0;
    double year = 0;
    bool operator==(const ChampionEntry&) const = default;
};

struct RollOfHonour {
    int count = 0;
    OneBased<ChampionEntry, ROLL_CAPACITY> entries;
};

struct GameState {
    OneBased<Owner, OWNER_COUNT> owners;
    OneBased<Horse, HORSE_COUNT> horses;
    OneBased<Jockey, JOCKEY_COUNT> jockeys;
    OneBased<std::string, PHRASE_COUNT> agreement_phrases;
    int player_count = 0;

    int year = 0;
    int race_number = 0;

    std::string race_name;
    int finish_column = 0;
    int race_grade = 0;
    int entry_margin = 0;
    long first_prize = 0;
    long second_prize = 0;
    long third_prize = 0;
    long fourth_prize = 0;

    int runner_count = 0;
    OneBased<RunnerSlot, RUNNER_CAPACITY> runners;
    OneBased<int, OWNER_COUNT> standings_order;

    HallOfFame hall_of_fame;
    RollOfHonour roll_of_honour;

    // Owner k has horses 2k - 1 and 2k; owners 1 to player_count are the human players.
    bool is_human_owner(int owner) const { return owner >= 1 && owner <= player_count; }
    const Horse& runner_horse(int slot) const { return horses[runners[slot].horse]; }
};

GameState new_game_state();
void seed_computer_owners(GameState& state);
void assign_horse_owners(GameState& state);

}  // namespace turfdash
