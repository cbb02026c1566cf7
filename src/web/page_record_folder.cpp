#include "web/page_record_folder.h"

#include <emscripten.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <string>

#include "disk/file_access.h"

namespace turfdash {
namespace {

// Each that returns a string returns one the game frees: "" when all went well, else why not.
// clang-format off
EM_JS(char*, page_records_path, (), {
    return allocateUTF8(TurfDashPage.recordsPath());
});
EM_JS(int, page_holds_saved_game, (), {
    return TurfDashPage.holdsSavedGame();
});
EM_ASYNC_JS(char*, page_begin_record_save, (), {
    return allocateUTF8(await TurfDashPage.beginRecordSave());
});
EM_ASYNC_JS(char*, page_end_record_save, (), {
    return allocateUTF8(await TurfDashPage.endRecordSave());
});
EM_ASYNC_JS(char*, page_begin_game_save, (), {
    return allocateUTF8(await TurfDashPage.beginGameSave());
});
EM_ASYNC_JS(char*, page_end_game_save, (), {
    return allocateUTF8(await TurfDashPage.endGameSave());
});
// clang-format on

Problem taken(char* text) {
    std::string copy = text != nullptr ? text : "";
    std::free(text);
    if (copy.empty()) return std::nullopt;
    return copy;
}

}  // namespace

PageRecordFolder::PageRecordFolder() : RecordFolder(*taken(page_records_path())) {}

// The page's answers, as page_saved_game.js gives them.
RecordFolder::SavedGameHold PageRecordFolder::saved_game_hold() const {
    switch (page_holds_saved_game()) {
        case 1:
            return SavedGameHold::held;
        case 0:
            return SavedGameHold::held_elsewhere;
        default:
            return SavedGameHold::none;
    }
}

// The browser's in-memory file system keeps the files a rename replaced under their old name,
// out of the folder's list but still found by it: each removal takes one away, so the name is
// removed until nothing answers to it.
Problem PageRecordFolder::remove_file(const std::filesystem::path& file) {
    constexpr int NAMES_KEPT_AT_MOST = 100;
    for (int names = 0; names < NAMES_KEPT_AT_MOST; ++names) {
        if (::unlink(file.c_str()) != 0) {
            return errno == ENOENT ? std::nullopt : Problem(plain_error_text(errno));
        }
    }
    return std::nullopt;
}

Problem PageRecordFolder::begin_change(Part part) {
    return taken(part == Part::records ? page_begin_record_save() : page_begin_game_save());
}

Problem PageRecordFolder::end_change(Part part) {
    return taken(part == Part::records ? page_end_record_save() : page_end_game_save());
}

}  // namespace turfdash
