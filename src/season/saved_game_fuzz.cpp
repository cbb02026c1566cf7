// Feeds arbitrary bytes to the saved-game reader as if they were "HOOFBEAT.SAV", and checks what
// the game relies on: a save the reader takes writes back as one it takes again, and a game
// carried on from it plays to its end on the scripted console without a crash or a hang.

#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

#include "console/console.h"
#include "console/scripted_backend.h"
#include "game/game.h"
#include "records/saved_game.h"
#include "scratch_folder.h"
#include "season/season.h"

namespace {

using namespace turfdash;

void require(bool holds, const char* what) {
    if (holds) return;
    std::fprintf(stderr, "saved game check failed: %s\n", what);
    std::abort();
}

// A space and Return at every wait: the space bar's waits take the space, every question
// takes the two as an empty answer, and any key turns a page.
std::string answer(const Screen&) { return " \r"; }

// A game played to its end would leave its record files here.
std::filesystem::path scratch_directory() {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "turfdash-fuzz-XXXXXX").string();
    require(::mkdtemp(pattern.data()) != nullptr, "a scratch directory");
    return pattern;
}

// Where the carried-on games keep their records; they keep no saved game.
ScratchFolder& record_folder() {
    static ScratchFolder folder(scratch_directory(), RecordFolder::SavedGameHold::none);
    return folder;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    SavedGameReading reading = read_saved_game(bytes);
    if (reading.status != SavedGameReading::Status::read) {
        require(
            reading.status == SavedGameReading::Status::other_version || !reading.problem.empty(),
            "a damaged save says what is wrong");
        return 0;
    }
    Random random;
    require(random.restore(reading.game.random), "the chances of a save that reads");
    const std::string written = saved_game_bytes(reading.game);
    const SavedGameReading again = read_saved_game(written);
    require(again.status == SavedGameReading::Status::read, "a save written reads back");
    require(saved_game_bytes(again.game) == written, "a save written reads back unchanged");

    ScriptedBackend backend;
    backend.set_responder(answer);
    Console console(backend);
    GameState state = std::move(reading.game.state);
    Game game{state, console, random};
    SavedGameKeeper keeps_none(record_folder());
    if (reading.game.results) keeps_none.carry_on_results(*reading.game.results);
    try {
        run_season(game, record_folder(), keeps_none, reading.game.point);
    } catch (const GameInterrupted&) {
        require(false, "the carried-on game ran out of answers");
    }
    return 0;
}
