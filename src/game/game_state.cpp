/*
 * Fills a fresh state from the seed tables. `new_game_state` comes first; `seed_computer_owners`
 * needs `player_count` set, because the computer owners take the numbers after the players.
 */
#include "game/game_state.h"

#include "game/seed_tables.h"

namespace turfdash {

GameState new_game_state() {
    GameState state;
    for (int p = 1; p <= PHRASE_COUNT; ++p) state.agreement_phrases[p] = AGREEMENT_PHRASES[p - 1];
    for (int j = 1; j <= JOCKEY_COUNT; ++j) {
        state.jockeys[j].name = JOCKEY_NAMES[j - 1];
        state.horses[j].fitness = FITNESS_CAP;
        state.horses[j].jockey = j;
    }
    // Horses 1 and 2 get no name here, so the table's first name belongs to horse 3.
    for (int h = 3; h <= HORSE_COUNT; ++h) state.horses[h].name = HORSE_NAMES[h - 3];
    for (int k = 1; k <= OWNER_COUNT; ++k) state.standings_order[k] = k;
    return state;
}

void seed_computer_owners(GameState& state) {
    // With 3 players, seeds 1 to 17 go to owners 4 to 20 and the remaining seeds go unused.
    for (int r = 1; r <= OWNER_COUNT - state.player_count; ++r) {
        Owner& owner = state.owners[state.player_count + r];
        owner.name = OWNER_SEEDS[r - 1].name;
        owner.rating = OWNER_SEEDS[r - 1].rating;
    }
}

void assign_horse_owners(GameState& state) {
    // Integer division pairs the horses: 7 and 8 both give owner 4.
    for (int h = 1; h <= HORSE_COUNT; ++h) state.horses[h].owner = (h + 1) / 2;
}

}  // namespace turfdash
