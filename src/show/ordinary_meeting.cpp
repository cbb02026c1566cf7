#include "show/ordinary_meeting.h"

// Placeholder until this part of the game is written.
namespace turfdash {
void hold_ordinary_meeting(Game&) {}
}  // namespace turfdash
