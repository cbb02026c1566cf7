#include "show/national_meeting.h"

// Placeholder until this part of the game is written.
namespace turfdash {
void hold_national_meeting(Game&) {}
void start_national(Game&) {}
}  // namespace turfdash
