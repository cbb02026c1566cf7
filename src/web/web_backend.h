#pragma once

#include "console/real_time_backend.h"
#include "console/transcript.h"
#include "web/screen_changes.h"

namespace turfdash {

// The game's screen, keyboard and clock in a web page (the page's side is page_screen.js and
// page_keys.js). Each drawing sends the page only the cells that changed; keys pressed on the page
// wait in its queue until the game collects them; the clock is the browser's local time, moved on
// by its monotonic clock. A wait hands control back to the browser (through Asyncify) until the
// tick it waits for or a key, so a waiting game costs next to nothing. A screen reader hears the
// lines the game writes, each once, and the words it tells, from the page's live region
// (page_reader.js).
class WebBackend : public RealTimeBackend {
public:
    // Hands the page the glyphs of the code page and the sixteen colours, as the screen shows them.
    WebBackend();

    void present(const Screen& screen) override;
    void collect_keys(KeyQueue& keys) override;
    void tell(std::string_view words) override;

protected:
    LocalTime local_time() override;
    void sleep(double seconds, bool until_key) override;

private:
    // Hands the page what the transcript has heard of `screen` since it was last asked.
    void hand_over_lines(const Screen& screen, bool waiting_for_key);

    ShownScreen shown_;
    Transcript transcript_;
    const Screen* screen_ = nullptr;  // the screen last shown
};

// The browser's local time now.
LocalTime page_time_now();

}  // namespace turfdash
