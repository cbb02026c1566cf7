#pragma once

#include <string_view>

#include "console/console.h"
#include "terminal/records_lock.h"

namespace turfdash {

inline constexpr std::string_view RECORDS_WAIT_LINE =
    "Another game is saving its records: waiting for it...";

// How a game on the console waits while another game saves the records: it says so on its
// screen when the wait begins, then waits a clock tick at a time, so that Ctrl-C, a hang-up or
// the end of input (which end every console wait with GameInterrupted) end this one at once too.
RecordsLock::WaitAMoment wait_on_screen(Console& console);

}  // namespace turfdash
