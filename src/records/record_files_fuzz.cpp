// Feeds arbitrary bytes to both record-file loaders as if they were "HOOFBEAT.txt" and
// "HOOFBEAT.ROL", and checks what the game relies on: every table read is one the game can show
// and save, and a saved file always reads back as written, so a game never keeps copying aside
// a file it wrote itself.

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

#include "console/console.h"
#include "console/scripted_backend.h"
#include "disk/rewrite_journal.h"
#include "game/game.h"
#include "records/hall_of_fame.h"
#include "records/roll_of_honour.h"

namespace {

using namespace turfdash;

void require(bool holds, const char* what) {
    if (holds) return;
    std::fprintf(stderr, "record file check failed: %s\n", what);
    std::abort();
}

bool holdable(double value) {
    return std::isfinite(value) && std::fabs(value) <= RECORD_NUMBER_LIMIT;
}

void check_hall_of_fame(std::string_view bytes, HallOfFame& table) {
    read_hall_of_fame(bytes, table);
    for (const FameEntry& entry : table.entries) {
        require(!entry.name.empty() && entry.name.front() != ' ', "hall name as read");
        require(holdable(entry.prize) && holdable(entry.year), "hall number in range");
    }
    const std::string written = hall_of_fame_bytes(table);
    HallOfFame again;
    require(read_hall_of_fame(written, again), "saved hall file reads back as written");
}

void check_roll_of_honour(std::string_view bytes, RollOfHonour& roll) {
    read_roll_of_honour(bytes, roll);
    require(roll.count >= 0 && roll.count <= ROLL_CAPACITY, "roll count in range");
    for (int k = 1; k <= roll.count; ++k) {
        const ChampionEntry& entry = roll.entries[k];
        require(entry.name.empty() || entry.name.front() != ' ', "champion name as read");
        require(holdable(entry.prize) && holdable(entry.players) && holdable(entry.year),
                "champion number in range");
    }
    const std::string written = roll_of_honour_bytes(roll);
    RollOfHonour again;
    require(read_roll_of_honour(written, again), "saved roll file reads back as written");
    require(again.count == roll.count, "saved roll keeps every champion");
}

// Both tables on screen, as the end of the game shows them.
void show_tables(GameState& state) {
    ScriptedBackend backend;
    backend.type("\r" + std::string(ROLL_CAPACITY / ROLL_PAGE_ROWS + 1, 'k'));
    Console console(backend);
    Random random(1);
    Game game{state, console, random};
    show_hall_of_fame(game);
    if (state.roll_of_honour.count > 0) show_roll_of_honour(game);
}

// A file left by a rewrite in place reads as part of what it holds; and a rewrite of any old
// bytes by any new ones, stopped at any byte of its journal, reads as the old or the new.
void check_interrupted_rewrite(std::string_view bytes) {
    if (const std::optional<std::string> content = interrupted_rewrite_content(bytes)) {
        require(content->size() < bytes.size(),
                "an interrupted rewrite reads as less than it holds");
    }
    if (bytes.empty()) return;
    const std::size_t half = bytes.size() / 2;
    const std::string_view old_bytes = bytes.substr(0, half);
    const std::string_view new_bytes = bytes.substr(half);
    if (old_bytes.find(END_OF_DATA) != std::string_view::npos) return;  // never rewritten in place
    const std::string journal = rewrite_journal(old_bytes.size(), new_bytes);
    const std::size_t stop = static_cast<unsigned char>(bytes.back()) * journal.size() / 256;
    const std::string stopped = std::string(old_bytes) + journal.substr(0, stop);
    require(interrupted_rewrite_content(stopped).value_or(std::string(old_bytes)) == old_bytes,
            "a rewrite stopped in its journal reads as the old bytes");
    require(interrupted_rewrite_content(std::string(old_bytes) + journal) == std::string(new_bytes),
            "a rewrite with its whole journal reads as the new bytes");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    GameState state;
    check_hall_of_fame(bytes, state.hall_of_fame);
    check_roll_of_honour(bytes, state.roll_of_honour);
    show_tables(state);
    check_interrupted_rewrite(bytes);
    return 0;
}
