#include "race/result.h"

#include <string_view>

#include "console/pauses.h"
#include "game/speakers.h"

namespace turfdash {
namespace {

constexpr int NEWS_ODDS = 17;
// What a race takes out of a runner besides its grade, and what a rest gives a horse.
constexpr int RACE_EFFORT = 10;
constexpr int REST_GAIN = 13;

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

// A race can end before all its places are taken (nobody left who could finish): only the
// places that were taken are read out and paid.
int places_taken(const GameState& state, const Placing& placing) {
    int places = 0;
    while (places < deciding_place(state.race_grade) && placing[places + 1] != 0) ++places;
    return places;
}

// The studio reads out the places taken, and the winner's jockey.
void announce_places(Game& game, const Placing& placing, int places) {
    Console& console = game.console;
    GameState& state = game.state;
    console.clear_screen();
    say(console, OSK, "OSK:What a fabbydoozle race!!");
    console.set_colour(TAVIN);
    console.print_text("TAVIN CRANDEL:");
    console.print_text(state.agreement_phrases[game.random.upto(PHRASE_COUNT)]);
    console.print_text(", Osk");
    console.end_line();

    for (int place = 1; place <= places; ++place) {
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
}

// Each place taken earns its owner the place's prize.
void pay_prizes(GameState& state, const Placing& placing, int places) {
    for (int place = 1; place <= places; ++place) {
        const Horse& horse = state.runner_horse(placing[place]);
        state.owners[horse.owner].money += state.*PLACE_CALLS[place - 1].prize;
    }
}

// The win counts for the winning horse and its jockey.
void count_win(GameState& state, const Placing& placing) {
    Horse& winner = state.horses[state.runners[placing[1]].horse];
    ++winner.wins;
    ++state.jockeys[winner.jockey].wins;
}

// A runner loses the race's grade and the race's effort, give or take three; a horse rested
// gains its rest, and up to six more.
int fitness_change(const Horse& horse, int race_grade, int a, int b) {
    return horse.entered ? -(race_grade + RACE_EFFORT + a - b) : REST_GAIN + a + b;
}

}  // namespace

void settle_race(Game& game, const Placing& placing) {
    const int places = places_taken(game.state, placing);
    announce_places(game, placing, places);
    pay_prizes(game.state, placing, places);
    if (places > 0) count_win(game.state, placing);
    line_pause(game.console);
    apply_race_fitness(game.state, game.random);
}

void apply_race_fitness(GameState& state, Random& random) {
    for (int h = 1; h <= RACING_HORSES; ++h) {
        const int a = random.upto(4);
        const int b = random.upto(4);
        Horse& horse = state.horses[h];
        change_fitness(horse, fitness_change(horse, state.race_grade, a, b));
    }
}

void recover_fitness(GameState& state, Random& random, int bonus) {
    for (int h = 1; h <= RACING_HORSES; ++h)
        change_fitness(state.horses[h], bonus + random.upto(2));
}

}  // namespace turfdash
