// Finds, for the terminal tests, a game on the real binary whose course is known in advance.
//
// The game seeds its chance from the clock tick at start-up, and from then on its course depends
// only on that seed and on the players' answers. A terminal test starts the game under faketime
// at a known time of day, so the seed comes from a small window of ticks (launching takes a few
// milliseconds, many ticks on a sped-up clock); it plays start-up and enters every horse in the
// first race, and hands this tool the race card it sees. The card's jockeys, shuffled by chance
// before the race, tell which tick seeded the game. The tool then replays the game headless on
// the scripted console from that tick with answers of its own choosing until one set of answers
// gives the course the test asks for, and prints them:
//
//   turfdash_game_finder --names Ann,Star,Comet,Bob,Dash,Flash --ticks 100-400
//                        --card card.txt --goal song|champion [--rest-one-in 3]
//
//   tick 123
//   answers YNYY...        one per stable-boy question after the first race: Y enters, N rests
//   champions Ann          (goal champion) the players who win, in player order
//
// Goals: `song`, the first year's Grand National plays its tune; `champion`, a human player wins
// the game and every player ends with more than the hall of fame's default prize. It exits with
// 1 when no tick matches the card (or more than one does) and when no answers reach the goal.

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "console/console.h"
#include "console/scripted_backend.h"
#include "game/game.h"
#include "scratch_folder.h"
#include "scripted_players.h"
#include "season/season.h"
#include "season/start_up.h"
#include "test_files.h"

using namespace turfdash;

namespace {

constexpr std::string_view SONG_LINE = " even as we listen to this dreadful song!!!";
constexpr std::string_view FIRST_YEAR_END = "OSK: That's the end of the year.";
constexpr long CLOCK_LIMIT = 2'000'000;
constexpr int STRATEGY_TRIES = 5000;

std::string trimmed(std::string line) {
    while (!line.empty() && (line.back() == ' ' || line.back() == '\r')) line.pop_back();
    return line;
}

std::vector<std::string> split(std::string_view text, char separator) {
    std::vector<std::string> parts;
    std::string part;
    std::istringstream in{std::string(text)};
    while (std::getline(in, part, separator)) parts.push_back(part);
    return parts;
}

// The card as the test saw it: its lines down to "PRESS SPACE".
std::vector<std::string> read_card(const std::string& path) {
    std::ifstream in(path);
    if (!in) throw std::runtime_error("cannot read the card file " + path);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) {
        lines.push_back(trimmed(line));
        if (lines.back() == "PRESS SPACE") return lines;
    }
    throw std::runtime_error("the card file has no PRESS SPACE line");
}

bool is_card(const Screen& screen) {
    const std::string first = screen.row_text(1);
    return first.starts_with("OSK: The ") &&
           first.find(" runners, jockies and owners in the ") != std::string::npos;
}

bool card_matches(const Screen& screen, const std::vector<std::string>& card) {
    if (card.size() > SCREEN_ROWS) return false;
    for (std::size_t i = 0; i < card.size(); ++i) {
        if (screen.row_text(static_cast<int>(i) + 1) != card[i]) return false;
    }
    return true;
}

// Where a game played from one tick stops, and what it showed on the way.
struct Course {
    bool card_matched = false;
    bool song_in_first_year = false;
    bool finished = false;
};

enum class Until { first_card, first_year_end, game_end };

// The scripted console, watching every screen the game shows before it waits.
class WatchingBackend : public ScriptedBackend {
public:
    using ScriptedBackend::ScriptedBackend;
    void present(const Screen& screen) override {
        ScriptedBackend::present(screen);
        if (watch_song && !first_year_over) {
            for (int row = 1; row <= SCREEN_ROWS; ++row) {
                if (screen.row_text(row) == SONG_LINE) song_heard = true;
            }
        }
    }
    void wait(WaitFor what, KeyQueue& keys) override {
        if (ticks_elapsed() > CLOCK_LIMIT) throw std::runtime_error("the clock ran past its limit");
        ScriptedBackend::wait(what, keys);
    }
    bool watch_song = false;
    bool song_heard = false;
    bool first_year_over = false;
};

// The players at the keyboard, as the terminal test plays them: Enter at every prompt, the space
// bar at "PRESS SPACE", any key at the roll of honour, and at the stable boy's question Enter for
// every horse of the first race, then the answers given.
class Players {
public:
    Players(std::string answers, const std::vector<std::string>& card, Until until)
        : answers_(std::move(answers)), card_(card), until_(until) {}

    std::string operator()(const Screen& screen, WatchingBackend& backend) {
        if (is_card(screen) && ++cards_ == 1) {
            course.card_matched = card_matches(screen, card_);
            if (!course.card_matched || until_ == Until::first_card) return "";
        }
        if (screen.row_text(1) == FIRST_YEAR_END) {
            backend.first_year_over = true;
            if (until_ == Until::first_year_end) return "";
        }
        const int row = screen.row();
        if (row > 1 && screen.row_text(row - 1) == "PRESS SPACE") return " ";
        if (screen.row_text(row).starts_with(STABLE_BOY_PROMPT)) return answer();
        if (row > 1 && screen.row_text(row - 1) == "Press a key") return " ";
        return "\r";
    }

    Course course;

private:
    std::string answer() {
        if (cards_ == 0) return "\r";
        if (next_ >= answers_.size()) throw std::runtime_error("more questions than answers");
        return answers_[next_++] == 'N' ? "N\r" : "\r";
    }

    std::string answers_;
    const std::vector<std::string>& card_;
    Until until_;
    int cards_ = 0;
    std::size_t next_ = 0;
};

std::string setup_keys(const std::vector<std::string>& names) {
    std::string keys = "\r" + std::to_string(names.size() / 3) + "\r";
    for (const std::string& name : names) keys += name + "\r";
    return keys;
}

struct Outcome {
    Course course;
    std::vector<std::string> champions;
    bool everyone_in_hall_of_fame = true;
};

Outcome play_from(long tick, const std::vector<std::string>& names,
                  const std::vector<std::string>& card, const std::string& answers, Until until) {
    WatchingBackend backend(setup_keys(names));
    backend.set_tick(tick);
    backend.watch_song = until == Until::first_year_end;
    Players players(answers, card, until);
    backend.set_responder([&](const Screen& screen) { return players(screen, backend); });
    Console console(backend);
    GameState state;
    Random random;
    Game game{state, console, random};
    Outcome outcome;
    try {
        ScratchFolder folder(std::filesystem::current_path(), RecordFolder::SavedGameHold::none);
        SavedGameKeeper keeper(folder);
        start_up(game, folder, keeper);
        run_season(game, folder, keeper);
        players.course.finished = true;
    } catch (const GameInterrupted&) {
        // The players stopped typing where the search had seen enough.
    }
    outcome.course = players.course;
    outcome.course.song_in_first_year = backend.song_heard;
    const int player_count = static_cast<int>(names.size() / 3);
    for (int k = 1; k <= player_count; ++k) {
        const std::string& name = state.owners[k].name;
        constexpr std::string_view suffix = " (winner)";
        if (name.ends_with(suffix))
            outcome.champions.push_back(name.substr(0, name.size() - suffix.size()));
        if (state.owners[k].money <= 1) outcome.everyone_in_hall_of_fame = false;
    }
    return outcome;
}

// Answers for every question after the first race: a rest one time in `rest_one_in`, drawn
// from the attempt number, so that each attempt is a different season.
std::string answers_for(int attempt, int questions, int rest_one_in) {
    std::uint64_t x = 0x9E3779B97F4A7C15ULL * static_cast<std::uint64_t>(attempt + 1);
    std::string answers;
    for (int i = 0; i < questions; ++i) {
        x ^= x << 13;
        x ^= x >> 7;
        x ^= x << 17;
        answers += x % static_cast<std::uint64_t>(rest_one_in) == 0 ? 'N' : 'Y';
    }
    return answers;
}

struct Options {
    std::vector<std::string> names;
    long first_tick = 0;
    long last_tick = 0;
    std::string card_file;
    std::string goal;
    int rest_one_in = 3;
};

Options parse(int argc, char** argv) {
    Options options;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string_view flag = argv[i];
        const std::string value = argv[i + 1];
        if (flag == "--names") {
            options.names = split(value, ',');
        } else if (flag == "--ticks") {
            const auto range = split(value, '-');
            if (range.size() != 2) throw std::runtime_error("--ticks wants FIRST-LAST");
            options.first_tick = std::stol(range[0]);
            options.last_tick = std::stol(range[1]);
        } else if (flag == "--card") {
            options.card_file = value;
        } else if (flag == "--goal") {
            options.goal = value;
        } else if (flag == "--rest-one-in") {
            options.rest_one_in = std::stoi(value);
        } else {
            throw std::runtime_error("unknown option " + std::string(flag));
        }
    }
    if (options.names.empty() || options.names.size() % 3 != 0 || options.names.size() > 30)
        throw std::runtime_error("--names wants three names (owner, two horses) per player");
    if (options.goal != "song" && options.goal != "champion")
        throw std::runtime_error("--goal is song or champion");
    if (options.card_file.empty() || options.last_tick < options.first_tick)
        throw std::runtime_error("--card and --ticks are needed");
    if (options.rest_one_in < 1) throw std::runtime_error("--rest-one-in is at least 1");
    return options;
}

int find(const Options& options) {
    const std::vector<std::string> card = read_card(options.card_file);
    // The game writes its record files where it runs: the replays run in a directory of their own.
    ScratchDirectory scratch;
    scratch.enter();

    std::optional<long> found;
    for (long tick = options.first_tick; tick <= options.last_tick; ++tick) {
        if (!play_from(tick, options.names, card, "", Until::first_card).course.card_matched)
            continue;
        if (found) {
            std::cerr << "ticks " << *found << " and " << tick << " both give this card\n";
            return 1;
        }
        found = tick;
    }
    if (!found) {
        std::cerr << "no tick from " << options.first_tick << " to " << options.last_tick
                  << " gives this card\n";
        return 1;
    }

    // Two questions a race for each player, for the fourteen races after the first.
    const int questions = static_cast<int>(options.names.size() / 3) * 2 * 14;
    const bool song = options.goal == "song";
    for (int attempt = 0; attempt < STRATEGY_TRIES; ++attempt) {
        const std::string answers = answers_for(attempt, questions, options.rest_one_in);
        const Outcome outcome = play_from(*found, options.names, card, answers,
                                          song ? Until::first_year_end : Until::game_end);
        if (!outcome.course.card_matched) throw std::runtime_error("the replay lost its card");
        const bool reached = song ? outcome.course.song_in_first_year
                                  : outcome.course.finished && !outcome.champions.empty() &&
                                        outcome.everyone_in_hall_of_fame;
        if (!reached) continue;
        std::cout << "tick " << *found << "\nanswers " << answers << "\n";
        if (!song) {
            std::cout << "champions";
            for (const std::string& name : outcome.champions) std::cout << ' ' << name;
            std::cout << "\n";
        }
        return 0;
    }
    std::cerr << "no answers from tick " << *found << " reach the goal " << options.goal << "\n";
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    try {
        return find(parse(argc, argv));
    } catch (const std::exception& problem) {
        std::cerr << "turfdash_game_finder: " << problem.what() << "\n";
        return 2;
    }
}
