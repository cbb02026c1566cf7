// TurfDash in a web page: the game of the terminal on the page's screen, keyboard, clock and
// sound (src/web/). The record files live in the browser's storage, which the page mounts before
// the game starts, where it says (PageRecordFolder).
#include <emscripten.h>

#include <cstdlib>
#include <string>
#include <string_view>

#include "console/colours.h"
#include "console/console.h"
#include "game/game.h"
#include "records/hall_of_fame.h"
#include "records/record_file.h"
#include "records/roll_of_honour.h"
#include "records/saved_game.h"
#include "season/start_up.h"
#include "web/page_record_folder.h"
#include "web/record_upload.h"
#include "web/web_backend.h"
#include "web/web_sound.h"

using namespace turfdash;

namespace {

// clang-format off
EM_JS(void, page_game_over, (), {
    TurfDashPage.gameOver();
});
EM_JS(void, page_describe_game,
      (const char* version, const char* hall, const char* roll, const char* saved_game), {
    TurfDashPage.describeGame(UTF8ToString(version), UTF8ToString(hall), UTF8ToString(roll),
                              UTF8ToString(saved_game));
});
// clang-format on

constexpr std::string_view GAME_OVER_LINE =
    "The game is over. Press Return, or New game, to play again.";

}  // namespace

// Which record file the file the player loaded (stored by the page at `path`) is: its name, or
// "" when it is none the game would read without loss.
extern "C" EMSCRIPTEN_KEEPALIVE const char* turfdash_record_file_for(const char* path) {
    static std::string name;
    const FileContents file = read_record_file(path);
    name = file.status == FileContents::Status::read && !file.cut_short
               ? std::string(record_file_for(file.bytes))
               : std::string();
    return name.c_str();
}

int main() {
    page_describe_game(GAME_VERSION, HALL_OF_FAME_FILE, ROLL_OF_HONOUR_FILE, SAVED_GAME_FILE);
    WebBackend page;
    WebSound sound;
    Console console(page, sound);
    GameState state;
    Random random;
    Game game{state, console, random};
    PageRecordFolder folder;
    play_game(game, folder);
    // The page stays when the game ends: it says so under the closing screen, and how to play on.
    console.set_colour(WHITE);
    console.print_text(GAME_OVER_LINE);
    page.present(console.screen());
    page_game_over();
    return 0;
}
