#include "web/web_backend.h"

#include <emscripten.h>

#include <cmath>
#include <cstdio>
#include <ctime>
#include <string>

#include "console/colours.h"
#include "console/cp437.h"
#include "web/browser_keys.h"

namespace turfdash {
namespace {

// clang-format off
EM_JS(void, page_set_glyphs, (const char* glyphs), {
    TurfDashPage.setGlyphs(UTF8ToString(glyphs));
});
EM_JS(void, page_set_colours, (const char* colours), {
    TurfDashPage.setColours(UTF8ToString(colours));
});
EM_JS(void, page_draw, (const unsigned char* cells, int size, int cursor, int cursor_moved), {
    TurfDashPage.draw(HEAPU8.subarray(cells, cells + size), cursor, cursor_moved !== 0);
});
// Copies the next key's name into `buffer`; -1 when no key is waiting.
EM_JS(int, page_next_key, (char* buffer, int size), {
    const key = TurfDashPage.nextKey();
    return key === null ? -1 : stringToUTF8(key, buffer, size);
});
// Sleeps `milliseconds`, or until a key when `until_key` is set; -1 milliseconds: until a key.
EM_ASYNC_JS(void, page_sleep, (double milliseconds, int until_key), {
    await TurfDashPage.sleep(milliseconds, until_key !== 0);
});
// A line the game wrote, or a prompt and the echo of its answer (see HeardText), as UTF-8.
EM_JS(void, page_hear, (const char* text, int rubbed_out, int ends_line), {
    TurfDashPage.hear(UTF8ToString(text), rubbed_out, ends_line !== 0);
});
EM_JS(void, page_tell, (const char* words), {
    TurfDashPage.tell(UTF8ToString(words));
});
EM_JS(double, page_now_ms, (), {
    return TurfDashPage.now();
});
// clang-format on

}  // namespace

LocalTime page_time_now() {
    const double now_ms = page_now_ms();
    const double whole_seconds = std::floor(now_ms / 1000);
    const auto epoch_seconds = static_cast<std::time_t>(whole_seconds);
    const auto nanoseconds = static_cast<long>((now_ms - whole_seconds * 1000) * 1e6);
    return local_time_at(epoch_seconds, nanoseconds);
}

WebBackend::WebBackend() {
    std::string glyphs;
    for (int byte = 0; byte < 256; ++byte) {
        if (byte > 0) glyphs += '\n';
        glyphs += cp437_glyph(static_cast<std::uint8_t>(byte));
    }
    page_set_glyphs(glyphs.c_str());

    std::string colours;
    for (const std::uint32_t rgb : VGA_COLOURS) {
        char css[8];
        std::snprintf(css, sizeof css, "#%06X", static_cast<unsigned>(rgb));
        if (!colours.empty()) colours += '\n';
        colours += css;
    }
    page_set_colours(colours.c_str());
}

void WebBackend::present(const Screen& screen) {
    screen_ = &screen;
    const ScreenChanges changes = shown_.show(screen);
    if (!changes.cells.empty() || changes.cursor_moved) {
        page_draw(changes.cells.data(), static_cast<int>(changes.cells.size()), changes.cursor,
                  changes.cursor_moved ? 1 : 0);
    }
    hand_over_lines(screen, false);
}

void WebBackend::hand_over_lines(const Screen& screen, bool waiting_for_key) {
    for (const HeardText& heard : transcript_.take(screen, waiting_for_key)) {
        page_hear(cp437_to_utf8(heard.text).c_str(), heard.rubbed_out, heard.ends_line ? 1 : 0);
    }
}

// What was written before the words is heard first, so the two come in the order they were.
void WebBackend::tell(std::string_view words) {
    if (screen_ != nullptr) hand_over_lines(*screen_, false);
    page_tell(cp437_to_utf8(words).c_str());
}

LocalTime WebBackend::local_time() { return page_time_now(); }

void WebBackend::collect_keys(KeyQueue& keys) {
    char name[64];
    while (page_next_key(name, sizeof name) >= 0) {
        if (std::optional<std::string> key = game_key(name)) keys.push_back(std::move(*key));
    }
}

void WebBackend::sleep(double seconds, bool until_key) {
    // A browser timer may fire a fraction of a millisecond early: one more millisecond keeps the
    // wake from landing just before the tick and sleeping again.
    const double milliseconds = seconds == NO_TIME_LIMIT ? -1 : std::ceil(seconds * 1000) + 1;
    // The line the game waits under is heard before the player answers it.
    if (until_key && screen_ != nullptr) hand_over_lines(*screen_, true);
    page_sleep(milliseconds, until_key ? 1 : 0);
}

}  // namespace turfdash
