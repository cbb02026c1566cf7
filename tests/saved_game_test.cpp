// Whole games saved and carried on: a game stopped at any of its save points and carried on plays
// to the same end as the game that was never stopped.
#include "records/saved_game.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "records/hall_of_fame.h"
#include "records/roll_of_honour.h"
#include "season/carry_on.h"
#include "test_files.h"
#include "whole_game.h"

namespace turfdash {
namespace {

namespace fs = std::filesystem;

// A game's end as the players see it and as the game holds it: every owner, horse and jockey,
// the standings and the generator, and both record files.
struct GameEnd {
    std::string state;
    std::string hall_of_fame;
    std::string roll_of_honour;
    bool operator==(const GameEnd&) const = default;
    friend std::ostream& operator<<(std::ostream& out, const GameEnd& end) {
        return out << end.state << end.hall_of_fame << end.roll_of_honour;
    }
};

GameEnd end_of(const WholeGame& game) {
    return {saved_game_bytes(game.state, game.random, {3, 5, SavePoint::Stage::end_of_season}),
            read_bytes(HALL_OF_FAME_FILE), read_bytes(ROLL_OF_HONOUR_FILE)};
}

// Plays in a folder of its own, with save points kept there.
struct FolderGame {
    // `keys` are typed ahead: the start-up's answers.
    FolderGame(const fs::path& folder, const std::string& keys, long tick, Answers answers)
        : folder(folder), game(keys, tick, answers) {
        fs::create_directories(folder);
        fs::current_path(folder);
    }
    void play() { play_game(game.game, records); }

    fs::path folder;
    WholeGame game;
    ScratchFolder records{folder};
};

struct SavedGameTest : testing::Test {
    InScratchDirectory scratch;
    fs::path folder(const std::string& name) const { return scratch.scratch / name; }
};

TEST_F(SavedGameTest, GameCarriedOnFromAnySavePointEndsAsTheGameNeverStopped) {
    for (Answers answers : {Answers::always_run, Answers::mixed}) {
        SCOPED_TRACE(static_cast<int>(answers));
        // The whole game, with the saved game read at every key wait.
        FolderGame whole(folder("whole"), setup_keys(2), 4242, answers);
        std::vector<std::string> saves;
        std::vector<std::uint64_t> answers_to_come;  // where the players' mixed answers stood
        whole.game.backend.set_responder([&](const Screen& screen) {
            const std::string saved =
                fs::exists(SAVED_GAME_FILE) ? read_bytes(SAVED_GAME_FILE) : "";
            if (!saved.empty() && (saves.empty() || saves.back() != saved)) {
                saves.push_back(saved);
                answers_to_come.push_back(whole.game.players.mix);
            }
            return whole.game.players(screen);
        });
        whole.play();
        const GameEnd uninterrupted = end_of(whole.game);
        EXPECT_FALSE(fs::exists(SAVED_GAME_FILE)) << "the saved game outlived its game";
        ASSERT_EQ(46u, saves.size())
            << "three save points a meeting (its start, its entries, its result) and one before "
               "the results";

        for (std::size_t k = 0; k < saves.size(); ++k) {
            SCOPED_TRACE(testing::Message() << "save point " << k + 1);
            const SavedGameReading reading = read_saved_game(saves[k]);
            ASSERT_EQ(SavedGameReading::Status::read, reading.status) << reading.problem;
            EXPECT_LT(saves[k].size(), 8192u);

            FolderGame carried(folder("carried" + std::to_string(k)), "", 99, answers);
            write_bytes(SAVED_GAME_FILE, saves[k]);
            carried.game.players.mix = answers_to_come[k];
            std::string question;
            std::string first_race;  // the race of the first meeting carried on
            // Whether the stable boy asked again, in the meeting carried on, about its entries.
            bool entries_asked_again = false;
            carried.game.backend.set_responder([&](const Screen& screen) {
                if (screen.row_text(screen.row()) == CARRY_ON_PROMPT) question = screen.row_text(1);
                if (first_race.empty()) first_race = carried.game.state.race_name;
                const GameState& now = carried.game.state;
                if (now.year == reading.game.point.year &&
                    now.race_number == reading.game.point.race_number &&
                    screen.text().find("STABLE BOY: ") != std::string::npos) {
                    entries_asked_again = true;
                }
                return carried.game.players(screen);
            });
            carried.play();
            EXPECT_EQ("OSK: Welcome back! Your game stopped " +
                          save_point_words(reading.game.point) + ".",
                      question);
            // A game carried on before its race's result goes on in that meeting.
            const SavePoint::Stage stage = reading.game.point.stage;
            if (stage == SavePoint::Stage::meeting || stage == SavePoint::Stage::entered) {
                EXPECT_NE(std::string::npos, question.find("the " + first_race + " of year"))
                    << first_race;
            }
            if (stage == SavePoint::Stage::entered || stage == SavePoint::Stage::raced) {
                EXPECT_FALSE(entries_asked_again) << "a question already answered was asked again";
            } else if (stage == SavePoint::Stage::meeting) {
                EXPECT_TRUE(entries_asked_again) << "the meeting carried on asked nothing";
            }
            EXPECT_EQ(uninterrupted, end_of(carried.game));
            EXPECT_FALSE(fs::exists(SAVED_GAME_FILE));
            if (HasFailure()) return;
        }
        fs::current_path(scratch.scratch.path());
    }
}

// A game started fresh in a folder that holds a saved game: the answer N starts the game from
// its credits and the saved game is gone for good.
TEST_F(SavedGameTest, NewGameInsteadRemovesTheSavedGame) {
    FolderGame first(folder("first"), setup_keys(1), 777, Answers::always_run);
    std::string saved;
    first.game.backend.set_responder([&](const Screen& screen) {
        if (saved.empty() && screen.text().find("2.30 Newmarket") != std::string::npos) {
            saved = read_bytes(SAVED_GAME_FILE);
        }
        return first.game.players(screen);
    });
    first.play();
    ASSERT_FALSE(saved.empty());

    FolderGame fresh(folder("fresh"), "N\r" + setup_keys(1), 777, Answers::always_run);
    write_bytes(SAVED_GAME_FILE, saved);
    std::string first_meeting;
    fresh.game.backend.set_responder([&](const Screen& screen) {
        if (first_meeting.empty()) first_meeting = screen.text();
        return fresh.game.players(screen);
    });
    fresh.play();
    EXPECT_NE(std::string::npos, first_meeting.find("3.00 Ascot"));
    EXPECT_FALSE(fs::exists(SAVED_GAME_FILE));
    // Same tick, same answers: the new game is the first game over again.
    EXPECT_EQ(end_of(first.game).state, end_of(fresh.game).state);
}

// A game whose records could not be saved when it ended keeps its results in its saved game: the
// next start offers them, Return saves them once, N drops them.
TEST_F(SavedGameTest, ResultsNotSavedAtTheEndAreOfferedAtTheNextStart) {
    FolderGame whole(folder("whole"), setup_keys(2), 4242, Answers::always_run);
    whole.game.backend.set_responder(whole.game.players);
    whole.play();
    const GameEnd uninterrupted = end_of(whole.game);

    for (const bool save_them : {true, false}) {
        SCOPED_TRACE(save_them ? "saved" : "dropped");
        const std::string name = save_them ? "busy-then-saved" : "busy-then-dropped";
        FolderGame busy(folder(name), setup_keys(2), 4242, Answers::always_run);
        busy.records.refuse_records = "another game kept the records busy for too long";
        busy.game.backend.set_responder(busy.game.players);
        busy.play();
        EXPECT_FALSE(fs::exists(HALL_OF_FAME_FILE));
        ASSERT_TRUE(fs::exists(SAVED_GAME_FILE)) << "the results were thrown away";

        FolderGame next(folder(name), "", 99, Answers::always_run);
        std::string question;
        next.game.backend.set_responder([&](const Screen& screen) -> std::string {
            if (screen.row_text(screen.row()) == RESULTS_PROMPT) {
                question = screen.row_text(1);
                return save_them ? "\r" : "N\r" + setup_keys(1);
            }
            return next.game.players(screen);
        });
        next.play();
        EXPECT_EQ("OSK: Welcome back! Your game is over, but its results are not in the records.",
                  question);
        EXPECT_FALSE(fs::exists(SAVED_GAME_FILE));
        if (save_them) {
            EXPECT_EQ(uninterrupted.hall_of_fame, read_bytes(HALL_OF_FAME_FILE));
            EXPECT_EQ(uninterrupted.roll_of_honour, read_bytes(ROLL_OF_HONOUR_FILE));
        } else {
            // A new game of one player, whose own results are all the records hold.
            EXPECT_EQ(std::string::npos, read_bytes(HALL_OF_FAME_FILE).find("Player 2"));
        }
    }
}

}  // namespace
}  // namespace turfdash
