#include "show/trophy_meeting.h"

// Placeholder until this part of the game is written.
namespace turfdash {
void hold_trophy_meeting(Game&) {}
}  // namespace turfdash
