#pragma once

#include "console/real_time_backend.h"
#include "web/screen_changes.h"

namespace turfdash {

// The game's screen, keyboard and clock in a web page (the page's side is page_screen.js and
// page_keys.js). Each drawing sends the page only the cells that changed; keys pressed on the page
// wait in its queue until the game collects them; the clock is the browser's local time, moved on
// by its monotonic clock. A wait hands control back to the browser (through Asyncify) until the
// tick it waits for or a key, so a waiting game costs next to nothing.
class WebBackend : public RealTimeBackend {
public:
    // Hands the page the glyphs of the code page and the sixteen colours, as the screen shows them.
    WebBackend();

    void present(const Screen& screen) override;
    void collect_keys(KeyQueue& keys) override;

protected:
    LocalTime local_time() override;
    void sleep(double seconds, bool until_key) override;

private:
    ShownScreen shown_;
};

// The browser's local time now.
LocalTime page_time_now();

}  // namespace turfdash
