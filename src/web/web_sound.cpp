/*
 * Hands each note to the page as three plain numbers through a synchronous EM_JS call, with no
 * pointer into the game's memory.
 */
#include "web/web_sound.h"

#include <emscripten.h>

namespace turfdash {
namespace {

// clang-format off
EM_JS(void, page_play_note, (double frequency, double seconds, double sounding_seconds), {
    TurfDashPage.playNote(frequency, seconds, sounding_seconds);
});
// clang-format on

}  // namespace

void WebSound::play(const Note& note) {
    page_play_note(note.frequency, note.seconds, note.sounding_seconds);
}

}  // namespace turfdash
