#include "race/result.h"

#include <string_view>

#include "console/pauses.h"
#include "game/speakers.h"

namespace turfdash {
namespace {

constexpr int FITNESS_CAP = 100;
constexpr int NEWS_ODDS = 17;

// How each place is read out, and which prize it earns.
struct PlaceCall {
    int colour;
    std::string_view words;
    long GameState::*prize;
};

constexpr PlaceCall PLACE_CALLS[PLACES] = {
    {OSK, "OSK: The winner was ", &GameState::first_prize},
    {OSK, "OSK: Second was ", &GameState::second_prize},
    {TAVIN, "TAVIN CRANDEL: Third was ", &GameState::third_prize},
    {TAVIN, "TAVIN CRANDEL: Fourth was ", &GameState::fourth_prize},
};

void say(Console& console, int colour, std::string_view words) {
    console.set_colour(colour);
    console.print_text(words);
    console.end_line();
}

// Fitness never rises above the cap but has no floor.
void change_fitness(Horse& horse, int change) {
    horse.fitness += change;
    if (horse.fitness > FITNESS_CAP) horse.fitness = FITNESS_CAP;
}

void call_place(Game& game, const PlaceCall& call, const Horse& horse) {
    Console& console = game.console;
    console.set_colour(call.colour);
    console.print_text(call.words);
    console.print_text(horse.name);
    console.print_text(" of ");
    console.print_text(game.state.owners[horse.owner].name);
    console.print_text(" - \x9C");
    console.print_number(static_cast<double>(game.state.*call.prize));
    console.end_line();
}

}  // namespace

void settle_race(Game& game, const Placing& placing) {
    Console& console = game.console;
    GameState& state = game.state;
    // A race can end before all its places are taken (nobody left who could finish): only the
    // places that were taken are read out and paid.
    int places_taken = 0;
    while (places_taken < deciding_place(state.race_grade) && placing[places_taken + 1] != 0) {
        ++places_taken;
    }

    console.clear_screen();
    say(console, OSK, "OSK:What a fabbydoozle race!!");
    console.set_colour(TAVIN);
    console.print_text("TAVIN CRANDEL:");
    console.print_text(state.agreement_phrases[game.random.upto(PHRASE_COUNT)]);
    console.print_text(", Osk");
    console.end_line();

    for (int place = 1; place <= places_taken; ++place) {
        line_pause(console);
        const Horse& horse = state.runner_horse(placing[place]);
        call_place(game, PLACE_CALLS[place - 1], horse);
        if (place == 1) {
            console.set_colour(TAVIN);
            console.print_text("TAVIN CRANDEL: Ridden by ");
            console.print_text(state.jockeys[horse.jockey].name);
            console.end_line();
        }
    }
    line_pause(console);
    say(console, OSK, "OSK: Thank you Taviny Boy.");
    if (game.random.one_in(NEWS_ODDS)) {
        line_pause(console);
        // Still in OSK's colour: after a "Timing Error" in the pause it comes out red.
        console.print_line("OSK: And now to Elspa Trennick for the news.");
    }

    for (int place = 1; place <= places_taken; ++place) {
        const Horse& horse = state.runner_horse(placing[place]);
        state.owners[horse.owner].money += state.*PLACE_CALLS[place - 1].prize;
    }
    if (places_taken > 0) {
        Horse& winner = state.horses[state.runners[placing[1]].horse];
        ++winner.wins;
        ++state.jockeys[winner.jockey].wins;
    }
    line_pause(console);
    apply_race_fitness(state, game.random);
}

void apply_race_fitness(GameState& state, Random& random) {
    for (int h = 1; h <= RACING_HORSES; ++h) {
        const int a = random.upto(4);
        const int b = random.upto(4);
        Horse& horse = state.horses[h];
        change_fitness(horse, horse.entered ? -(state.race_grade + (a + 10 - b)) : 13 + a + b);
    }
}

void recover_fitness(GameState& state, Random& random, int bonus) {
    for (int h = 1; h <= RACING_HORSES; ++h)
        change_fitness(state.horses[h], bonus + random.upto(2));
}

}  // namespace turfdash
